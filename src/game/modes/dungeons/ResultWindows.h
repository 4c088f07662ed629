#pragma once

#include "game/shell/Window.h"
#include "game/stage/StageTypes.h"

class BtnNeedItem;
class InvenListSlot;

// The end of a run: it leads back to the normal stage, and may act by itself after five seconds.
class ResultWindow : public Window
{
public:
    // Only a window that acts by itself has one.
    Ref<Label> m_LeftTimeLabel;
    float m_fLeftTime = 0, m_fUpdateTime = 0;

    // Also drops the automatic action.
    void CloseWindow() override;
    void ClickClose();

    void OnUpdate() override;

protected:
    // When the countdown ends it plays again, or else goes back.
    void StartCountdown(bool playsAgain);
    virtual void PlayAgain() = 0;
    virtual std::string CountdownText(int seconds) const = 0;
};

// The result of a dungeon stage. It pays the drops, won or lost.
class DungeonEndWindow : public ResultWindow
{
public:
    bool m_isWin = false;
    Ref<Node> m_WinRoot, m_LoseRoot;
    Ref<Label> m_DungeonNameLabel, m_BtnLabel;
    Ref<BtnNeedItem> m_NeedTicketItem;
    std::vector<Ref<InvenListSlot>> m_RewardItem;

    using Window::OpenWindow;
    void OpenWindow(bool isWin);
    void ClickNextorRetry();

protected:
    void RedrawTexts() override;

private:
    bool CanPlayAgain() const;
    void PlayAgain() override { ClickNextorRetry(); }
    std::string CountdownText(int seconds) const override;
};

// The result of a ranked run, as the server's reply left it in UserData.
class RankedResultWindow : public ResultWindow
{
public:
    Ref<Label> m_RankLabel, m_MaxLabel, m_LastLabel;
    Ref<BtnNeedItem> m_BtnNeedItem;

    void OpenWindow() override;
    void ClickRestart();

protected:
    struct Run
    {
        StageType type;
        int ticket;
        bool restartsByItself;
        int rank;
        double best, last;
    };

private:
    virtual Run LastRun() const = 0;
    void PlayAgain() override { ClickRestart(); }
    std::string CountdownText(int seconds) const override;
};

// The result of the DPS dungeon.
class DPSEndWindow : public RankedResultWindow
{
    Run LastRun() const override;
};

// The result of the infinity dungeon.
class InfinityEndWindow : public RankedResultWindow
{
    Run LastRun() const override;
};

// The result of a castle siege.
class GATEEndWindow : public RankedResultWindow
{
    Run LastRun() const override;
};

// The result of the step dungeon, which offers tickets for an advert.
class StepEndWindow : public RankedResultWindow
{
public:
    void ClickAdsTicket();

private:
    Run LastRun() const override;
};
