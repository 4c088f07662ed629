/*
 * Runs the artifact screen: lists of broken and perfect artifacts that are restored level by
 * level, further tabs that open once both lists are complete, and a daily stone shop. An
 * artifact's level lives in its buff row, so the slots, the sums and the tab conditions read the
 * same number. An upgrade raises it, redraws the slot and has the main window take new sums and
 * update its tabs. The shop keeps the purchases left in a SEL cell, which it refills on opening
 * when StampToday returns true.
 */
#include "game/growth/artifacts/MainArtifactWindow.h"

#include "game/growth/PooledRows.h"
#include "game/growth/items/InvenListSlot.h"
#include "game/net/UserData.h"
#include "game/shell/widgets/BtnNeedItem.h"

// The values are compared with m_Type of the artifact rows and also serve as array indexes, so
// their order matters.
enum class RubyArtifactWindowWindowType
{
    Broken,
    Perfect
};

// A broken or perfect artifact, which is restored one level at a time.
class RubyArtifactListSlot : public Component
{
public:
    void SetData(const RubyArtifactTable& artifact);
    void UpdateWindow();
    void ClickUpgradeBtn();

    Ref<Label> m_NameLabel, m_LevelLabel, m_BuffTextLabel;
    Ref<Sprite> m_IconSprite, m_BGSprite;
    Ref<Gauge> m_LevelGauge;
    Ref<BtnNeedItem> m_NeedStoneCntLabel;
    Ref<Node> m_LevelUpBtnObj, m_RestoredObj, m_LevelUpEffectObj;
    const RubyArtifactTable* m_pRAT = nullptr;
    bool m_ShowEffectAble = true;
    Countdown m_fUpdateTime{.period = 0.15f};

    // ClickUpgradeBtn clears the flag and this sets it again, which thins out the effects under
    // fast tapping while the levels still rise. The |= doesn't short-circuit, so Due is asked even
    // while the flag is set.
    void OnUpdate() override { m_ShowEffectAble |= m_fUpdateTime.Due(); }
};

// The list of the broken or of the perfect artifacts.
class RubyArtifactWindow : public Window
{
public:
    using Window::OpenWindow;
    void OpenWindow(RubyArtifactWindowWindowType kind);
    // The sums of the current and of the highest levels.
    static std::pair<int, int> GetCurLevelSum_Type(int kind);

    Ref<SlotPool> m_Grid;
};

// Sells artifact stones for rubies, a number of times each day.
class BuyArtifactStoneWindow : public Window
{
public:
    void OpenWindow() override;
    void UpdateWindow();
    void RedrawTexts() override;
    void ClickBuyBtn();

    Ref<InvenListSlot> m_Goods;
    Ref<Label> m_BuyAbleCntLabel;
    Ref<BtnNeedItem> m_BuyNeedItem;
};

COMPONENT(RubyArtifactListSlot, Component,
          FIELDS(m_NameLabel, m_LevelLabel, m_BuffTextLabel, m_IconSprite, m_BGSprite, m_LevelGauge,
                 m_NeedStoneCntLabel, m_LevelUpBtnObj, m_RestoredObj, m_LevelUpEffectObj),
          HANDLERS(ClickUpgradeBtn));
COMPONENT(RubyArtifactWindow, Window, FIELDS(m_Grid));
COMPONENT(BuyArtifactStoneWindow, Window, FIELDS(m_Goods, m_BuyAbleCntLabel, m_BuyNeedItem), HANDLERS(ClickBuyBtn));
COMPONENT(ArtifactLevels, Component);
COMPONENT(MainArtifactWindow, TabHostWindow,
          FIELDS(m_RubyArtifactWindow, m_BuyArtifactStoneWindow, m_TabPanel, m_NPCTalkLabel), HANDLERS(ClickBuyINV7));

namespace
{
// The first two tabs have the numbers of their kinds.
constexpr int Broken = int(RubyArtifactWindowWindowType::Broken), Perfect = int(RubyArtifactWindowWindowType::Perfect);
// Indexed by m_Type: broken artifacts get the frame of grade 0, perfect ones that of grade 4.
constexpr FixedArray<int, 2> FrameGrades{{0, 4}};
// The price is for a whole pack, so a day's 20 purchases come to 20,000 stones for 6,000,000
// rubies.
constexpr int StonePrice = 300000, StonesPerPurchase = 1000, PurchasesPerDay = 20;

bool Restored(int kind)
{
    const auto [current, highest] = RubyArtifactWindow::GetCurLevelSum_Type(kind);
    // A kind with no artifact in use sums to 0 of 0 and so counts as restored.
    return current >= highest;
}
}

void MainArtifactWindow::OpenWindow()
{
    TabHostWindow::OpenWindow();
    UpdateTabUI();
}

void ArtifactLevels::Take()
{
    // Each pair is spread over the two arrays at the kind's number: entry 0 for broken, entry 1
    // for perfect.
    for (const int kind : {Broken, Perfect})
        std::tie(m_iCurLevel[kind], m_iMaxLevel[kind]) = RubyArtifactWindow::GetCurLevelSum_Type(kind);
}

void MainArtifactWindow::UpdateTabUI()
{
    // The levels are taken before the base class updates the tabs, so what reads them during that
    // update finds the current sums.
    Main::m_ArtifactLevels->Take();
    TabHostWindow::UpdateTabUI();
}

std::string MainArtifactWindow::TabRefusal(int tab) const
{
    // An empty text means no refusal, and the first tab has no condition. While broken artifacts
    // are incomplete, tab 1 gets this message, but tab 2 fails the second check and gets the other
    // one.
    if (tab == Perfect && !Restored(Broken))
        return Tr("파괴된 유물 만랩 달성시 개방 됩니다.");
    if (tab > Perfect && !(Restored(Broken) && Restored(Perfect)))
        return Tr("완벽한 유물 만랩 달성시 개방 됩니다.");
    return {};
}

void MainArtifactWindow::OpenTab(int tab)
{
    // Past Perfect neither panel matches, so both are hidden before the base class opens its tab.
    // The first two tabs share one list window, refilled for the kind.
    for (const int kind : {Broken, Perfect})
        m_TabPanel.at(kind)->SetActive(tab == kind);
    if (tab > Perfect)
        return TabHostWindow::OpenTab(tab);
    m_RubyArtifactWindow->OpenWindow(RubyArtifactWindowWindowType(tab));
    m_NPCTalkLabel->SetText(tab == Broken ? Tr("이 유물은 예전의 힘을 잃었지만, 그 아름다움은 여전히 빛나고 있어…")
                                          : Tr("이 유물은 고대의 지혜와 힘을 간직하고 있어요. 만약 올바른 자가 손에 "
                                               "넣는다면, 위대한 일이 일어날 거예요."));
}

void MainArtifactWindow::ClickBuyINV7()
{
    m_BuyArtifactStoneWindow->OpenWindow();
}

void RubyArtifactWindow::OpenWindow(RubyArtifactWindowWindowType kind)
{
    // The filter also keeps m_Type to 0 or 1, the indexes that FrameGrades has entries for.
    ShowRows<RubyArtifactListSlot>(*m_Grid, Tables().m_RAT, [kind](const RubyArtifactTable& artifact) {
        return artifact.m_Use && artifact.m_Type == int(kind);
    });
    Show();
}

std::pair<int, int> RubyArtifactWindow::GetCurLevelSum_Type(int kind)
{
    int current = 0, highest = 0;
    for (const RubyArtifactTable& artifact : Tables().m_RAT)
    {
        if (!artifact.m_Use || artifact.m_Type != kind)
            continue;
        const BuffTable& buff = Tables().m_BUF[artifact.m_iBUFIndex];
        // Levels add up across artifacts: 10 of 10 and 5 of 8 give 15 of 18, which is not yet
        // restored.
        current = SaturatingAdd(current, buff.m_iCurLevel);
        highest = SaturatingAdd(highest, buff.m_MaxLevel);
    }
    return {current, highest};
}

void RubyArtifactListSlot::SetData(const RubyArtifactTable& artifact)
{
    m_pRAT = &artifact;
    m_NameLabel->SetText(artifact.m_Name);
    ShowOnFrame(*m_IconSprite, *m_BGSprite, artifact.m_IconFileName, FrameGrades[artifact.m_Type]);
    // This is not in UpdateWindow, because an upgrade runs that too, and a tap that brings no new
    // effect would cut off the one still playing.
    m_LevelUpEffectObj->SetActive(false);
    UpdateWindow();
}

void RubyArtifactListSlot::UpdateWindow()
{
    const BuffTable& buff = Tables().m_BUF[m_pRAT->m_iBUFIndex];
    // The total is worked out from the level: a buff of 0.5 per level shows 2 at level 4.
    m_BuffTextLabel->SetText(
        CommonFuctions::GetBuffTextAndValueType1_CustomValue(buff, buff.m_fPerLevelUp * float(buff.m_iCurLevel)));
    m_LevelLabel->SetText(Format("Lv.{0}", buff.m_iCurLevel));
    m_LevelGauge->SetRatio(buff.m_iCurLevel, buff.m_MaxLevel);
    // The price comes from the artifact's row and doesn't grow with the level.
    m_NeedStoneCntLabel->SetData(m_pRAT->m_NeedINVIndex, m_pRAT->m_NeedINVCnt);
    m_LevelUpBtnObj->SetActive(buff.m_iCurLevel < buff.m_MaxLevel);
    m_RestoredObj->SetActive(buff.m_iCurLevel >= buff.m_MaxLevel);
}

void RubyArtifactListSlot::ClickUpgradeBtn()
{
    BuffTable& buff = Tables().m_BUF[m_pRAT->m_iBUFIndex];
    if (!m_NeedStoneCntLabel->EnoughValueCheck())
        return;
    // Both checks come before Pay, so a refused click costs nothing. At the highest level with too
    // few stones, the first check ends the click and this message isn't shown.
    if (buff.m_iCurLevel >= buff.m_MaxLevel)
        return Toast("최대레벨입니다");
    m_NeedStoneCntLabel->Pay();
    ++buff.m_iCurLevel;
    UpdateWindow();
    // The last level can open a tab, so the main window is updated at once. The level has already
    // risen, so the new sums include it.
    Main::m_MainArtifactWindow->UpdateTabUI();
    if (std::exchange(m_ShowEffectAble, false))
    {
        m_LevelUpEffectObj->Restart();
        PlaySfx("Upgrade");
    }
}

void BuyArtifactStoneWindow::OpenWindow()
{
    m_Goods->SetData(Inv::ArtifactStone, StonesPerPurchase);
    m_BuyNeedItem->SetData(Inv::Ruby, StonePrice);
    // The count is set, not added to: 5 purchases left over become 20, not 25. It must precede
    // UpdateWindow, which prints it.
    if (StampToday(Sel::ArtifactStoneDay))
        SelValue(Sel::ArtifactStoneBuysLeft) = PurchasesPerDay;
    Show();
    UpdateWindow();
}

void BuyArtifactStoneWindow::RedrawTexts()
{
    // The goods are drawn again but the day isn't checked, so redrawing the texts leaves the
    // purchase count alone.
    m_Goods->SetData(Inv::ArtifactStone, StonesPerPurchase);
    UpdateWindow();
}

void BuyArtifactStoneWindow::UpdateWindow()
{
    m_BuyAbleCntLabel->SetText(Tr("구매 가능 횟수 {0}", SelValue(Sel::ArtifactStoneBuysLeft)));
}

void BuyArtifactStoneWindow::ClickBuyBtn()
{
    // The purchase count is tested first, so with none left the ruby check isn't made.
    if (SelValue(Sel::ArtifactStoneBuysLeft) <= 0 || !m_BuyNeedItem->EnoughValueCheck())
        return;
    m_BuyNeedItem->Pay();
    Main::m_UserData->AddInvenItem(Inv::ArtifactStone, StonesPerPurchase, true);
    --SelValue(Sel::ArtifactStoneBuysLeft);
    UpdateWindow();
}
