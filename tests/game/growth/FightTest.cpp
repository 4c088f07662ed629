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

namespace
{
constexpr int NoRow = -1;

struct Refusal
{
    const char* press;
    // Opens the screen with too little to pay; nothing of it is measured.
    std::string before;
    const char* tap;
    const char* window;
    // The SEL row that holds what the press would have changed, when it is not among the holdings.
    int sel;
};

// What a refusal must leave alone: the counts, the levels and the gear. Missions and the blessing's counter move
// on a refused press too, so the SEL rows are checked one by one.
std::vector<std::string> Holdings()
{
    return {UserData::CreateInvenCntState(), UserData::CreateBufLevelState(), UserData::CreateWeaponCurLevelState(),
            UserData::CreateWeaponCurEnchantState(), Main::m_UserData->m_NewEquipInfo.write()};
}
}

TEST_F(Fight, ARefusedPressChangesNothingThatIsOwned)
{
    const std::string gear = "tap ClickMainGearBtn\ntap GearTabs/Tab0\n";
    const Refusal cases[] = {
        {"gear level-up", "set inv 5 0\n" + gear, "Pieces/LevelUp", "Gear", NoRow},
        {"gear merge", "set inv 62 4\nset inv 6 100\n" + gear, "Pieces/Merge", "Gear", NoRow},
        {"gear promotion", "set inv 62 1023\nset inv 6 1000\n" + gear, "Pieces/Promote", "Gear", NoRow},
        {"enhancement", "set inv 0 0\ntap ClickMainCharBtn\ntap Character/Tab0\n", "Enchant0/Raise", "Character",
         NoRow},
        {"job", "set inv 3 4999\ntap ClickMainCharBtn\ntap Character/Tab2\n", "Job1/Promote", "Character", 2},
        {"costume", "set inv 1 49999\ntap ClickMainCharBtn\ntap Character/Tab3\n", "Costume1/Buy", "Character", 436},
        {"floating sword", "set inv 160 0\nset inv 1 0\ntap ClickMainCharBtn\ntap Character/Tab4\n", "Card1/Buy",
         "Character", 336},
        {"blessing", "set inv 33 1999\ntap ClickBlessBtn\n", "Blessings/Upgrade", "Blessings", NoRow},
        {"accessory", "set inv 8 149\ntap ClickMainGearBtn\ntap GearTabs/Tab3\n", "Accessory/Reroll#0", "Gear", 636},
        {"summon", "set inv 20 0\nset inv 1 19999\ntap ClickSummonBtn\n", "Banner0/Summon10", "Summon", 24},
        {"artifact", "set inv 199 0\nopen MainArtifactWindow\ntap ArtifactTabs/Tab3\n", "MyArtifacts/LevelUp",
         "Artifacts", 101},
        {"class rank", "set inv 318 49\nset inv 319 100\ntap ClickClassBtn\n", "RankUp", "ClassRank", 1927},
    };
    for (const Refusal& c : cases)
    {
        SCOPED_TRACE(c.press);
        Run(c.before);
        const std::vector<std::string> held = Holdings();
        const int state = c.sel == NoRow ? 0 : SelValue(c.sel);
        const double power = Main::m_UserData->m_CurMyBP;
        Run(Format("tap {0}\nwait 0.6", c.tap));
        EXPECT_EQ(Holdings(), held);
        EXPECT_EQ(c.sel == NoRow ? 0 : SelValue(c.sel), state);
        Run(Format("tap {0}/Close", c.window));
        EXPECT_EQ(Main::m_UserData->m_CurMyBP, power);
    }
}
