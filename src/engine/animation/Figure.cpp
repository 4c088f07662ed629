#include "engine/animation/Figure.h"

#include "engine/animation/Model.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/widgets/Layout.h"

#include <algorithm>
#include <cstring>
#include <numbers>
#include <typeinfo>

COMPONENT(Figure, Component, FIELDS(figure, playing, speed, unscaled, fit, tint, flash));

namespace
{
constexpr float BlendSeconds = 0.1f;

// Asks for the lines of a list ahead of its use.
template <class T>
void Ask(const std::vector<T>& items)
{
    constexpr uintptr_t Line = 64;
    const uintptr_t end = reinterpret_cast<uintptr_t>(items.data() + items.size());
    for (uintptr_t line = reinterpret_cast<uintptr_t>(items.data()) & ~(Line - 1); line < end; line += Line)
        __builtin_prefetch(reinterpret_cast<const void*>(line));
}

// Where a bone posed with those channels lies in its parent's coordinates.
[[gnu::always_inline]] inline Affine Local(const Bone& bone, Vec2 pivot, const Channels& now)
{
    return Affine::From(pivot + Vec2{now[ChannelX], now[ChannelY]}, now[ChannelTurn] + bone.angle,
                        Vec2{now[ChannelWidth], now[ChannelHeight]} * bone.scale);
}
}

// Draws the bones that lie in front of a mount, so that a hand closes over what it holds.
class Figure::MountLayer : public Component
{
public:
    void Draw(Painter& painter) override
    {
        if (owner->Enabled())
            owner->DrawLayer(painter, bone);
    }

    Ref<Figure> owner;
    size_t bone = 0;
};

namespace
{
// A figure draws its phase from the cosmetic generator when it is shown, and so does each piece that it carries.
int PhaseDraws(const Model& model)
{
    int draws = 1;
    for (size_t i = 0; i < model.parts.size(); ++i)
        if (model.rig->bones[i].mount && !model.parts[i].pieces.empty())
            draws += PhaseDraws(Model::Named(model.parts[i].pieces[0]));
    return draws;
}

[[maybe_unused]] const bool g_drawsTold = (
    SceneBuilder::figureDraws = [](std::string_view name) { return PhaseDraws(Model::Named(name)); }, true);
}

namespace
{
// The first figure on `node` or a node above it, as GetInParents finds it, without a cast for every component passed.
// The class is told by the address of its type_info, which a final class defined here has only one of: comparing the
// infos themselves compares their names for every other component passed.
const Figure* Carrier(const Node* node)
{
    const std::type_info* const figure = &typeid(Figure);
    for (; node; node = node->Parent())
        for (const auto& component : node->Components())
            if (&typeid(*component) == figure)
                return static_cast<const Figure*>(component.get());
    return nullptr;
}
}

Figure& Figure::Create(Node& parent, std::string_view name)
{
    Model::Named(name);
    Figure& created = parent.CreateChild(std::string(name)).Add<Figure>();
    created.SetFigure(name);
    return created;
}

bool Figure::Exists(std::string_view name)
{
    return Model::Find(name) != nullptr;
}

void Figure::Validate() const
{
    if (!figure.empty() && !Model::Named(figure).rig->FindClip(playing))
        throw std::runtime_error("figure \"" + figure + "\" has no clip \"" + playing + "\"");
}

void Figure::OnAwake()
{
    if (m_model || figure.empty())
        return;
    const std::string first = playing;
    SetFigure(figure);
    Play(first);
}

void Figure::SetFigure(std::string_view name)
{
    m_model = name.empty() ? nullptr : &Model::Named(name);
    figure = m_model ? m_model->name : "";
    for (const Ref<Node>& child : m_children)
        if (child)
            child->Destroy();
    m_children.clear();
    m_mounts.clear();
    m_pose.clear();
    m_held.clear();
    m_still.clear();
    m_clip = nullptr;
    ++m_plays;
    if (!m_model)
        return;
    // A crowd should not breathe in step.
    m_age = CosmeticRandom.Range(0.f, 10.f);
    CreateMounts();
    const auto& bones = m_model->rig->bones;
    m_still.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i)
        m_still[i] = Local(bones[i], m_model->parts[i].pivot, RestChannels);
    Play("idle");
}

void Figure::CreateMounts()
{
    const auto& bones = m_model->rig->bones;
    m_mounts.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i)
    {
        if (!bones[i].mount && (i == 0 || !bones[i - 1].mount))
            continue;
        Node& child = GetNode().CreateChild(bones[i].name);
        m_children.emplace_back(&child);
        if (bones[i].mount)
        {
            m_mounts[i] = &child;
            if (const auto& carried = m_model->parts[i].pieces; !carried.empty())
                Create(child, carried[0]);
        }
        else
        {
            MountLayer& layer = child.Add<MountLayer>();
            layer.owner = this;
            layer.bone = i;
        }
    }
}

Node* Figure::Mount(std::string_view name)
{
    for (const Ref<Node>& mount : m_mounts)
        if (mount && mount->name == name)
            return &*mount;
    return nullptr;
}

Rect Figure::Bounds() const
{
    return m_model ? m_model->Bounds() : Rect{};
}

bool Figure::HasClip(std::string_view clipName) const
{
    return m_model && m_model->rig->FindClip(clipName);
}

void Figure::Play(std::string_view clipName, float normalisedTime)
{
    const Clip* next = m_model ? m_model->rig->FindClip(clipName) : nullptr;
    if (!next)
        return;
    m_former = m_clip;
    m_formerTime = m_time;
    m_clip = next;
    playing = next->name;
    m_time = std::clamp(normalisedTime, 0.f, 1.f);
    m_played = 0;
    m_nextEvent = size_t(std::ranges::count_if(next->events, [&](const auto& event) { return event.first < m_time; }));
    ++m_plays;
}

void Figure::OnUpdate()
{
    if (!m_clip)
        return;
    const float seconds = (unscaled ? Time::UnscaledDelta() : Time::Delta()) * speed;
    m_age += seconds;
    m_played += seconds;
    m_time += seconds / m_clip->seconds;

    const unsigned plays = m_plays;
    while (m_nextEvent < m_clip->events.size() && m_clip->events[m_nextEvent].first <= m_time)
    {
        const std::string& name = m_clip->events[m_nextEvent++].second;
        if (onEvent)
            onEvent(name);
        if (m_plays != plays)
            return;
    }
    if (m_time < 1)
        return;
    m_time = m_clip->loop ? m_time - std::floor(m_time) : 1;
    if (m_clip->loop)
        m_nextEvent = 0;
}

Affine Figure::Placement() const
{
    const Affine own = Affine::From({}, 0, {m_model->scale, m_model->scale});
    if (!fit)
        return own;
    const Rect& bounds = m_model->Bounds();
    const Vec2 box = GetNode().size;
    const float scale = std::min(box.x / bounds.w, box.y / bounds.h);
    return Affine::From(bounds.Centre() * -scale, 0, {scale, scale}) * own;
}

bool Figure::LayoutKey(Fingerprint&)
{
    Layout::RunAfter(*this);
    return true;
}

// Posing waits until the figure is about to be shown, so that a step costs next to nothing.
void Figure::OnLayout()
{
    if (!m_clip)
        return;
    // A figure whose clip and clock stand still, or one that the same run reaches twice, keeps its pose.
    const PoseInputs inputs{.clip = m_clip,
                            .former = m_former,
                            .age = m_age,
                            .time = m_time,
                            .formerTime = m_formerTime,
                            .played = m_played,
                            .plays = m_plays,
                            .box = fit ? GetNode().size : Vec2{},
                            .fit = fit};
    static_assert(sizeof(PoseInputs) == 56, "no gaps between the inputs");
    if (std::memcmp(&inputs, &m_posed, sizeof inputs) == 0 && m_pose.size() == m_model->rig->bones.size())
        return;
    m_posed = inputs;
    // A pose follows the loop's sleep, which leaves the model and the figure's lists out of the caches, and walks the
    // bones one by one: asked for together here, their lines arrive side by side instead of one at a time.
    Ask(m_pose);
    Ask(m_still);
    Ask(m_mounts);
    Ask(m_model->parts);
    Ask(m_clip->moves);
    Ask(m_clip->tracks);
    const Rig& rig = *m_model->rig;
    Ask(rig.poseOrder);
    Ask(rig.bones);
    const Affine placement = Placement();
    const float blend = m_former ? std::min(m_played / BlendSeconds, 1.f) : 1;
    const float liveliness = m_clip->still ? std::max(1 - 2 * m_time, 0.f) : 1;
    m_pose.resize(rig.bones.size());
    m_held.resize(rig.bones.size());
    for (size_t i : rig.poseOrder)
    {
        const Bone& bone = rig.bones[i];
        Channels now = RestChannels;
        now[ChannelAlpha] = bone.hidden ? 0 : 1;
        float swing = 0;
        const Vec2 pivot = m_model->parts[i].pivot;
        Affine local;
        // A bone that the clip leaves at rest and that does not sway, once no clip fades out, lies where it always
        // lies from its parent: the channels would come to the rest's below, bit for bit.
        if (blend == 1 && !m_clip->moves[i] && !bone.sways)
            local = m_still[i];
        else
        {
            const Channels rest = now;
            // Most clips move only a few bones.
            if (m_clip->moves[i])
                now = Sample(m_clip->tracks[i], m_time, rest);
            const Channels former =
                blend < 1 ? (m_former->moves[i] ? Sample(m_former->tracks[i], m_formerTime, rest) : rest) : now;
            // Most bones have no sway, a still one needs no sine, and bones that sway in time share one.
            swing =
                bone.swingsWith >= 0 ? m_pose[size_t(bone.swingsWith)].swing
                : !bone.sways
                    ? 0
                    : liveliness * float(std::sin((m_age / bone.swaySeconds + bone.swayPhase) * 2 * std::numbers::pi));
            for (size_t channel = 0; channel < ChannelCount; ++channel)
                now[channel] = Lerp(former[channel], now[channel], blend) + bone.sway[channel] * swing;
            local = Local(bone, pivot, now);
        }
        const PosedBone parent = bone.parent < 0 ? PosedBone{placement} : m_pose[size_t(bone.parent)];
        const Affine joint = parent.place * local;
        m_pose[i] = {joint * Affine{1, 0, 0, 1, -pivot.x, -pivot.y}, parent.alpha * now[ChannelAlpha], swing};
        if (const Ref<Node>& mount = m_mounts[i]; bone.mount && mount)
        {
            const float width = std::hypot(joint.a, joint.b);
            mount->position = {joint.tx, joint.ty};
            mount->rotation = std::atan2(joint.b, joint.a) * 180 / std::numbers::pi_v<float>;
            mount->scale = {width, width, 1};
            mount->alpha = m_pose[i].alpha;
        }
    }
}

void Figure::Draw(Painter& painter)
{
    m_drawTransform = painter.transform;
    m_drawAlpha = painter.alpha;
    m_paint = {.tint = tint, .flash = flash};
    const Figure* carrier = Carrier(GetNode().Parent());
    while (carrier && !carrier->Enabled())
        carrier = Carrier(carrier->GetNode().Parent());
    if (carrier)
    {
        m_paint.tint = tint * carrier->m_paint.tint;
        m_paint.flash = std::max(flash, carrier->m_paint.flash);
    }
    DrawLayer(painter, 0);
}

void Figure::DrawLayer(Painter painter, size_t first) const
{
    painter.transform = m_drawTransform;
    const int64_t frame = Time::Frame();
    for (size_t i = first; i < m_pose.size() && !m_model->rig->bones[i].mount; ++i)
    {
        painter.alpha = m_drawAlpha * std::min(m_pose[i].alpha, 1.f);
        if (const Art* art = painter.alpha > 0 ? m_model->PartArt(i) : nullptr)
            painter.DrawArt(*art, m_pose[i].place, m_paint, m_held[i], frame);
    }
}
