#pragma once

#include "engine/draw/Painter.h"
#include "engine/scene/Component.h"

struct Clip;
struct Model;

// A cut-out figure that plays named clips. Its feet stand on its node's origin, and it faces right. Final, so that a
// figure is told by its class alone, as every drawing looks for the one that carries it.
class Figure final : public Component
{
public:
    // A new child of `parent` that shows the named figure, playing "idle". Throws when there is none of that name.
    static Figure& Create(Node& parent, std::string_view name);
    static bool Exists(std::string_view name);

    // Shows another figure, playing "idle", with fresh mounts. The empty name shows nothing.
    void SetFigure(std::string_view name);
    // A name that the rig lacks changes nothing. A clip that does not loop holds its last pose.
    void Play(std::string_view clipName, float normalisedTime = 0);
    bool HasClip(std::string_view clipName) const;
    // The child node that follows a mount of the rig, such as "rweapon"; null when the rig has none. What the figure
    // itself carries there is the mount's first child: disable that child's Figure to hide it.
    Node* Mount(std::string_view name);
    // What it covers at rest, in its node's units.
    Rect Bounds() const;

    std::string figure;
    // The name of the clip; in a scene file, the one it starts with.
    std::string playing = "idle";
    float speed = 1;
    bool unscaled = false;
    // Scales and centres it into its node's box, for panels.
    bool fit = false;
    // Both pass on to the figures on its mounts.
    Color tint;
    float flash = 0;
    // Gets the clip's events ("AttackEvent", "AttackEndEvent"), whether or not anything is drawn.
    std::function<void(std::string_view)> onEvent;

    void OnAwake() override;
    void OnUpdate() override;
    // Poses itself and its mounts, unless nothing that the pose reads changed since the last time.
    void OnLayout() override;
    // The pose moves only its mounts, which the layout does not read, so it is keyed like any other node and poses at
    // the end of every layout run that reaches it.
    bool LayoutKey(Fingerprint&) override;
    void Draw(Painter& painter) override;
    void Validate() const override;

private:
    class MountLayer;

    struct PosedBone
    {
        Affine place;
        float alpha = 1;
        // How far along its sway it is.
        float swing = 0;
    };

    void CreateMounts();
    Affine Placement() const;
    // Draws the bones from `first` up to the next mount.
    void DrawLayer(Painter painter, size_t first) const;

    const Model* m_model = nullptr;
    const Clip* m_clip = nullptr;
    // The clip before this one, which fades out from where it was left.
    const Clip* m_former = nullptr;
    // Normalised times.
    float m_time = 0, m_formerTime = 0;
    // Seconds since the clip began, and on the clock of the sways.
    float m_played = 0;
    double m_age = 0;
    size_t m_nextEvent = 0;
    // Counts the calls of Play, so that an event that starts a clip ends the walk over the old one's events.
    unsigned m_plays = 0;
    // One for each bone; empty for those that are no mounts.
    std::vector<Ref<Node>> m_mounts;
    // The mounts and the layers between them.
    std::vector<Ref<Node>> m_children;
    std::vector<PosedBone> m_pose;
    // Where each bone lies from its parent at rest.
    std::vector<Affine> m_still;
    // All that the last pose was made from, compared by their bits, as 0 and -0 may pose apart.
    struct PoseInputs
    {
        const Clip* clip = nullptr;
        const Clip* former = nullptr;
        double age = 0;
        float time = 0, formerTime = 0, played = 0;
        unsigned plays = 0;
        Vec2 box;
        unsigned fit = 0, unused = 0;
    } m_posed;
    // The scale that each bone's picture is rasterised at, which follows how it is drawn.
    mutable std::vector<HeldScale> m_held;
    // How the figure's own node was last drawn, for the layers between its mounts.
    Affine m_drawTransform;
    float m_drawAlpha = 1;
    Paint m_paint;
};
