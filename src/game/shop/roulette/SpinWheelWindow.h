#pragma once

#include "engine/scene/Binding.h"
#include "game/shell/Window.h"

struct SpinWheelTable;

// One sector of the wheel.
class WheelItem : public Component
{
public:
    std::string id;
    Ref<Node> image;
    Ref<Label> text;
    // Replayed as the sector appears.
    Ref<Node> appearFX;
    // Fires when the wheel stops on this sector.
    Event OnChoosen;
};

// A wheel that turns by a random angle and picks the sector it stops on.
class FortuneWheel : public Component
{
public:
    void OnEnable() override;
    void Spin();
    // The sector that a turn of `angle` degrees from a start of `startAngle` stops on.
    static int ChosenIndex(float startAngle, float angle, int items);
    bool Spinning() const { return m_spinning; }

    // Fires at the stop while sound effects are on.
    Event onRotationComplete;
    // Its children "Idle" and "Win" are the lanterns' two states.
    Ref<Node> lanterns;
    Ref<Node> rotationRoot;
    std::vector<Ref<WheelItem>> items;
    float minAngle = 360, maxAngle = 1080, rotationSpeed = 50, appearDelay = 0.25f, itemShowDelay = 0.1f,
          itemScaleAmount = 1.1f, itemScaleDuration = 0.25f, angleToProduceSound = 5;
    std::string rotationSource = "WheelTick";
    Ref<Node> m_StartBtn;
    // The last spin's sector, or -1.
    int m_ChosenIndex = -1;

private:
    Task Appear();
    Task Turn();
    void Lanterns(std::string_view state);

    bool m_spinning = false;
};

// One of the board's 24 reward places.
class SpinWheelRewardSlot : public Component
{
public:
    void SetData(const SpinWheelTable& reward);

    Ref<Sprite> m_IconSprite, m_BGSprite;
    Ref<Label> m_TextLabel;
};

// The event roulette: a spin costs a ticket and moves the focus frame round the board by the sector's steps. What the
// board shows is only shown; nothing is granted.
class SpinWheelWindow : public Window
{
public:
    void OpenWindow() override;
    void CloseWindow() override;
    void ClickSpinBtn();
    void MoveCnt(int moveCnt);
    void CloseResultPanel();

    Ref<FortuneWheel> m_FortuneWheel;
    std::vector<Ref<SpinWheelRewardSlot>> m_SpinWheelRewardSlot;
    Ref<Node> m_FocusFrameObj, m_FocusGetEffectObj, m_ResultPanel, m_ResultCharInfoRoot, m_SummonEffectObj;
    int m_iMoveCnt = 0;

private:
    void Step();
    void MoveEnd();
    void PlaceFrame();
};
