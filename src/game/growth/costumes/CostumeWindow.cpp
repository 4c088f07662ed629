/*
 * Runs the wardrobe, where costumes of one kind are listed, bought and worn. Two sets of saved
 * numbers carry the state: one per costume, 0 while it is not owned and otherwise its time worn,
 * and one per kind with the index of the costume worn, 0 for none. A slot changes these numbers
 * and then has the window above it redraw, which refills the list and so refreshes the other rows.
 * Obtaining a costume goes through the Grant call of CostumeGetWindow.
 */
#include "game/battle/MyStat.h"
#include "game/growth/costumes/CostumeGetWindow.h"
#include "game/net/CharModelBuilder.h"
#include "game/shell/Game.h"
#include "game/shell/ItemCellData.h"
#include "game/shell/TabHostWindow.h"
#include "game/shell/widgets/BtnNeedItem.h"

namespace
{
constexpr int GetBySteps = 10, StepsForCostume = 20000;
constexpr int CouponPrice = 100;

// The entries for the kinds lie in a row from Sel::WornCostume, in the order of
// CostumeWindowOpenType, so the left weapon is at offset 2. The reference lets callers write the
// choice as well as read it.
int& Worn(int kind)
{
    return SelValue(Sel::WornCostume + kind);
}

bool Owned(const CostumeTable& costume)
{
    return SelValue(costume.m_BuySelIndex) != 0;
}

int PlayTime(const CostumeTable& costume)
{
    // Caps the stored time at the costume's maximum, so the gauges do not run past full. With a
    // maximum of 3600, a stored 4000 counts as 3600.
    return std::min(SelValue(costume.m_BuySelIndex), costume.m_iMaxSec);
}
}

// The wardrobe: the dressed figure beside the costumes of one kind. Its tabs are the kinds.
class CostumeWindow : public TabHostWindow
{
public:
    // Tab numbers double as costume types, so the order of the tabs must match the enum.
    int Kind() const { return m_iClickLastTab; }

    void UpdateList()
    {
        FillList(*m_Grid, Tables().m_COS,
                 [this](const CostumeTable& costume) { return costume.m_Use && costume.m_Type == Kind(); });
    }

    void UpdateCostumeCharSum()
    {
        for (size_t kind = 0; kind < m_RewardPanel.size(); ++kind)
            m_RewardPanel[kind]->SetActive(int(kind) == Kind());
        UpdateMyChar();
        const int worn = Worn(Kind());
        // As 0 means nothing worn, row 0 of m_COS cannot serve as a wearable costume.
        m_NameLabel->SetText(worn != 0 ? Tables().m_COS[worn].m_CostumeName.Get() : Tr("미장착"));
        UpdateList();
        UpdateCostumePlayTime();
    }

    void UpdateMyChar() { CharModelBuilder::Build(*m_CharRoot, Appearance::Mine(), {.floatingSwords = false}); }

    void UpdateCostumePlayTime()
    {
        const int worn = Worn(Kind());
        m_CustumePlayTimeRoot->SetActive(worn != 0);
        // Leaves before m_COS is read, as there is no worn costume to look up.
        if (worn == 0)
            return;
        const CostumeTable& costume = Tables().m_COS[worn];
        m_CustumePlayTimeGauge->SetRatio(PlayTime(costume), costume.m_iMaxSec);
        m_CostumePlayTimeLabel->SetText(Format("{0} / {1}", PlayTime(costume), costume.m_iMaxSec));
    }

    void ClickOutBtn()
    {
        Worn(Kind()) = 0;
        UpdateCostumeCharSum();
        // Has to follow the redraw, which writes its own text for an empty place into this label.
        m_NameLabel->SetText("");
    }

    void OnUpdate() override
    {
        // While the window is hidden the countdown is not asked at all.
        if (m_isVisible && m_fUpdateTime.Due())
            UpdateCostumePlayTime();
    }

    Ref<Label> m_NameLabel, m_CostumePlayTimeLabel;
    Ref<Node> m_CharRoot, m_CustumePlayTimeRoot;
    Ref<RecyclingList> m_Grid;
    std::vector<Ref<Node>> m_RewardPanel;
    Ref<Gauge> m_CustumePlayTimeGauge;
    Countdown m_fUpdateTime{.period = 1};

protected:
    void OpenTab(int) override
    {
        m_Grid->ScrollToTop();
        UpdateCostumeCharSum();
    }
};

// One costume with its bonuses, to buy or to wear.
class CostumeListSlot : public RecordCell<const CostumeTable>
{
public:
    void SetData(const CostumeTable& costume) override
    {
        // The model is rebuilt only when the cell gets a different costume. Refilling the list
        // with the same records, as buying and wearing do, redraws just the texts and buttons.
        if (std::exchange(m_pCOS, &costume) != &costume)
            ShowCostume(*m_CharRoot, costume);
        GetNode().name = Format("Costume{0}", costume.m_Index);
        UpdateWindow();
    }

    void UpdateWindow()
    {
        const CostumeTable& costume = *m_pCOS;
        m_NameLabel->SetText(costume.m_CostumeName);
        // The slot needs a label for each fixed bonus, or at() throws.
        for (int i = 0; i < costume.m_FixBUFIndex.size(); ++i)
            m_FixBuffLabel.at(size_t(i))->SetText(
                CommonFuctions::GetBuffTextAndValueType0(Tables().m_BUF[costume.m_FixBUFIndex[i]]));
        // Drawing the row is what hands over a step costume, once the total reaches 20000. This
        // comes before the ownership is read below, so the row is drawn as owned at once, and the
        // ownership check keeps later redraws from granting it again.
        if (!Owned(costume) && costume.m_iGetType == GetBySteps && SelValue(Sel::TotalSteps) >= StepsForCostume)
            Main::m_CostumeGetWindow->Grant(costume);

        const bool owned = Owned(costume), worn = Worn(costume.m_Type) == costume.m_Index;
        // Coupons take precedence over the costume's own price. With 100 coupons the button asks
        // for 100 of them; with 99 it asks for the normal currency.
        if (InvCount(Inv::CostumeCoupon) >= CouponPrice)
            m_BuyNeedItem->SetData(Inv::CostumeCoupon, CouponPrice);
        else
            m_BuyNeedItem->SetData(costume.m_iBuyType, costume.m_iPrice);
        const bool locked = SelValue(Sel::HighestStage) < costume.m_iUnLockFloor;
        // A costume with a text on how to get it is not for sale, so its buy button stays hidden
        // even when the stage is reached.
        m_BuyBtnObj->SetActive(!owned && !locked && costume.m_iGetMethodText.empty());
        m_SettingBtnObj->SetActive(owned);
        m_isSetLabel->SetText(worn ? Tr("장착중") : "");
        m_WornObj->SetActive(worn);
        m_LockObj->SetActive(locked);
        m_UnLockFloorLabel->SetText(CommonFuctions::GetStageName(costume.m_iUnLockFloor));
        m_GradeSprite->SetSprite(Tables().m_GRD[costume.m_iGrade].m_IconBGFileName);
        m_SpecialBUFTextLabel->SetText(ErrorList::GetErrorText(costume.m_SpecialBUFText));
        m_GetTypeLabel->SetText(owned ? "" : ErrorList::GetErrorText(costume.m_iGetMethodText));
        UpdateCostumePlayTime();
    }

    void UpdateCostumePlayTime()
    {
        // The casts keep the fraction that integer division would drop: 900 of 3600 seconds gives
        // 0.25, shown as 25%.
        const float share = float(PlayTime(*m_pCOS)) / float(m_pCOS->m_iMaxSec);
        m_CustumePlayTimeGauge->SetValue(share);
        m_CostumePlayTimeLabel->SetText(Format("{0:N0}%", share * 100));
    }

    void ClickBuyBtn()
    {
        // The ownership check keeps a second tap from paying again for the same costume.
        if (!m_BuyNeedItem->EnoughValueCheck() || Owned(*m_pCOS))
            return;
        m_BuyNeedItem->Pay();
        Main::m_CostumeGetWindow->Grant(*m_pCOS);
        // With the last coupons gone, every other costume is back at its own price.
        Wardrobe().UpdateList();
        Main::m_MyStat->ShowBPAddWindow();
        Toast("[00FF00]구입하였습니다.[-]");
    }

    void ClickSettingBtn()
    {
        if (!Owned(*m_pCOS))
            return;
        // The open tab's kind equals this costume's type, because the list is filtered by it. Each
        // kind has a single entry, so the costume worn before is replaced.
        Worn(Wardrobe().Kind()) = m_pCOS->m_Index;
        Wardrobe().UpdateCostumeCharSum();
    }

    void OnUpdate() override
    {
        // A cell without a costume yet has no time to show, and UpdateCostumePlayTime needs the
        // pointer.
        if (m_pCOS && m_fUpdateTime.Due())
            UpdateCostumePlayTime();
    }

    Ref<Label> m_NameLabel, m_isSetLabel, m_CostumePlayTimeLabel, m_UnLockFloorLabel, m_SpecialBUFTextLabel,
        m_GetTypeLabel;
    std::vector<Ref<Label>> m_FixBuffLabel;
    Ref<Node> m_CharRoot, m_BuyBtnObj, m_SettingBtnObj, m_LockObj, m_WornObj;
    Ref<BtnNeedItem> m_BuyNeedItem;
    Ref<Gauge> m_CustumePlayTimeGauge;
    Ref<Sprite> m_GradeSprite;
    const CostumeTable* m_pCOS = nullptr;
    Countdown m_fUpdateTime{.period = 0.25f};

private:
    // The slot must sit somewhere beneath a CostumeWindow, since the result is used without a null
    // check.
    CostumeWindow& Wardrobe() const { return *GetNode().GetInParents<CostumeWindow>(); }
};

COMPONENT(CostumeWindow, TabHostWindow,
          FIELDS(m_NameLabel, m_CostumePlayTimeLabel, m_CharRoot, m_CustumePlayTimeRoot, m_Grid, m_RewardPanel,
                 m_CustumePlayTimeGauge),
          HANDLERS(ClickOutBtn));
COMPONENT(CostumeListSlot, ListCell,
          FIELDS(m_NameLabel, m_isSetLabel, m_CostumePlayTimeLabel, m_UnLockFloorLabel, m_SpecialBUFTextLabel,
                 m_GetTypeLabel, m_FixBuffLabel, m_CharRoot, m_BuyBtnObj, m_SettingBtnObj, m_LockObj, m_WornObj,
                 m_BuyNeedItem, m_CustumePlayTimeGauge, m_GradeSprite),
          HANDLERS(ClickBuyBtn, ClickSettingBtn));
