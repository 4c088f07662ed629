/*
 * Drives a node through an entrance and then the idle motions that its fields switch on. init
 * saves the rest position and scale once, makes the node clear and puts it at the start of its
 * entrance. BringIn waits, sets that start again and plays the tweens that PlayEntrance picks by
 * the Entrances table, and BringEnd follows when the last one completes. The tweens write through
 * step methods such as MoveAction and ScaleAction, which touch only the axes in use. The lift of
 * BringInAction and DismissInAction runs apart from this, but is measured from the same saved
 * rest.
 */
#include "game/shell/panels/UI_MyPanelManager.h"

#include "engine/draw/Screen.h"

#include <algorithm>

COMPONENT(UI_MyPanelManager, Component,
          FIELDS(m_PlayOnStart, m_StartDelay, m_CurAction, m_LeftRightTopBottomMoveSpeed, m_ExploTime, m_ExploSize,
                 m_AutoDismiss, m_InBringAction, m_InBring_MoveLength, m_BringInActionStartDelay, m_Rotation,
                 m_RotationSpeed, m_RotationDir, m_PingPong, m_PingPongMoveRange, m_PingPongMoveTime, m_HeartBeat,
                 m_HeartBeatMaxScale, m_HeartBeatTime, m_HeartBeatCount, m_HeartBeatDelay, m_Dalang, m_DalangMaxScale,
                 m_DalangTime, m_DalangCount, m_DalangDelay, m_Blink, m_BlickScaleExplo, m_BlinkingMinAlpha,
                 m_BlinkingTime, m_BlinkingDelayTime, m_UIPanel),
          OPTIONAL_FIELDS(m_TransformRoot),
          HANDLERS(BringIn, Dismiss, BringInAction, DismissInAction, Disable, ScaleEnd));

namespace
{
using Self = UI_MyPanelManager;

enum class Motion
{
    Fade,
    Slide,
    Grow,
    Shrink,
    Burst,
    Cross
};

struct Entrance
{
    Motion motion;
    // A fade's seconds, a move's start in screens from its rest, or the scale that it starts at.
    float amount;
    // The axes that it moves or scales along.
    bool x = false, y = false;

    bool Moves() const { return motion == Motion::Slide || motion == Motion::Cross; }
    bool Scales() const { return motion != Motion::Fade && !Moves(); }
    // A fade has no axis and gets y, which its tween does not use.
    float Vec3::*Axis() const { return x ? &Vec3::x : &Vec3::y; }
};

// In the order of enum_Actions.
constexpr std::array<Entrance, 13> Entrances{{
    {Motion::Fade, 0.1f},
    {Motion::Fade, 1.25f},
    {Motion::Slide, -1.55f, true, false},
    {Motion::Slide, 1.55f, true, false},
    {Motion::Slide, 1.55f, false, true},
    {Motion::Slide, -1.55f, false, true},
    {Motion::Grow, 0.001f, true, false},
    {Motion::Grow, 0.001f, false, true},
    {Motion::Grow, 0.001f, true, true},
    {Motion::Shrink, 1.5f, true, true},
    {Motion::Burst, 1, true, true},
    {Motion::Cross, -2.4f, true, false},
    {Motion::Cross, 2.4f, true, false},
}};

constexpr float Quick = 0.25f, LiftScale = 1.2f, UpLiftStartY = -79;

const Entrance& EntranceOf(enum_Actions action)
{
    // An action's number is its row, so a new action needs a row at the same place. A number past
    // the table makes at() throw.
    return Entrances.at(size_t(action));
}

// The rest before a new group of beats or swings.
float GroupPause(int& done, int perGroup, float pause)
{
    // The count is of beats already made. With two to a group and a pause of 1, the delays run 0,
    // 0, 1, 0, 1. A group size of 0 pauses before every beat.
    if (done < perGroup)
        return 0;
    done = 0;
    return pause;
}
}

void UI_MyPanelManager::init()
{
    // Both OnStart and BringInProcess come here. The flag is set first, so a later call cannot
    // save a moved node as the rest.
    if (std::exchange(m_init, true))
        return;
    const Node& node = GetNode();
    if (m_TransformRoot)
        Screen::Layout();
    m_TransformRootStartPos = node.WorldPosition();
    changeAlpha(0);
    // The rest must be saved before ResetPos moves or scales the node away from it.
    m_SaveLocalPos = node.position;
    m_StartLocalScale = node.scale;
    ResetPos();
    if (m_PlayOnStart)
        BringIn();
}

void UI_MyPanelManager::ResetPos()
{
    const Entrance& entrance = EntranceOf(m_CurAction);
    if (entrance.Moves())
    {
        const float rest = m_SaveLocalPos.*entrance.Axis();
        // For Left on a screen 720 wide the offset is -1.55 * 720 = -1116, so from a rest of 0 the
        // node starts at -1116. The mirrored end, 1116, is used only by the crossing motions.
        const float offset = entrance.amount * (entrance.x ? Screen::Size().x : Screen::Size().y);
        m_TargetPos = rest + offset;
        m_EndPos = rest - offset;
        MoveAction(m_TargetPos);
    }
    else if (entrance.Scales())
        ScaleAction(entrance.amount);
}

void UI_MyPanelManager::BringIn()
{
    // Stops the tweens of an earlier run, which would go on writing to the node along with the new
    // ones.
    Disable();
    SetActive(true);
    Start(BringInProcess());
}

Task UI_MyPanelManager::BringInProcess()
{
    co_await Seconds(m_StartDelay);
    init();
    // An earlier run may have left the node elsewhere, and PlayEntrance starts its moves from the
    // position recorded here.
    ResetPos();
    PlayEntrance().OnComplete([this] { BringEnd(); });
}

Tween& UI_MyPanelManager::Play(Step step, float from, float to, float seconds, Ease ease)
{
    return Tween::Value(GetNode(), from, to, seconds, [this, step](float value) { (this->*step)(value); }).Ease(ease);
}

Tween& UI_MyPanelManager::PlayEntrance()
{
    const Entrance& entrance = EntranceOf(m_CurAction);
    const float start = m_CurLocalPos.*entrance.Axis(), rest = m_SaveLocalPos.*entrance.Axis();
    switch (entrance.motion)
    {
    case Motion::Slide: {
        const float seconds = entrance.x ? m_LeftRightTopBottomMoveSpeed : Quick;
        Play(&Self::MoveAction, start, rest, seconds, Ease::InOutQuart);
        // Both tweens take the same time, so this one can stand for the end of the slide.
        return Play(&Self::changeAlpha, m_alpha, 1, seconds, Ease::InOutQuart);
    }
    case Motion::Grow:
        Play(&Self::ScaleAction, 0.01f, 1, Quick, Ease::InOutQuart);
        // OutBack overshoots its end, so changeAlpha has to clamp the value to 1.
        return Play(&Self::changeAlpha, m_alpha, 1, Quick, Ease::OutBack);
    case Motion::Shrink:
        Play(&Self::ScaleAction, entrance.amount, 1, Quick, Ease::InCirc);
        return Play(&Self::changeAlpha, 0, 1, Quick, Ease::Linear);
    case Motion::Burst:
        changeAlpha(1);
        // The fade starts 0.1 seconds late and so outlasts the growth by that much. The growth is
        // what ends the entrance, when the fade is nearly done.
        Play(&Self::changeAlpha, 1, 0, m_ExploTime, Ease::OutExpo).Delay(0.1f);
        return Play(&Self::ScaleAction, 1, m_ExploSize, m_ExploTime, Ease::InOutQuart);
    case Motion::Cross: {
        // The node rushes in, drifts slowly across its rest and rushes out. From the left with a
        // rest of 0 it reaches -50 after 0.6 seconds, 50 after 2.6 and m_EndPos after 3.2. Each
        // delay is the sum of the times before it, so a changed time must change the later delays
        // too.
        const float drift = entrance.amount < 0 ? 50 : -50;
        changeAlpha(1);
        Play(&Self::MoveAction, start, rest - drift, 0.6f, Ease::InCirc);
        Play(&Self::MoveAction, rest - drift, rest + drift, 2, Ease::Linear).Delay(0.6f);
        return Play(&Self::MoveAction, rest + drift, m_EndPos, 0.6f, Ease::OutCirc).Delay(2.6f);
    }
    default: return Play(&Self::changeAlpha, m_alpha, 1, entrance.amount, Ease::InOutQuart);
    }
}

void UI_MyPanelManager::BringEnd()
{
    Node& node = GetNode();
    if (m_AutoDismiss)
        Dismiss();
    if (m_Rotation)
        Tween::RotateBy(node, m_RotationDir, m_RotationSpeed).Loop();
    if (m_PingPong)
    {
        node.position = m_SaveLocalPos;
        Tween::MoveY(node, m_SaveLocalPos.y + m_PingPongMoveRange, m_PingPongMoveTime).PingPong();
    }
    if (m_HeartBeat)
        HeartBeat("0");
    if (m_Dalang)
        Dalang("0");
    if (m_Blink)
        PlayBlink();
    // These two end out of sight, all but faded out or 2.4 screens away, so nothing is left to
    // show.
    if (const Motion motion = EntranceOf(m_CurAction).motion; motion == Motion::Burst || motion == Motion::Cross)
        Dismiss();
}

void UI_MyPanelManager::PlayBlink()
{
    const auto blink = [this](Step step, float to, Ease ease) -> Tween& {
        return Play(step, 1, to, m_BlinkingTime, ease).Delay(m_BlinkingDelayTime);
    };
    if (!m_BlickScaleExplo)
    {
        blink(&Self::changeAlpha, m_BlinkingMinAlpha, Ease::InOutQuart).PingPong();
        return;
    }
    // Fade and growth share one time and delay, so they restart together, and each round swells
    // from full alpha and fades as it grows.
    blink(&Self::changeAlpha, m_BlinkingMinAlpha, Ease::InCirc).Loop();
    blink(&Self::ScaleAction, m_ExploSize, Ease::InCirc).Loop();
}

void UI_MyPanelManager::HeartBeat(std::string_view state)
{
    // The two states start each other without end, until the node's tweens are cancelled. Any
    // other state starts nothing.
    if (state == "0")
        Tween::Scale(GetNode(), Vec3{1, 1, 1} * m_HeartBeatMaxScale, m_HeartBeatTime)
            .Delay(GroupPause(m_HeartBeatCnt, m_HeartBeatCount, m_HeartBeatDelay))
            .OnComplete([this] { HeartBeat("1"); });
    else if (state == "1")
    {
        // Counted on the way back, so that GroupPause sees a whole beat when the next one starts.
        ++m_HeartBeatCnt;
        Tween::Scale(GetNode(), {1, 1, 1}, m_HeartBeatTime).OnComplete([this] { HeartBeat("0"); });
    }
}

void UI_MyPanelManager::Dalang(std::string_view state)
{
    // Turns to the angle and back to 0. By default three swings of 0.1 seconds are followed by a
    // second's rest.
    if (state == "0")
        Tween::RotateTo(GetNode(), m_DalangMaxScale, m_DalangTime)
            .Delay(GroupPause(m_DalangCnt, m_DalangCount, m_DalangDelay))
            .OnComplete([this] { Dalang("1"); });
    else if (state == "1")
    {
        ++m_DalangCnt;
        Tween::RotateTo(GetNode(), 0, m_DalangTime).OnComplete([this] { Dalang("0"); });
    }
}

void UI_MyPanelManager::BringInAction()
{
    Start(BringInActionProcess());
}

float UI_MyPanelManager::LiftedY() const
{
    // From a rest of 100 and a length of 2, Up gives 102 and Down 98. None would count as Down, so
    // the callers return before they ask.
    return m_SaveLocalPos.y + (m_InBringAction == enum_InBring_Actions::Up ? 1 : -1) * m_InBring_MoveLength;
}

Task UI_MyPanelManager::BringInActionProcess()
{
    co_await Seconds(m_BringInActionStartDelay);
    if (m_InBringAction == enum_InBring_Actions::None)
        co_return;
    // The upward lift starts from a fixed height whatever the rest is, while the downward one
    // starts from the rest.
    const float from = m_InBringAction == enum_InBring_Actions::Up ? UpLiftStartY : m_SaveLocalPos.y;
    Play(&Self::MoveActionInBring, from, LiftedY(), 0.5f, Ease::OutElastic);
    Play(&Self::ScaleActionInBring, 1, LiftScale, 0.5f, Ease::InOutQuart);
}

void UI_MyPanelManager::DismissInAction()
{
    if (m_InBringAction == enum_InBring_Actions::None)
        return;
    // Starts from the end values of the lift, not from where the node is at the moment.
    Play(&Self::MoveActionInBring, LiftedY(), m_SaveLocalPos.y, Quick, Ease::InOutQuart);
    Play(&Self::ScaleActionInBring, LiftScale, 1, Quick, Ease::InOutQuart);
}

void UI_MyPanelManager::ScaleEnd()
{
    GetNode().scale = {1, 1, 1};
    Log::Info("ScaleEnd 2");
}

void UI_MyPanelManager::changeAlpha(float value)
{
    // The clamped value is kept even when the node is not a panel, so Alpha() follows the fade
    // while the node's own alpha stays untouched.
    m_alpha = std::clamp(value, 0.f, 1.f);
    if (m_UIPanel)
        GetNode().alpha = m_alpha;
}

void UI_MyPanelManager::MoveAction(float value)
{
    if (const Entrance& entrance = EntranceOf(m_CurAction); entrance.Moves())
        GetNode().position.*entrance.Axis() = value;
    // Recorded even when the entrance does not move, as the position may have been changed by
    // other means.
    m_CurLocalPos = GetNode().position;
}

void UI_MyPanelManager::ScaleAction(float value)
{
    Node& node = GetNode();
    const Entrance& entrance = EntranceOf(m_CurAction);
    // The value multiplies the saved scale, so a node at 0.8 is drawn at 0.4 for 0.5. A scaling
    // blink needs both axes even after an entrance that only fades or slides, hence the first
    // test.
    if (m_BlickScaleExplo || (entrance.Scales() && entrance.x))
        node.scale.x = m_StartLocalScale.x * value;
    if (m_BlickScaleExplo || (entrance.Scales() && entrance.y))
        node.scale.y = m_StartLocalScale.y * value;
    // The node flies from the root to its rest as it grows, halfway at 0.5. Above 0.999 it sits
    // exactly on the rest, which also keeps it there while it is larger than full size, as at the
    // 1.5 of a shrink.
    if (m_TransformRoot)
        node.SetWorldPosition(
            value > 0.999f ? m_TransformRootStartPos
                           : Lerp(m_TransformRoot->WorldPosition(), m_TransformRootStartPos, std::max(value, 0.f)));
}

void UI_MyPanelManager::MoveActionInBring(float value)
{
    if (m_InBringAction != enum_InBring_Actions::None)
        GetNode().position.y = value;
    m_CurLocalPos = GetNode().position;
}

void UI_MyPanelManager::ScaleActionInBring(float value)
{
    // Only x and y follow the lift, and z keeps its value.
    Vec3& scale = GetNode().scale;
    if (m_InBringAction != enum_InBring_Actions::None)
        scale = {m_StartLocalScale.x * value, m_StartLocalScale.y * value, scale.z};
}
