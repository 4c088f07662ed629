#pragma once

#include "engine/Engine.h"

enum class enum_Actions
{
    DisableAlpha,
    Alpha,
    Left,
    Right,
    Top,
    Bottom,
    X,
    Y,
    XY,
    XYInverse,
    XYExplo,
    LeftToRightCenterSlow,
    RightToLeftCenterSlow
};

enum class enum_InBring_Actions
{
    None,
    Up,
    Down
};

// Animates the node that it sits on, as the scene sets it: an entrance, then idle motions, and a separate lift.
class UI_MyPanelManager : public Component
{
public:
    void BringIn();
    void Dismiss() { SetActive(false); }
    void BringInAction();
    void DismissInAction();
    void Disable() { Tween::Cancel(GetNode()); }
    void ScaleEnd();

    void changeAlpha(float value);
    void MoveAction(float value);
    void ScaleAction(float value);
    void MoveActionInBring(float value);
    void ScaleActionInBring(float value);
    void BringEnd();
    // "0" is the way out and "1" the way back; each starts the other.
    void HeartBeat(std::string_view state);
    void Dalang(std::string_view state);

    bool m_PlayOnStart = false;
    float m_StartDelay = 0;
    enum_Actions m_CurAction = enum_Actions::DisableAlpha;
    float m_LeftRightTopBottomMoveSpeed = 0.25f;
    float m_ExploTime = 0.75f, m_ExploSize = 3;
    // What a growing node flies out of.
    Ref<Node> m_TransformRoot;
    bool m_AutoDismiss = false;

    enum_InBring_Actions m_InBringAction = enum_InBring_Actions::None;
    float m_InBring_MoveLength = 2, m_BringInActionStartDelay = 0;

    bool m_Rotation = false;
    float m_RotationSpeed = 2, m_RotationDir = -360;
    bool m_PingPong = false;
    float m_PingPongMoveRange = 2, m_PingPongMoveTime = 2;
    bool m_HeartBeat = false;
    float m_HeartBeatMaxScale = 1.2f, m_HeartBeatTime = 0.15f, m_HeartBeatDelay = 1;
    int m_HeartBeatCount = 2;
    // The swing, whose "scale" is an angle.
    bool m_Dalang = false;
    float m_DalangMaxScale = -10, m_DalangTime = 0.05f, m_DalangDelay = 1;
    int m_DalangCount = 3;
    bool m_Blink = false, m_BlickScaleExplo = false;
    float m_BlinkingMinAlpha = 0, m_BlinkingTime = 0.25f, m_BlinkingDelayTime = 0.25f;

    // Whether the node counts as a panel, which the fades then apply to.
    bool m_UIPanel = true;

    bool m_init = false;
    Vec3 m_StartLocalScale, m_SaveLocalPos, m_TransformRootStartPos, m_CurLocalPos;
    float m_TargetPos = 0, m_EndPos = 0;
    int m_HeartBeatCnt = 0, m_DalangCnt = 0;

    float Alpha() const { return m_alpha; }
    void OnStart() override { init(); }

private:
    using Step = void (UI_MyPanelManager::*)(float);

    void init();
    void ResetPos();
    Task BringInProcess();
    Task BringInActionProcess();
    // Starts the tweens of the entrance, and returns the one that ends it.
    Tween& PlayEntrance();
    void PlayBlink();
    float LiftedY() const;
    Tween& Play(Step step, float from, float to, float seconds, Ease ease);

    float m_alpha = 1;
};
