/*
 * Runs the small stage counters: time left, wave marks, steps climbed and damage dealt. Opening
 * the time, step or damage counter first resets its count and labels, then shows the panel through
 * the base class. The timer counts down by itself and tells the stage manager when it has run out,
 * while the others change only when their methods are called. The two damage counters differ only
 * in the record line that RecordText supplies.
 */
#include "game/stage/hud/StageCounters.h"

#include "game/modes/castles/MainClassGateRankingWindow.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/stage/StageManager.h"

COMPONENT(StageCounter, Component, FIELDS(m_MainPanel));
COMPONENT(StageLeftTimeWindow, StageCounter, FIELDS(m_TimeGauge, m_LeftTimeLabel));
COMPONENT(StageWaveWindow, StageCounter, FIELDS(m_WaveBgSprite, m_WaveMarkSprite));
COMPONENT(StageStepWindow, StageCounter, FIELDS(m_PreStepLabel, m_CurStepLabel));
COMPONENT(StageDamageCounter, StageCounter, FIELDS(m_PreDPSLabel, m_CurDPSLabel));
COMPONENT(StageDPSWindow, StageDamageCounter);
COMPONENT(StageGATEWindow, StageDamageCounter);

namespace
{
// The step dungeon adds a bonus to its own time. A type without a branch here takes the value of
// the dungeon that was entered.
float TimeLimit(StageType type)
{
    const GameTableManager& tables = Tables();
    if (type == StageType::AzitBattle)
        return float(tables.m_DGT[Dgt::Territory].m_DungeonValue);
    if (type == StageType::StepDungeon)
        return float(tables.m_BUF[Buf::StepTimeBonus].m_fDefaultValue) + float(tables.m_DGT[Dgt::Step].m_DungeonValue);
    return float(StageManager::EnteredDungeon().m_DungeonValue);
}

std::string RecordLine(double value)
{
    return Format("기록 : {0}", CommonFuctions::GetMoneyString(value));
}
}

void StageLeftTimeWindow::OpenWindow()
{
    SetTime(TimeLimit(Main::m_StageManager->m_StageType));
    StageCounter::OpenWindow();
}

void StageLeftTimeWindow::SetTime(float seconds)
{
    // m_fLeftTime keeps the full length as the gauge's maximum, while m_fCurLeftTime runs down.
    m_fLeftTime = m_fCurLeftTime = seconds;
    ShowTime();
}

void StageLeftTimeWindow::ShowTime()
{
    // The clamp keeps the label at 00:00 once the time drops below zero. Hours are not shown: 125
    // seconds read 02:05, and 3661 read 01:01.
    const int seconds = std::max(ToInt(m_fCurLeftTime), 0);
    m_TimeGauge->SetRatio(m_fCurLeftTime, m_fLeftTime);
    m_LeftTimeLabel->SetText(Format("{0:00}:{1:00}", seconds % 3600 / 60, seconds % 60));
}

void StageLeftTimeWindow::OnUpdate()
{
    if (!Main::m_StageManager->IsPlaying() || !m_MainPanel->ActiveSelf())
        return;
    m_fCurLeftTime -= Time::Delta();
    ShowTime();
    // Nothing here remembers that the time ran out, so the call repeats on each update for as long
    // as the stage plays with the panel shown.
    if (m_fCurLeftTime < 0)
        Main::m_StageManager->TimeRanOut();
}

void StageWaveWindow::UpdateWaveMark()
{
    m_WaveBgSprite->SetSprite(StageManager::HasBoss(SelValue(Sel::CurrentStage)) ? "lobby_waveboss"
                                                                                 : "lobby_waveframe");
    // Waves count from 0 and the sprites from 1, so wave 0 shows lobby_wave1. Once the count
    // reaches WavesPerStage there is no further mark, and the last one stays.
    if (const int wave = Main::m_StageManager->m_CurWave; wave < StageManager::WavesPerStage)
        m_WaveMarkSprite->SetSprite(Format("lobby_wave{0}", wave + 1));
}

void StageStepWindow::OpenWindow()
{
    m_CurStep = 0;
    m_PreStepLabel->SetText(RecordLine(Main::m_UserData->m_iMyStep_Max));
    m_CurStepLabel->SetText({});
    StageCounter::OpenWindow();
}

void StageStepWindow::AddStep(int steps)
{
    m_CurStep += steps;
    m_CurStepLabel->SetText(Format("{0}", m_CurStep));
}

void StageDamageCounter::OpenWindow()
{
    m_CurDPS = 0;
    // The record is read on opening, so a new one set during the run does not change this line.
    m_PreDPSLabel->SetText(RecordText());
    m_CurDPSLabel->SetText({});
    StageCounter::OpenWindow();
}

void StageDamageCounter::AddDPS(double damage)
{
    m_CurDPS = Finite(m_CurDPS + damage);
    m_CurDPSLabel->SetText(CommonFuctions::GetMoneyString(m_CurDPS));
}

std::string StageDPSWindow::RecordText() const
{
    return RecordLine(Main::m_UserData->m_iMyDPS_Max);
}

std::string StageGATEWindow::RecordText() const
{
    // The gate chosen in the ranking window picks the record, so the choice must be made before
    // this counter opens.
    const int gate = Main::m_MainClassGateRankingWindow->m_ClassGateRankingWindow->m_SiegeGateIndex;
    return Format("준 최대 피해 : {0}", CommonFuctions::GetMoneyString(Main::m_UserData->m_iMyGateDPS_Max[gate]));
}
