#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "support/GameTest.h"

namespace
{
class Fight : public GameTest
{
protected:
    void SetUp() override
    {
        // The relics at their top open the collection of artifacts, whose first is owned.
        Run("signin\nset sel 0 10000\nset inv 1 100000000\nset sel 101 1");
        for (const RubyArtifactTable& relic : Tables().m_RAT)
            Run(Format("set buf {0} {1}", relic.m_iBUFIndex, Tables().m_BUF[relic.m_iBUFIndex].m_MaxLevel));
        // The battle stands still, so that only the taps move the figures.
        Run("open MainArtifactWindow\ntap Artifacts/Close\ncall StageWindow::ClickPauseBtn");
    }
};

struct Case
{
    const char* collection;
    // Opens the collection and grows it through the screen.
    const char* taps;
    // The finished figure of the fighter that it raises.
    int figure;
    const char* window;
};
}

// Each collection raises the figure that it names in the fighter itself, not only in the battle power.
TEST_F(Fight, EachCollectionRaisesItsFigureInTheFighter)
{
    const Case cases[] = {
        {"weapon",
         "set inv 62 5\nset inv 6 5\ntap ClickMainGearBtn\ntap GearTabs/Tab0\ntap Pieces/Merge\ntap Pieces/Pick#1\ntap "
         "Pieces/Equip",
         Buf::Attack, "Gear"},
        {"armour",
         "set inv 94 5\nset inv 6 5\ntap ClickMainGearBtn\ntap GearTabs/Tab1\ntap Pieces/Merge\ntap Pieces/Pick#1\ntap "
         "Pieces/Equip",
         Buf::MaxHP, "Gear"},
        {"necklace",
         "set inv 126 5\nset inv 6 5\ntap ClickMainGearBtn\ntap GearTabs/Tab2\ntap Pieces/Merge\ntap "
         "Pieces/Pick#1\ntap Pieces/Equip",
         Buf::Regen, "Gear"},
        {"weapon level", "set inv 5 1000\ntap ClickMainGearBtn\ntap GearTabs/Tab0\ntap Pieces/LevelUp 3", Buf::Attack,
         "Gear"},
        {"costume", "tap ClickMainCharBtn\ntap Character/Tab3\ntap Costume1/Buy\ntap CostumeObtained/Confirm",
         Buf::Attack, "Character"},
        {"job", "set inv 3 6100\ntap ClickMainCharBtn\ntap Character/Tab2\ntap Job1/Promote", Buf::Attack, "Character"},
        {"rune",
         "set inv 163 2\ntap ClickMainGearBtn\ntap GearTabs/Tab4\ntap RuneTabs/Tab0\ntap RuneSettings/Pick#0\n"
         "tap RuneSettings/LevelUp\ntap RuneSettings/Equip",
         Buf::Attack, "Gear"},
        {"floating sword", "set inv 160 500\ntap ClickMainCharBtn\ntap Character/Tab4\ntap Card1/Buy", Buf::Attack,
         "Character"},
        {"artifact", "set inv 199 31\nopen MainArtifactWindow\ntap ArtifactTabs/Tab3\ntap MyArtifacts/LevelUp",
         Buf::Attack, "Artifacts"},
        {"blessing", "set inv 33 24000\ntap ClickBlessBtn\ntap Blessings/Upgrade 12", Buf::Attack, "Blessings"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.collection);
        const double figure = Tables().m_BUF[c.figure].m_CurValue, power = Main::m_UserData->m_CurMyBP;
        Run(c.taps);
        Run(Format("wait 0.6\ntap {0}/Close", c.window));
        EXPECT_GT(Tables().m_BUF[c.figure].m_CurValue, figure);
        EXPECT_GT(Main::m_UserData->m_CurMyBP, power);
    }
}
