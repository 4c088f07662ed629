#pragma once

#include "engine/Engine.h"

// A small HUD panel that some kinds of stage show.
class StageCounter : public Component
{
public:
    Ref<Node> m_MainPanel;

    virtual void OpenWindow() { m_MainPanel->SetActive(true); }
    void CloseWindow() { m_MainPanel->SetActive(false); }
};

// The time limit, which ends the stage when it runs out.
class StageLeftTimeWindow : public StageCounter
{
public:
    Ref<Gauge> m_TimeGauge;
    Ref<Label> m_LeftTimeLabel;
    float m_fLeftTime = 0, m_fCurLeftTime = 0;

    // Starts the limit of the stage's type afresh.
    void OpenWindow() override;
    void SetTime(float seconds);

    void OnUpdate() override;

private:
    void ShowTime();
};

// The three wave marks of a normal stage.
class StageWaveWindow : public StageCounter
{
public:
    Ref<Sprite> m_WaveBgSprite, m_WaveMarkSprite;

    void UpdateWaveMark();
};

// The steps climbed in the step dungeon, beside the record.
class StageStepWindow : public StageCounter
{
public:
    Ref<Label> m_PreStepLabel, m_CurStepLabel;
    double m_CurStep = 0;

    void OpenWindow() override;
    void AddStep(int steps);
};

// The damage dealt in this run, beside the record.
class StageDamageCounter : public StageCounter
{
public:
    Ref<Label> m_PreDPSLabel, m_CurDPSLabel;
    double m_CurDPS = 0;

    void OpenWindow() override;
    void AddDPS(double damage);

private:
    virtual std::string RecordText() const = 0;
};

// The counter of the DPS dungeon.
class StageDPSWindow : public StageDamageCounter
{
    std::string RecordText() const override;
};

// The counter of a castle's gate.
class StageGATEWindow : public StageDamageCounter
{
    std::string RecordText() const override;
};
