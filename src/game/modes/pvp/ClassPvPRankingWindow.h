#pragma once

#include "game/shell/Window.h"

struct ClassRankingTable;

// The holder of a class PvP seat, as the server's reply gave it.
struct ClassPvPRankingData
{
    // The seat's number + 1.
    int m_Ranking = 0;
    std::string m_UserID, m_UserNickName;
    double m_BPPoint = 0;
    std::string m_PvPBattleInfo;
};

// One of the seven seats: its title, battle power band and attack reward, and the one who holds it.
class ClassPvPRankingSlot : public Component
{
public:
    Ref<Label> m_RankingLabel, m_UserNameLabel, m_WinPointLabel;
    Ref<Node> m_CharRoot;
    Ref<Label> m_EnterBPLabel, m_AttackRubyLabel, m_TitleLabel;
    Ref<Node> m_EnterBtnObj;
    const ClassRankingTable* m_pCLRT = nullptr;
    // None while nobody is known to hold it: then there is nobody to attack.
    const ClassPvPRankingData* m_pRankingData = nullptr;

    void SetData(const ClassPvPRankingData* data);
    // Draws the seat's own row, with or without a holder.
    void ShowSeat();
    void UpdateChar();
    void ClickAttackBtn();
};

// The seven seats of class PvP. The player attacks a seat whose band holds their PvP battle power, ten times a day;
// its holder collects a daily reward, and every win adds points that turn into rubies.
class ClassPvPRankingWindow : public Window
{
public:
    static constexpr int SeatCount = 7, DailyTries = 10;

    std::vector<Ref<ClassPvPRankingSlot>> m_TopRankingSlot;
    Ref<Node> m_ChairPointBtnObj;
    Ref<Label> m_ChairPointLabel, m_WinPointLabel, m_TodayLeftCntLabel, m_PvPBPLabel;
    std::vector<ClassPvPRankingData> m_RankingList;
    int m_isExistMySeatIndex = -1;
    // The seat last chosen for an attack; the fight's requests and its result read it.
    const ClassRankingTable* m_EnterCLRT = nullptr;

    void OpenWindow() override;
    void RedrawTexts() override { UpdateWindow(); }
    void HideWindow() { Hide(); }
    Task Req_Ranking();
    std::string RES_classpvpranking(const std::string& result, const std::string& payload);
    void UpdateWindow();
    void UpdateRightBtn();
    void ClearTopRanker();
    void GetWinPointBtn();
    void GetChairPointBtn();
    void ClickRewardInfoBtn();

private:
    bool m_FirstOpen = true;
};
