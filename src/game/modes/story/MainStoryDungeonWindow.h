#pragma once

#include "game/shell/ItemCellData.h"
#include "game/shell/Window.h"

class BtnNeedItem;
class DayRewardSlot;
class InvenListSlot;
struct StageTable;
struct StoryDungeonTable;
struct StoryMissionTable;
struct StoryShopTable;

// The draw of a chapter's option, apart from its widgets.
namespace StoryOptions
{
struct Offer
{
    int row = 0, value = 0, grade = 0;
    // The grade is the chapter's own and above 5.
    bool good = false;
};

// The JER rows that a chapter may offer, and the frame of each.
inline constexpr int Candidates[] = {3, 11, 19};
// One draw from the counter's seed, which it then moves on.
Offer Draw(const StoryDungeonTable& chapter, int& counter);
// A chapter counts as cleared once an option of it was kept.
bool Cleared(const StoryDungeonTable& chapter);
}

// A chapter of the story: locked, open or cleared with its kept option.
class StoryDungeonChapterSlot : public Component
{
public:
    Ref<Label> m_IndexLabel, m_SubTitleLabel, m_BuffLabel;
    Ref<Node> m_LockRootObj, m_UnLockRootObj, m_ClearRoot;
    Ref<Gauge> m_Gauge;
    StoryDungeonTable* m_pSTDT = nullptr;

    void SetData(StoryDungeonTable& chapter);
    void UpdateWindow();
    void ClickEnterBtn();
};

// The chapters of one story. The chosen one is the story dungeon's chapter for the whole run.
class StoryDungeonWindow : public Window
{
public:
    std::vector<Ref<StoryDungeonChapterSlot>> m_StoryDungeonChapterSlot;
    StoryDungeonTable* m_pSTDT = nullptr;
    int m_CurOpenSlotIndex = 0;

    void OpenWindow() override { OpenWindow(m_storyIndex); }
    void OpenWindow(int storyIndex);
    void ClickEnterStoryDungeon(StoryDungeonTable& chapter);

protected:
    void RedrawTexts() override { OpenWindow(m_storyIndex); }

private:
    int m_storyIndex = 0;
};

// One row of the boss-stage list, which shows nothing of its stage.
class StoryListSlot : public RecordCell<StageTable>
{
public:
    bool m_isUse = false;
    StageTable* m_pSST = nullptr;

    void SetData(StageTable& stage) override;
    void ClickBtn() {}
};

// A list of one row for each stage, under two tabs that list the same.
class StoryListWindow : public Window
{
public:
    Ref<RecyclingList> m_Grid;
    int m_BossStageType = 0;

    void OpenWindow() override;
    void CloseWindow() override;
    void ClickAreaBoss();
    void ClickBossKing();
    void UpdateBossStageList();
};

// One of the three offers of a won chapter.
class StoryDungeonOptionSlot : public Component
{
public:
    StoryDungeonTable* m_pSTDT = nullptr;
    int m_iBufIndex = 0, m_iBufValue = 0;
    Ref<Sprite> m_IconSprite;
    Ref<Label> m_BuffLabel;
    Ref<Gauge> m_Gauge;
    Ref<Node> m_EffectObj;

    void SetData(StoryDungeonTable& chapter);
    void OptionChange();
    void UpdateWindow();
    void ClickBtn();
};

// The choice of a won chapter's lasting option. It is left only by keeping one.
class StoryDungeonOptionSelectWindow : public Window
{
public:
    std::vector<Ref<StoryDungeonOptionSlot>> m_StoryDungeonOptionSlot;
    Ref<BtnNeedItem> m_NeedTicketLabel;
    StoryDungeonTable* m_pSTDT = nullptr;
    bool m_GetGoodOption = false;

    using Window::OpenWindow;
    void OpenWindow(StoryDungeonTable& chapter);
    void CloseWindow() override;
    void ClickReOpenBtn();

protected:
    void RedrawTexts() override;

private:
    void DrawOffers();
};

// The end of a chapter.
class StoryDungeonEndWindow : public Window
{
public:
    bool m_isWin = false;
    Ref<Label> m_NameLabel;
    Ref<InvenListSlot> m_GetRewardSlot;
    Ref<Node> m_WinRoot, m_LoseRoot;

    void OpenWindow(bool isWin);
    void CloseWindow() override;
    void ClickClose();
};

// One story mission, with its two rewards.
class StoryRewardSlot : public Component
{
public:
    std::vector<Ref<InvenListSlot>> m_InvenListSlot;
    Ref<Label> m_TitleLabel, m_ingLabel;
    Ref<Node> m_RewardCompleteObj, m_GetBtnObj, m_ingPanel;
    Ref<Gauge> m_ingGauge;
    StoryMissionTable* m_pSMST = nullptr;
    float m_LeftTimeUpdateTime = 1;

    void SetData(StoryMissionTable& mission);
    void UpdateWindow();
    void UpdateBtnState();
    void ClickRewardBtn();
    void OnUpdate() override;
};

// The missions of the story season, which other features count.
class StoryRewardWindow : public Window
{
public:
    Ref<SlotPool> m_Grid;
    bool m_FirstOpen = true;

    void OpenWindow() override;
    void FirstList();
    void UpdateList();
    void AddMissionCnt(int missionType, int addCnt);
    void AddMissionCnt_Set(int missionType, int setCnt);

protected:
    void RedrawTexts() override { UpdateList(); }

private:
    std::vector<StoryRewardSlot*> m_shown;
};

// Fourteen stamps of the season, one a server day.
class StoryDay14RewardWindow : public Window
{
public:
    std::vector<Ref<DayRewardSlot>> m_Day14Slots;
    Ref<Node> m_BtnObj, m_ExistMarkObj;

    void OpenWindow() override;
    void ClickGetBtn();
    void UpdateList();
    void UpdateLobbyNotice();

protected:
    void RedrawTexts() override { UpdateList(); }
};

// One offer of the story shop.
class StoryShopListSlot : public Component
{
public:
    Ref<Label> m_NameLabel, m_LimitBuyCntLabel;
    Ref<Sprite> m_IconSprite;
    Ref<BtnNeedItem> m_NeedStoneCntLabel;
    StoryShopTable* m_pSTST = nullptr;

    void SetData(StoryShopTable& offer);
    void ClickBuyBtn();
};

// What story coins buy, each a limited number of times a season.
class StoryShopWindow : public Window
{
public:
    Ref<SlotPool> m_Grid;
    int m_LastClickTab = 0;
    bool m_FirstOpen = true;

    void OpenWindow() override;
    void ClickTab0();
    void UpdateWindow();

protected:
    void RedrawTexts() override { UpdateWindow(); }
};

// The story menu: the chapters, the shop, the stamp card and the missions of the season.
class MainStoryDungeonWindow : public Window
{
public:
    Ref<Node> m_MenuRootObj;
    Ref<StoryDungeonWindow> m_StoryDungeonWindow;
    Ref<StoryShopWindow> m_StoryShopWindow;
    Ref<StoryDay14RewardWindow> m_StoryDay14RewardWindow;
    Ref<StoryRewardWindow> m_StoryRewardWindow;
    // The season that the story's counters belong to.
    int m_CurMainStoryIndex = 0;
    bool m_FirstOpen = true;

    void OpenWindow() override;
    void ClickLobby();
    void ClickStoryBtn();
    void ClickShopBtn();
    void ClickStempBtn();
    void ClickMissionBtn();
    void ClickTab0() {}
    void ChangeMainStory();
};
