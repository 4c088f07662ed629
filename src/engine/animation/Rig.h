#pragma once

#include "engine/animation/Definition.h"

#include <array>
#include <cstdint>

// What moves in a bone: x, y, turn, width, height and alpha.
enum Channel
{
    ChannelX,
    ChannelY,
    ChannelTurn,
    ChannelWidth,
    ChannelHeight,
    ChannelAlpha,
    ChannelCount
};
using Channels = std::array<float, ChannelCount>;
using ChannelCurves = std::array<Curve, ChannelCount>;
constexpr Channels RestChannels{0, 0, 0, 1, 1, 1};

void ReadCurves(const Definition& element, ChannelCurves& curves);
Channels Sample(const ChannelCurves& curves, float time, const Channels& rest = RestChannels);

// A joint of a rig, which carries a picture or is a mount for other figures.
struct Bone
{
    std::string name;
    int parent = -1;
    // In the figure's coordinates, y up.
    Vec2 pivot;
    bool mount = false;
    // How a mount is turned and scaled at rest.
    float angle = 0, scale = 1;
    // Shows only where a clip gives it an alpha.
    bool hidden = false;
    // A swing that goes on through every clip: breath, wings, a cape.
    Channels sway{};
    float swaySeconds = 1, swayPhase = 0;
    // A bone posed before it that sways in time with it, and so swings as that one does; -1 for none.
    int swingsWith = -1;
    // Whether its sway moves anything, so that posing need not compare the channels.
    bool sways = false;
};

// A named movement of a rig's bones.
struct Clip
{
    std::string name;
    float seconds = 1;
    bool loop = false;
    // Calms the sways as it plays.
    bool still = false;
    // One for each bone.
    std::vector<ChannelCurves> tracks;
    // For each bone, whether its track has a key at all: one that has none holds the bone at rest.
    std::vector<uint8_t> moves;
    // Normalised times, rising.
    std::vector<std::pair<float, std::string>> events;
};

// A skeleton, with its bones from back to front, and its clips.
struct Rig
{
    void Read(const Definition& element);
    // Fails the element when there is no such bone.
    size_t BoneIndex(std::string_view boneName, const Definition& element) const;
    const Clip* FindClip(std::string_view clipName) const;

    std::string name, place;
    std::vector<Bone> bones;
    // The bones with every parent before its children.
    std::vector<size_t> poseOrder;
    std::vector<Clip> clips;

private:
    void ReadBones(const Definition& element);
    void ReadClip(const Definition& element);
};
