/*
 * Keeps all tweens in one list that StepAll advances. The makers fill in closures that read the
 * start value and write the current one, and the setters that follow adjust the timing before the
 * first step. StepAll adds the frame's time and calls Step once the delay is over; Step eases the
 * time, applies it, and at the end of a leg either begins another or completes. Ended tweens are
 * marked and erased after the walk, so references to them hold until then.
 */
#include "engine/scene/Tween.h"

#include "engine/scene/Scene.h"

#include <algorithm>
#include <numbers>

namespace
{
std::vector<std::unique_ptr<Tween>> g_tweens;

float OutBounce(float t)
{
    constexpr float ends[] = {1, 2, 2.5f}, middles[] = {0, 1.5f, 2.25f, 2.625f},
                    floors[] = {0, 0.75f, 0.9375f, 0.984375f};
    // Picks the parabola that t falls in and measures t from its middle. At t = 0.5, 1.375 lies
    // below the second end, so hop is 1, t becomes about -0.045 and the result is 0.0156 + 0.75 =
    // 0.7656.
    const auto hop = std::ranges::upper_bound(ends, t * 2.75f) - ends;
    t -= middles[hop] / 2.75f;
    return 7.5625f * t * t + floors[hop];
}

// Every family is one curve that eases in; easing out and both ways are its reflections.
float EasedIn(Ease family, float t)
{
    constexpr float pi = std::numbers::pi_v<float>;
    switch (family)
    {
    case Ease::InSine: return 1 - std::cos(t * pi / 2);
    case Ease::InQuad: return t * t;
    case Ease::InCubic: return t * t * t;
    case Ease::InQuart: return t * t * t * t;
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::InExpo: return std::exp2(10 * t - 10);
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    // Goes below 0 on the way, to about -0.088 at t = 0.5, so the setters can get values outside
    // the range between start and target.
    case Ease::InBack: return t * t * (2.70158f * t - 1.70158f);
    case Ease::InElastic: return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * 2 * pi / 3);
    default: return 1 - OutBounce(1 - t);
    }
}
}

float Eased(Ease ease, float t)
{
    // The ends are settled here because some curves miss them: InExpo gives 2^-10 rather than 0 at
    // t = 0.
    if (ease == Ease::Linear || t <= 0 || t >= 1)
        return std::clamp(t, 0.f, 1.f);
    // Relies on the order of the enum: after Linear, each family takes three values in a row, for
    // in, out and both. Value 6 gives way 2 and family 4. For both ways with InQuad, t = 0.25
    // gives 0.125 and t = 0.75 gives 0.875.
    const int way = (int(ease) - 1) % 3;
    const Ease family = Ease(int(ease) - way);
    if (way == 2)
        return t < 0.5f ? EasedIn(family, 2 * t) / 2 : 1 - EasedIn(family, 2 - 2 * t) / 2;
    return way == 0 ? EasedIn(family, t) : 1 - EasedIn(family, 1 - t);
}

Tween& Tween::Make(Node* owner, float seconds)
{
    Tween& tween = *g_tweens.emplace_back(new Tween);
    tween.m_owner = owner;
    // Tells a tween that never had an owner from one whose owner is gone; the first goes on, the
    // second is dropped by StepAll.
    tween.m_owned = owner;
    tween.m_seconds = seconds;
    tween.m_madeInFrame = Time::Frame();
    return tween;
}

Tween& Tween::Between(Node& node, float seconds, std::function<Vec3()> get, Vec3 to, std::function<void(Vec3)> set)
{
    Tween& tween = Make(&node, seconds);
    // The start is read at the first step, after the delay, so a delayed tween sets out from where
    // the node is by then. Capturing the tween by reference works because the list holds it by
    // pointer.
    tween.m_begin = [&tween, get = std::move(get)] { tween.m_from = get(); };
    // At 1 the target itself is set, free of the rounding of Lerp.
    tween.m_apply = [&tween, to, set = std::move(set)](float t) { set(t == 1 ? to : Lerp(tween.m_from, to, t)); };
    return tween;
}

Tween& Tween::Move(Node& node, Vec3 to, float seconds)
{
    return Between(
        node, seconds, [&] { return node.position; }, to, [&](Vec3 v) { node.position = v; });
}

Tween& Tween::MoveX(Node& node, float to, float seconds)
{
    // Writes x alone, so a MoveX and a MoveY can run on one node together.
    return Between(
        node, seconds, [&] { return node.position; }, {to, 0}, [&](Vec3 v) { node.position.x = v.x; });
}

Tween& Tween::MoveY(Node& node, float to, float seconds)
{
    return Between(
        node, seconds, [&] { return node.position; }, {0, to}, [&](Vec3 v) { node.position.y = v.y; });
}

Tween& Tween::MoveWorld(Node& node, Vec3 to, float seconds)
{
    return Between(
        node, seconds, [&] { return node.WorldPosition(); }, to, [&](Vec3 v) { node.SetWorldPosition(v); });
}

Tween& Tween::Scale(Node& node, Vec3 to, float seconds)
{
    return Between(
        node, seconds, [&] { return node.scale; }, to, [&](Vec3 v) { node.scale = v; });
}

Tween& Tween::RotateTo(Node& node, float degrees, float seconds)
{
    return Between(
        node, seconds,
        [&] {
            return Vec3{node.rotation, 0};
        },
        {degrees, 0}, [&](Vec3 v) { node.rotation = v.x; });
}

Tween& Tween::RotateBy(Node& node, float degrees, float seconds)
{
    // RotateTo is used for its reading of the start angle; its target of 0 goes with the replaced
    // closure. From 30 degrees, a turn by 90 stands at 75 when the eased time is 0.5.
    Tween& tween = RotateTo(node, 0, seconds);
    tween.m_apply = [&tween, &node, degrees](float t) { node.rotation = tween.m_from.x + degrees * t; };
    return tween;
}

Tween& Tween::Alpha(Node& node, float to, float seconds)
{
    return Between(
        node, seconds,
        [&] {
            return Vec3{node.alpha, 0};
        },
        {to, 0}, [&](Vec3 v) { node.alpha = v.x; });
}

Tween& Tween::Value(Node& owner, float from, float to, float seconds, std::function<void(float)> step)
{
    Tween& tween = Make(&owner, seconds);
    tween.m_apply = [from, to, step = std::move(step)](float t) { step(t == 1 ? to : Lerp(from, to, t)); };
    return tween;
}

Tween& Tween::Call(Node& owner, float seconds, std::function<void()> call)
{
    // With nothing to apply, the tween is a timer: StepAll leaves it alone until the whole time
    // has passed.
    return Make(&owner, seconds).OnComplete(std::move(call));
}

Tween& Tween::Call(float seconds, std::function<void()> call)
{
    return Make(nullptr, seconds).OnComplete(std::move(call));
}

void Tween::Cancel(const Node& owner)
{
    // A cancelled tween does not call its completion, even if it is cancelled from its own step.
    for (const auto& tween : g_tweens)
        tween->m_done |= tween->m_owner.Get() == &owner;
}

bool Tween::Running(const Node& owner)
{
    return std::ranges::any_of(g_tweens,
                               [&](const auto& tween) { return !tween->m_done && tween->m_owner.Get() == &owner; });
}

Tween& Tween::Ease(::Ease ease)
{
    m_ease = ease;
    return *this;
}

Tween& Tween::Delay(float seconds)
{
    m_delay = seconds;
    return *this;
}

Tween& Tween::Unscaled(bool unscaled)
{
    m_unscaled = unscaled;
    return *this;
}

Tween& Tween::Loop(int times)
{
    // Counts legs: 3 plays three times, 0 still plays once, and a negative number never ends.
    m_legsLeft = times;
    return *this;
}

Tween& Tween::PingPong(int times)
{
    m_pingPong = true;
    // There and back are two legs, so 2 round trips make 4.
    return Loop(times < 0 ? -1 : 2 * times);
}

Tween& Tween::OnStep(std::function<void()> step)
{
    m_step = std::move(step);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> complete)
{
    m_complete = std::move(complete);
    return *this;
}

void Tween::Step()
{
    // Thirty float steps fall just short of a second.
    const double running = m_elapsed - m_delay + 1e-5;
    // Emptied as it is called, so later legs keep the first start value.
    if (m_begin)
        std::exchange(m_begin, nullptr)();
    // A length of 0 goes straight to 1 and is never divided by.
    const float t = running >= m_seconds ? 1 : float(running / m_seconds);
    if (m_apply)
        m_apply(Eased(m_ease, m_backwards ? 1 - t : t));
    if (m_step)
        m_step();
    if (t < 1 || m_done)
        return;
    // Carries the overshoot into the next leg: with a delay of 0.5 and a length of 1, 1.52 leaves
    // 0.02. The delay is then waited out again. The clamp drops a slightly negative rest and
    // limits what one long frame carries over.
    m_elapsed = std::clamp(m_elapsed - m_delay - m_seconds, 0.0, double(m_seconds));
    m_backwards ^= m_pingPong;
    m_done = m_legsLeft >= 0 && --m_legsLeft <= 0;
    if (m_done && m_complete)
        m_complete();
}

void Tween::StepAll()
{
    const int64_t frame = Time::Frame();
    const float deltas[] = {Time::Delta(), Time::UnscaledDelta()};
    // Callbacks may add tweens, so the size is read anew each turn; a tween made in this frame is
    // skipped below until the next.
    for (size_t i = 0; i < g_tweens.size(); ++i)
    {
        Tween& tween = *g_tweens[i];
        tween.m_done |= tween.m_owned && (!tween.m_owner || tween.m_owner->Destroyed());
        if (tween.m_done || tween.m_madeInFrame == frame)
            continue;
        tween.m_elapsed += deltas[tween.m_unscaled];
        // One with something to apply or a step callback starts after its delay, while a bare
        // timer waits for delay and length together.
        if (tween.m_elapsed + 1e-5 < tween.m_delay + (tween.m_apply || tween.m_step ? 0 : tween.m_seconds))
            continue;
        const Node* owner = tween.m_owner.Get();
        // Stays true if the step throws, and the tween then ends instead of throwing again each
        // frame.
        bool threw = true;
        Guarded(owner && !owner->Components().empty() ? owner->Components().back().get() : nullptr, [&] {
            tween.Step();
            threw = false;
        });
        tween.m_done |= threw;
    }
    std::erase_if(g_tweens, [](const auto& tween) { return tween->m_done; });
}

void Tween::Clear()
{
    // Drops the tweens without calling their completions.
    g_tweens.clear();
}

size_t Tween::Count()
{
    return g_tweens.size();
}
