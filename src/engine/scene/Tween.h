#pragma once

#include "engine/scene/Node.h"

#include <functional>

enum class Ease
{
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

float Eased(Ease ease, float t);

// A change over time, or a delayed call: `Tween::MoveX(node, 0, 0.25f).Ease(Ease::OutBack).Unscaled()`.
// It runs whether or not its owner is active, and ends with its owner. It is linear and in scaled time unless told,
// takes its start value when its delay ends, and first steps in the next frame. Don't keep the reference.
class Tween
{
public:
    static Tween& Move(Node& node, Vec3 to, float seconds);
    static Tween& MoveX(Node& node, float to, float seconds);
    static Tween& MoveY(Node& node, float to, float seconds);
    static Tween& MoveWorld(Node& node, Vec3 to, float seconds);
    static Tween& Scale(Node& node, Vec3 to, float seconds);
    static Tween& RotateTo(Node& node, float degrees, float seconds);
    static Tween& RotateBy(Node& node, float degrees, float seconds);
    static Tween& Alpha(Node& node, float to, float seconds);
    static Tween& Value(Node& owner, float from, float to, float seconds, std::function<void(float)> step);
    // Equal delays fire in the order in which they were made.
    static Tween& Call(Node& owner, float seconds, std::function<void()> call);
    static Tween& Call(float seconds, std::function<void()> call);
    // Ends the owner's tweens and delayed calls without completing them.
    static void Cancel(const Node& owner);
    static bool Running(const Node& owner);

    Tween& Ease(::Ease ease);
    // Waited again before every repeat.
    Tween& Delay(float seconds);
    Tween& Unscaled(bool unscaled = true);
    // Plays this many times; -1 is for ever.
    Tween& Loop(int times = -1);
    // There and back this many times; -1 is for ever.
    Tween& PingPong(int times = -1);
    Tween& OnStep(std::function<void()> step);
    Tween& OnComplete(std::function<void()> complete);

private:
    friend class Scene;

    static Tween& Make(Node* owner, float seconds);
    static Tween& Between(Node& node, float seconds, std::function<Vec3()> get, Vec3 to, std::function<void(Vec3)> set);
    static void StepAll();
    static void Clear();
    static size_t Count();
    void Step();

    Ref<Node> m_owner;
    std::function<void()> m_begin, m_step, m_complete;
    std::function<void(float)> m_apply;
    Vec3 m_from;
    ::Ease m_ease = ::Ease::Linear;
    double m_elapsed = 0;
    float m_seconds = 0, m_delay = 0;
    int m_legsLeft = 1;
    int64_t m_madeInFrame = 0;
    bool m_owned = false, m_unscaled = false, m_pingPong = false, m_backwards = false, m_done = false;
};
