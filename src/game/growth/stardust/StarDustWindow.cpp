/*
 * Keeps the star-dust buffs running and raises them together. On the HUD a slot refreshes its
 * buff's remaining time about once a second, while the window lists the buffs and levels them all
 * at one press for gold and blessing stones. Both work on the same BuffTable rows through BuffOf.
 * The daily advert counts are renewed when the window opens on a new day.
 */
#include "game/battle/MyStat.h"
#include "game/growth/character/Enhancement.h"
#include "game/growth/stardust/StarDustStageSlot.h"
#include "game/shell/Game.h"
#include "game/shell/widgets/BtnNeedItem.h"
#include "game/shop/adverts/AdmobRewardAds.h"

namespace
{
constexpr int HeldSeconds = 99, AdvertsPerDay = 5, AdvertSeconds = 1800;

BuffTable& BuffOf(const StarDustTable& dust)
{
    return Tables().m_BUF[dust.m_iBUFindex];
}

bool AtTop(const StarDustTable& dust)
{
    return BuffOf(dust).m_iCurLevel >= BuffOf(dust).m_MaxLevel;
}
}

void StarDustStageSlot::UpdateTime()
{
    if (!m_pSTD)
        return;
    // The timer starts at 0, so the first update after SetData acts at once.
    m_fUpdateTime -= Time::Delta();
    if (m_fUpdateTime > 0)
        return;
    // Adds a second instead of setting one, so the overshoot carries over: from -0.02 the next
    // wait is 0.98 seconds. After a long frame it acts on successive frames until it has caught
    // up.
    m_fUpdateTime += 1;
    // Refilled and not counted down; whatever stood here is replaced by 99.
    SelValue(m_pSTD->m_iLeftTime_Sel) = HeldSeconds;
    BuffOf(*m_pSTD).m_Use = 1;
    m_ActiveEffectObj->SetActive(false);
}

// The line of one star-dust buff. The buff runs all the time, so its advert button stays hidden.
class StarDustListSlot : public Component
{
public:
    void SetData(const StarDustTable& dust) { m_pSTD = &dust; }

    void UpdateWindow()
    {
        const BuffTable& buff = BuffOf(*m_pSTD);
        m_BuffLabel->SetText(
            CommonFuctions::GetBuffTextAndValueType1_CustomValue(buff, Enhancement::ValueAt(buff, buff.m_iCurLevel)));
        UpdateLeftTime();
        // The 5 is written into the text, so it has to change together with AdvertsPerDay.
        m_LeftAdsCntLabel->SetText(Format("{0} / 5", SelValue(m_pSTD->m_iAdsLeftCnt_Sel)));
        m_LevelUpBtnObj->SetActive(false);
    }

    void UpdateLeftTime()
    {
        int& left = SelValue(m_pSTD->m_iLeftTime_Sel);
        // A negative time is stored back as 0. The label shows the same text whatever is left.
        left = std::max(left, 0);
        m_LeftTimeLabel->SetText(Tr("무제한"));
    }

    void ClickShowAdsBtn()
    {
        if (SelValue(m_pSTD->m_iAdsLeftCnt_Sel) <= 0)
            return;
        // Recorded before the advert is shown, so that the line which asked for it is already
        // known.
        Main::m_AdmobRewardAds->m_StarDustListSlot = this;
        Main::m_AdmobRewardAds->ShowRewardAds(AdsType::StarDustAds);
    }

    // The advert's reward.
    void AddAdsTime()
    {
        --SelValue(m_pSTD->m_iAdsLeftCnt_Sel);
        ++SelValue(Sel::StarDustAdvertsWatched);
        int& left = SelValue(m_pSTD->m_iLeftTime_Sel);
        // Time that is left is kept: 600 seconds become 2400, and a negative value counts as 0.
        left = SaturatingAdd(std::max(left, 0), AdvertSeconds);
        BuffOf(*m_pSTD).m_Use = 1;
        // Comes after m_Use is set, so that the recalculation finds the buff switched on.
        Main::m_MyStat->CalcuateCharStat_NewTable();
    }

    void OnEnable() override { m_UpdateEffectObj->SetActive(false); }
    void OnUpdate() override
    {
        // There is no buff to show until SetData has run.
        if (m_pSTD && m_UpdateLeftTime.Due())
            UpdateLeftTime();
    }

    const StarDustTable* m_pSTD = nullptr;
    Ref<Label> m_BuffLabel, m_LeftTimeLabel, m_LeftAdsCntLabel;
    Ref<Node> m_LevelUpBtnObj, m_UpdateEffectObj;
    Countdown m_UpdateLeftTime{.period = 1, .left = 1};
};

// The star-dust buffs, and the god's blessing whose level raises them all.
class StarDustWindow : public Window
{
public:
    void OpenWindow() override
    {
        Show();
        // Asked once for the whole list, because the buffs share a single day stamp.
        const bool newDay = StampToday(Sel::StarDustAdvertDay);
        for (const StarDustTable& dust : Tables().m_STD)
        {
            // The row's m_Index picks the slot, and at throws if there is no such slot. The slots
            // must have their rows before UpdateWindow below, which reads them unchecked.
            m_StarDustListSlot.at(size_t(dust.m_Index))->SetData(dust);
            if (newDay)
                SelValue(dust.m_iAdsLeftCnt_Sel) = AdvertsPerDay;
        }
        UpdateWindow();
    }

    void RedrawTexts() override { UpdateWindow(); }

    void UpdateWindow()
    {
        const int level = Tables().m_BUF[Buf::GodBlessing].m_iCurLevel;
        // Twenty stages for each level, so level 7 is priced by stage 140, held within the stages
        // that exist.
        const int stage = std::clamp(ToInt(float(level) * 20.f), 0, Sst::LastStage);
        m_LevelLabel->SetText(Tr("Lv.{0} 신의 가호", level));
        // Level 0 costs 100 stones and level 10 costs 400.
        m_NeedJemulLabel->SetData(Inv::BlessStone, 30 * int64_t(level) + 100);
        // A thousand times the stage's m_MobGold, held at the 64-bit limit where the product would
        // overflow.
        m_NeedGoldLabel->SetData(Inv::Gold, SaturatingMul<int64_t>(Tables().m_SST[stage].m_MobGold, 1000));
        for (const auto& slot : m_StarDustListSlot)
            slot->UpdateWindow();
        // The first buff stands for them all, as an upgrade raises them together.
        m_LevelUpBtnObj->SetActive(!AtTop(Tables().m_STD[0]));
    }

    void ClickStarDustUpgrade()
    {
        // Both costs and the top level are checked before anything changes, so a refusal takes
        // nothing. A press without enough to pay ends here and does not reach the top-level
        // message.
        if (!m_NeedGoldLabel->EnoughValueCheck() || !m_NeedJemulLabel->EnoughValueCheck())
            return;
        if (std::ranges::any_of(Tables().m_STD, AtTop))
            return Toast("최대레벨입니다");
        for (const StarDustTable& dust : Tables().m_STD)
            ++BuffOf(dust).m_iCurLevel;
        // Paid before UpdateWindow, which puts the next level's prices on these same two buttons.
        m_NeedGoldLabel->Pay();
        m_NeedJemulLabel->Pay();
        UpdateWindow();
        for (const auto& slot : m_StarDustListSlot)
            slot->m_UpdateEffectObj->Restart();
        PlaySfx("Upgrade");
    }

    void CloseWindow() override
    {
        Main::m_MyStat->ShowBPAddWindow();
        Hide();
    }

    Ref<Label> m_LevelLabel;
    std::vector<Ref<StarDustListSlot>> m_StarDustListSlot;
    Ref<BtnNeedItem> m_NeedJemulLabel, m_NeedGoldLabel;
    Ref<Node> m_LevelUpBtnObj;
};

COMPONENT(StarDustStageSlot, Component, FIELDS(m_ActiveEffectObj));
COMPONENT(StarDustListSlot, Component,
          FIELDS(m_BuffLabel, m_LeftTimeLabel, m_LeftAdsCntLabel, m_LevelUpBtnObj, m_UpdateEffectObj),
          HANDLERS(ClickShowAdsBtn, AddAdsTime));
COMPONENT(StarDustWindow, Window,
          FIELDS(m_LevelLabel, m_StarDustListSlot, m_NeedJemulLabel, m_NeedGoldLabel, m_LevelUpBtnObj),
          HANDLERS(ClickStarDustUpgrade));
