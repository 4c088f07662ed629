#pragma once

#include "game/growth/summons/Summons.h"
#include "game/shell/Window.h"

class BtnNeedItem;
class InvenItem;
class SummonShow;
struct SkillYongSaTable;
struct SuperSkillYongSaTable;

// Up to four hero cards over the results. The draws put none into it.
class GotchaCharRewardWindow : public Window
{
public:
    void HideAll();
    void AddChar(const SkillYongSaTable& hero);
    void AddChar(const SuperSkillYongSaTable& hero);

    Ref<SlotPool> m_Grid;

private:
    template <class Hero>
    void Add(const Hero& hero);

    size_t m_count = 0;
};

// Draws and grants a batch, reveals it a few results at a time, and offers to buy again.
class GotchaRewardWindow : public Window
{
public:
    using Window::OpenWindow;
    // The caller has paid.
    void OpenWindow(const SummonListTable& row, int count);
    // Stops the automatic repeat, and closes unless results are still being revealed.
    void CloseWindow() override;
    void CloseCharWindow() { m_GotchaCharRewardWindow->CloseWindow(); }
    void ClickSummon10() { BuyAgain(0); }
    void ClickSummon30() { BuyAgain(1); }
    void UpdateBtn();

    const SummonListTable* m_pSMLT = nullptr;
    std::vector<GotchaCreateTable> m_CreateList;
    Ref<SlotPool> m_SlotList;
    bool m_Showing = false;
    Ref<Toggle> m_AutoSummon, m_FastSummonToggle;
    // The button that the automatic repeat presses: 0, 1, or -1 until the player has pressed one.
    int m_iClickLastClickBtnIndex = -1;
    Ref<BtnNeedItem> m_Summon10NeedItem, m_Summon30NeedItem;
    Ref<Label> m_NameLabel;
    Ref<InvenItem> m_TicketItem;
    Ref<SummonShow> m_Show;
    Ref<GotchaCharRewardWindow> m_GotchaCharRewardWindow;

    void OnUpdate() override;

private:
    Task UpdateList();
    void BuyAgain(int button);
    void FitGrid();

    bool m_repeatDue = false;
    int64_t m_batchFrame = -1;
};
