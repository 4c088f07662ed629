// The story season's missions, its stamp card and its shop.

#include "engine/scene/Binding.h"
#include "game/battle/MyStat.h"
#include "game/growth/costumes/CostumeGetWindow.h"
#include "game/growth/items/InvenListSlot.h"
#include "game/modes/story/MainStoryDungeonWindow.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/shell/widgets/BtnNeedItem.h"
#include "game/shop/events/AttendanceWindow.h"

COMPONENT(StoryRewardSlot, Component,
          FIELDS(m_InvenListSlot, m_TitleLabel, m_ingLabel, m_RewardCompleteObj, m_GetBtnObj, m_ingPanel, m_ingGauge),
          HANDLERS(ClickRewardBtn));
COMPONENT(StoryRewardWindow, Window, FIELDS(m_Grid));
COMPONENT(StoryDay14RewardWindow, Window, FIELDS(m_Day14Slots, m_BtnObj, m_ExistMarkObj), HANDLERS(ClickGetBtn));
COMPONENT(StoryShopListSlot, Component, FIELDS(m_NameLabel, m_LimitBuyCntLabel, m_IconSprite, m_NeedStoneCntLabel),
          HANDLERS(ClickBuyBtn));
COMPONENT(StoryShopWindow, Window, FIELDS(m_Grid), HANDLERS(ClickTab0));

namespace
{
// The values are matched with m_MissionType in the table. StoryWindows.cpp passes ChapterWon as a
// plain 1, so that number must not change on its own.
enum MissionType
{
    ChapterWon = 1,
    Stamped = 2,
    ShopPurchase = 3,
    HeroBought = 4,
    MissionTaken = 5
};

// Taken is stored in the same value as a mission's progress, so progress itself must stay at 0 or
// above.
constexpr int Taken = -1, Stamps = 14, ItemOffer = 0, HeroOffer = 1, ItemDay = 0, CostumeDay = 1;

StoryRewardWindow& Missions()
{
    return *Main::m_MainStoryDungeonWindow->m_StoryRewardWindow;
}

// Each counted mission that is still running goes to the new progress, but never past its goal.
template <class Progress>
void Count(int type, Progress progress)
{
    for (const StoryMissionTable& mission : Tables().m_SMST)
    {
        int& state = SelValue(mission.m_GetState_Sel);
        if (mission.m_Use != 1 || mission.m_MissionType != type || state == Taken)
            continue;
        // The reference makes this write the stored value at once. A progress of 9 raised by 3
        // toward a goal of 10 is stored as 10.
        state = std::min(progress(state), mission.m_NeedCnt);
    }
}

// A stamp waits while the last stamped day differs from the server's day and the card has room.
// The button, the open slot and the menu's mark all ask here, so they follow one rule.
bool StampWaits()
{
    return SelValue(Sel::Attendance14Day) != Main::m_UserData->m_iServerYMD &&
           SelValue(Sel::Attendance14Taken) < Stamps;
}
}

void StoryRewardSlot::SetData(StoryMissionTable& mission)
{
    m_pSMST = &mission;
    UpdateWindow();
}

void StoryRewardSlot::UpdateWindow()
{
    m_TitleLabel->SetText(m_pSMST->m_MissionName.Get());
    for (size_t reward = 0; reward < 2; ++reward)
        m_InvenListSlot.at(reward)->SetData(m_pSMST->m_RewardInvenIndex[reward], m_pSMST->m_RewardItemCnt[reward]);
    UpdateBtnState();
}

// Shows one of three states: taken, ready or running. With a goal of 10, a progress of -1 shows
// the reward as taken, 10 shows the button, and 4 shows the panel with the gauge at 0.4.
void StoryRewardSlot::UpdateBtnState()
{
    const int progress = SelValue(m_pSMST->m_GetState_Sel), goal = m_pSMST->m_NeedCnt;
    m_RewardCompleteObj->SetActive(progress == Taken);
    m_GetBtnObj->SetActive(progress != Taken && progress >= goal);
    m_ingPanel->SetActive(progress != Taken && progress < goal);
    if (progress != Taken && progress < goal)
    {
        m_ingGauge->SetValue(goal > 0 ? float(progress) / float(goal) : 0);
        m_ingLabel->SetText(Format("{0} / {1}", progress, goal));
    }
}

void StoryRewardSlot::ClickRewardBtn()
{
    UserData& user = *Main::m_UserData;
    for (size_t reward = 0; reward < 2; ++reward)
    {
        user.m_GetRubyMethod = Sel::RubyFromStory;
        user.AddInvenItem(m_pSMST->m_RewardInvenIndex[reward], m_pSMST->m_RewardItemCnt[reward], true);
    }
    // Once marked, the mission is passed over by Count, so taking a MissionTaken mission adds
    // nothing to itself. Other visible rows pick up the new count in their OnUpdate.
    SelValue(m_pSMST->m_GetState_Sel) = Taken;
    Missions().AddMissionCnt(MissionTaken, 1);
    UpdateWindow();
}

// Progress can change from elsewhere while this row is visible, so its state is read again about
// once a second. The timer stands still while the row is hidden.
void StoryRewardSlot::OnUpdate()
{
    if (!m_pSMST || !GetNode().ActiveInHierarchy())
        return;
    m_LeftTimeUpdateTime -= Time::Delta();
    if (m_LeftTimeUpdateTime >= 0)
        return;
    m_LeftTimeUpdateTime = 1;
    UpdateBtnState();
}

void StoryRewardWindow::OpenWindow()
{
    Show();
    if (std::exchange(m_FirstOpen, false))
        FirstList();
    UpdateList();
}

// Runs at the first opening only. The slots keep pointers to the table's missions and stay in
// m_shown, so later openings just refresh them; before that, UpdateList has no slots to visit.
void StoryRewardWindow::FirstList()
{
    std::vector<StoryMissionTable*> listed;
    for (StoryMissionTable& mission : Tables().m_SMST)
        if (mission.m_Use == 1)
            listed.push_back(&mission);
    m_shown = m_Grid->Show<StoryRewardSlot>(listed.size());
    for (size_t row = 0; row < listed.size(); ++row)
        m_shown[row]->SetData(*listed[row]);
}

void StoryRewardWindow::UpdateList()
{
    for (StoryRewardSlot* slot : m_shown)
        slot->UpdateWindow();
}

void StoryRewardWindow::AddMissionCnt(int missionType, int addCnt)
{
    Count(missionType, [addCnt](int progress) { return SaturatingAdd(progress, addCnt); });
}

void StoryRewardWindow::AddMissionCnt_Set(int missionType, int setCnt)
{
    Count(missionType, [setCnt](int) { return setCnt; });
}

void StoryDay14RewardWindow::OpenWindow()
{
    if (m_isVisible)
        return;
    Show();
    m_BtnObj->SetActive(StampWaits());
    UpdateList();
}

void StoryDay14RewardWindow::UpdateList()
{
    size_t slot = 0;
    const int stamped = SelValue(Sel::Attendance14Taken);
    for (DayRewardTable& day : Tables().m_DAY14)
    {
        const bool taken = int(slot) < stamped;
        // With 3 stamps, slots 0 to 2 are taken and slot 3 is open if a stamp waits. A table with
        // more days than slots makes at() throw.
        m_Day14Slots.at(slot)->SetData(day, taken, !taken && int(slot) == stamped && StampWaits());
        ++slot;
    }
}

void StoryDay14RewardWindow::ClickGetBtn()
{
    UserData& user = *Main::m_UserData;
    if (SelValue(Sel::Attendance14Day) != user.m_iServerYMD)
    {
        // The day is recorded before anything is paid, so another click on the same server day
        // pays nothing.
        SelValue(Sel::Attendance14Day) = user.m_iServerYMD;
        int& stamped = SelValue(Sel::Attendance14Taken);
        if (stamped < Stamps)
        {
            // The count before it is raised is the row of the next day: with 3 stamps row 3 is
            // paid, then 4 becomes both the new count and the mission's progress.
            const DayRewardTable& day = Tables().m_DAY14[stamped];
            if (day.m_iType == ItemDay)
            {
                user.m_GetRubyMethod = Sel::RubyFromStory;
                user.AddInvenItem(day.m_iInvIndex, day.m_iGetCnt, true);
            }
            else if (day.m_iType == CostumeDay)
            {
                Main::m_CostumeGetWindow->Grant(Tables().m_COS[day.m_iInvIndex]);
                Main::m_MyStat->ShowBPAddWindow();
            }
            ++stamped;
            Missions().AddMissionCnt_Set(Stamped, stamped);
        }
        else
            Toast("다음 시즌을 기대해 주세요.");
    }
    m_BtnObj->SetActive(false);
    UpdateList();
    UpdateLobbyNotice();
}

void StoryDay14RewardWindow::UpdateLobbyNotice()
{
    m_ExistMarkObj->SetActive(StampWaits());
}

void StoryShopListSlot::SetData(StoryShopTable& offer)
{
    m_pSTST = &offer;
    m_NameLabel->SetText(offer.m_Name.Get());
    m_IconSprite->SetSprite(offer.m_IconFileName);
    m_NeedStoneCntLabel->SetData(Inv::StoryCoin, offer.m_iNeedStoryCoinCnt);
    m_LimitBuyCntLabel->SetText(Format("{0} / {1}", SelValue(offer.m_iBuyLimit_SEL), offer.m_iBuyLimitCnt));
}

// The purchase limit is kept by UpdateWindow, which lists an offer only while its count is below
// the limit. The closing call to it is therefore what takes a sold-out offer off the list.
void StoryShopListSlot::ClickBuyBtn()
{
    const StoryShopTable& offer = *m_pSTST;
    if (!m_NeedStoneCntLabel->EnoughValueCheck(true))
        return;
    UserData& user = *Main::m_UserData;
    Missions().AddMissionCnt(ShopPurchase, 1);
    const auto pay = [&] { user.AddInvenItem(Inv::StoryCoin, -int64_t(offer.m_iNeedStoryCoinCnt), true); };
    if (offer.m_iItemType == ItemOffer)
    {
        Toast("{0} 을 구매하였습니다", Tables().m_INV[offer.m_iItemIndex].m_Name);
        user.AddInvenItem(offer.m_iItemIndex, offer.m_iGetCnt, false);
        pay();
    }
    else if (offer.m_iItemType == HeroOffer)
    {
        const YongSaTable& hero = Tables().m_YST[offer.m_iItemIndex];
        SelValue(hero.m_BuySelIndex) = 1;
        Toast("{0} 을 구매하였습니다", hero.m_CharName);
        pay();
        Missions().AddMissionCnt(HeroBought, 1);
        Main::m_CostumeGetWindow->OpenWindow(hero);
    }
    SelValue(offer.m_iBuyLimit_SEL) = SaturatingAdd(SelValue(offer.m_iBuyLimit_SEL), 1);
    Main::m_MainStoryDungeonWindow->m_StoryShopWindow->UpdateWindow();
}

// The list is built at the first opening; afterwards purchases, tab clicks and text redraws
// rebuild it.
void StoryShopWindow::OpenWindow()
{
    if (std::exchange(m_FirstOpen, false))
    {
        m_LastClickTab = 0;
        UpdateWindow();
    }
    Show();
}

void StoryShopWindow::ClickTab0()
{
    m_LastClickTab = 0;
    UpdateWindow();
}

void StoryShopWindow::UpdateWindow()
{
    // An offer bought 3 times out of 3 drops out and the offers after it move up a slot, so a slot
    // may hold another offer after a purchase.
    std::vector<StoryShopTable*> listed;
    for (StoryShopTable& offer : Tables().m_STST)
        if (offer.m_iUse != 0 && SelValue(offer.m_iBuyLimit_SEL) < offer.m_iBuyLimitCnt)
            listed.push_back(&offer);
    const std::vector<StoryShopListSlot*> slots = m_Grid->Show<StoryShopListSlot>(listed.size());
    for (size_t row = 0; row < listed.size(); ++row)
        slots[row]->SetData(*listed[row]);
}
