#pragma once

#include "game/shop/events/CommonEventWindow.h"
#include "game/tables/Table.h"

struct DayRewardTable;

// One day of an attendance card. A tap describes its item.
class DayRewardSlot : public Component
{
public:
    void SetData(const DayRewardTable& day, bool taken, bool waits);
    void ClickBtn();

    const DayRewardTable* m_pDAYR = nullptr;
    Ref<Label> m_DayLabel, m_RewardCntLabel;
    Ref<Sprite> m_RewardSprite, m_BGSprite;
    Ref<Node> m_CheckObj, m_TodayObj;
};

// An attendance card: one reward for each server day on which the player comes, in the order of its table.
class AttendanceWindow : public EventPage
{
public:
    Ref<SlotPool> m_SlotList;
    Ref<Label> m_ProgressLabel, m_TakenLabel;

protected:
    // The table, and the SEL rows of the last take's date, of the days taken and of the rubies gained.
    struct Card
    {
        const Table<DayRewardTable>& days;
        int stampRow, countRow, rubySource;
    };

    virtual Card GetCard() const = 0;

private:
    bool RewardWaits() const override;
    void Take() override;
    void UpdateList() override;
};

// The card of a month.
class Day30RewardWindow : public AttendanceWindow
{
    Card GetCard() const override;
};

// The card of a week.
class Day7RewardWindow : public AttendanceWindow
{
    Card GetCard() const override;
};
