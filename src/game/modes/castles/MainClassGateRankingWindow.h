#pragma once

#include "game/modes/rankings/RankingListWindow.h"
#include "game/shell/TabHostWindow.h"

class BtnNeedItem;
class GateSlotList;
struct GateTable;

namespace CastleOptions
{
constexpr int Lines = 8, TopGrade = 7;
// The only kind of option that a castle's line draws.
constexpr int Kind = 4;

struct Offer
{
    int row = 0, value = 0;
};

// One draw of line `grade` from the counter's seed, which it then moves on.
Offer Draw(int grade, int& counter);
}

// One of a castle's eight option lines; line g opens at grade g.
class GateOptionList : public Component
{
public:
    Ref<Label> m_BuffLabel;
    Ref<Node> m_LockObj;
    Ref<Toggle> m_OptionLockToggle;
    Ref<Gauge> m_Gauge;
    GateTable* m_GATE = nullptr;
    int m_iGrade = 0;
    GateSlotList* m_ParentGateSlotList = nullptr;

    void SetData(GateTable& castle);
    void UpdateWindow();
    void ClickLockBtn();
    void OptionChange();
    bool Locked() const;
};

// The player's grade of a castle and its option lines, raised and drawn with castle stones.
class GateSlotList : public Component
{
public:
    std::vector<Ref<GateOptionList>> m_GateOptionList;
    Ref<BtnNeedItem> m_OptionChangeNeedItem, m_GradeUpNeedItem;
    Ref<Node> m_GradeUpBtnObj;
    GateTable* m_GATE = nullptr;

    void SetData(GateTable& castle);
    void UpdateWindow();
    void UpdateNeedStone();
    void ClickOptionChangeBtn();
    void ClickGradeUpBtn();
    int Grade() const;
};

// The damage ranking of one castle, which pays no reward, with its lord, its tax and the player's options for it.
class ClassGateRankingWindow : public RankingListWindow
{
public:
    ClassGateRankingWindow();

    int m_CurGateIndex = 0;
    // The castle of the siege that runs or ran last: a castle's window opened during a siege leaves it.
    int m_SiegeGateIndex = 0;
    Ref<Sprite> m_SpriteIcon;
    Ref<Label> m_CastleNameLabel, m_CastleTaxLabel, m_CastleBufNameLabel, m_CastleOwnerNameLabel;
    Ref<GateSlotList> m_GateSlotList;

    void OpenWindow() override { OpenWindow(m_CurGateIndex); }
    void OpenWindow(int gateIndex);
    void ClickEnterBtn();

protected:
    void RedrawTexts() override { OpenWindow(m_CurGateIndex); }

private:
    Fields RequestMembers() const override { return {{"GateIndex", m_CurGateIndex}}; }
};

// A castle on the map, with its lord.
class ClassGateIcon : public Component
{
public:
    GateTable* m_pGATE = nullptr;
    Ref<Label> m_NameLabel, m_OwnerNameLabel;
    Ref<Sprite> m_IconSprite;

    void SetData(GateTable& castle);
    void UpdateWindow();
    void SetDefault();
    void ClickBtn();
};

// The castle map, which asks the server who holds each castle.
class ClassGateDungeonWindow : public Window
{
public:
    std::vector<Ref<ClassGateIcon>> m_ClassGateIcon;
    bool m_FirstOpen = true;

    void OpenWindow() override;
    void UpdateGateList();
    void LoadGateInfo();
    Task REQ_getgatetableinfo();
    std::string RES_getgatetableinfo(const std::string& result, const std::string& payload);

protected:
    void RedrawTexts() override { UpdateGateList(); }
};

// The castle hub: the map, and the window of the castle chosen on it.
class MainClassGateRankingWindow : public TabHostWindow
{
public:
    Ref<ClassGateRankingWindow> m_ClassGateRankingWindow;
    Ref<ClassGateDungeonWindow> m_ClassGateDungeonWindow;

protected:
    // The map and the chosen castle redraw their own texts; opening the map again would drop the castle.
    void RedrawTexts() override {}

private:
    void OpenTab(int tab) override;
};
