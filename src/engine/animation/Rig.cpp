/*
 * Fills a rig from its definition and samples its curves. Read takes the bones first, as clips and
 * sways refer to them by index, and ends by working out what posing needs: which tracks have keys
 * and which bones sway together. Bones and clips are found by name or added, so reading into a rig
 * that already has some changes those and appends the rest.
 */
#include "engine/animation/Rig.h"

#include "engine/core/Strings.h"

#include <algorithm>

namespace
{
// In the order of Channel, which indexes it; a name too few would still compile and leave an empty
// one at the end.
constexpr std::array<std::string_view, ChannelCount> ChannelNames{"x", "y", "turn", "width", "height", "alpha"};

// The reference goes stale once a later addition makes the list grow, so finish with it before the
// next call.
template <class T>
T& FindOrAdd(std::vector<T>& list, const std::string& name)
{
    const auto found = std::ranges::find(list, name, &T::name);
    T& entry = found == list.end() ? list.emplace_back() : *found;
    entry.name = name;
    return entry;
}
}

void ReadCurves(const Definition& element, ChannelCurves& curves)
{
    // Sets both sides at once. Width and height are read afterwards, so a curve of their own wins.
    element.Read("scale", curves[ChannelWidth]);
    element.Read("scale", curves[ChannelHeight]);
    for (size_t channel = 0; channel < ChannelCount; ++channel)
        element.Read(ChannelNames[channel], curves[channel]);
}

Channels Sample(const ChannelCurves& curves, float time, const Channels& rest)
{
    Channels values;
    for (size_t channel = 0; channel < ChannelCount; ++channel)
        values[channel] = curves[channel].At(time, rest[channel]);
    return values;
}

void Rig::Read(const Definition& element)
{
    ReadBones(element);
    for (const Definition& child : element.children)
    {
        if (child.tag == "Clip")
            ReadClip(child);
        else if (child.tag == "Sway")
        {
            Bone& bone = bones[BoneIndex(child.Text("bone"), child)];
            for (size_t channel = 0; channel < ChannelCount; ++channel)
                child.Read(ChannelNames[channel], bone.sway[channel]);
            child.Read("seconds", bone.swaySeconds);
            child.Read("phase", bone.swayPhase);
            // Put this way round, the test refuses NaN as well as zero and less.
            if (!(bone.swaySeconds > 0))
                child.Fail("must take some time");
        }
    }
    // Goes through all clips, not just those read now, as one that was there before may have fewer
    // tracks than there are bones.
    for (Clip& clip : clips)
    {
        clip.tracks.resize(bones.size());
        clip.moves.clear();
        for (const ChannelCurves& track : clip.tracks)
            clip.moves.push_back(std::ranges::any_of(track, &Curve::HasKeys));
    }
    for (size_t at = 0; at < poseOrder.size(); ++at)
    {
        Bone& bone = bones[poseOrder[at]];
        bone.sways = bone.sway != Channels{};
        bone.swingsWith = -1;
        // Finds the earliest match in pose order, whose own entry is therefore -1: of three bones
        // in time, the second and third both name the first. The number is an index into bones,
        // not a place in poseOrder.
        for (size_t before = 0; before < at && bone.sway != Channels{} && bone.swingsWith < 0; ++before)
            if (const Bone& other = bones[poseOrder[before]];
                other.sway != Channels{} && other.swaySeconds == bone.swaySeconds && other.swayPhase == bone.swayPhase)
                bone.swingsWith = int(poseOrder[before]);
    }
}

void Rig::ReadBones(const Definition& element)
{
    std::vector<const Definition*> listed;
    for (const Definition& child : element.children)
    {
        if (child.tag != "Bone" && child.tag != "Mount")
            continue;
        Bone& bone = FindOrAdd(bones, child.Text("name"));
        bone.mount = child.tag == "Mount";
        child.Read("pivot", bone.pivot);
        child.Read("angle", bone.angle);
        child.Read("scale", bone.scale);
        child.Read("hidden", bone.hidden);
        listed.push_back(&child);
    }
    // A parent may be drawn after its child, so it is looked up once all are known.
    for (const Definition* child : listed)
        if (const std::string parent = child->Text("parent"); !parent.empty())
            bones[BoneIndex(child->Text("name"), *child)].parent = int(BoneIndex(parent, *child));

    poseOrder.clear();
    const auto ordered = [&](size_t bone) { return std::ranges::count(poseOrder, bone) > 0; };
    // Each pass places at least one bone unless only a loop of parents and what hangs from it is
    // left, so as many passes as bones are enough. With 0 hanging from 2, 2 from 1 and 1 from
    // nothing, the first pass gives 1, 2 and the second 0.
    for (size_t pass = 0; pass < bones.size(); ++pass)
        for (size_t i = 0; i < bones.size(); ++i)
            if (!ordered(i) && (bones[i].parent < 0 || ordered(size_t(bones[i].parent))))
                poseOrder.push_back(i);
    if (poseOrder.size() != bones.size())
        element.Fail("has a bone that hangs from itself");
}

void Rig::ReadClip(const Definition& element)
{
    Clip& clip = FindOrAdd(clips, element.Text("name"));
    element.Read("seconds", clip.seconds);
    element.Read("loop", clip.loop);
    element.Read("still", clip.still);
    if (!(clip.seconds > 0))
        element.Fail("must take some time");
    // Must come before the moves, which write to their bones' tracks by index.
    clip.tracks.resize(bones.size());
    for (const Definition& child : element.children)
    {
        if (child.tag == "Move")
            ReadCurves(child, clip.tracks[BoneIndex(child.Text("bone"), child)]);
        else if (child.tag == "Event")
        {
            float at = 0;
            child.Read("at", at);
            if (at < 0 || at > 1)
                child.Fail("lies outside its clip");
            clip.events.emplace_back(at, child.Text("name"));
        }
    }
    // Events at the same time end up in the order of their names, not of the file.
    std::ranges::sort(clip.events);
}

size_t Rig::BoneIndex(std::string_view boneName, const Definition& element) const
{
    const auto found = std::ranges::find(bones, boneName, &Bone::name);
    if (found == bones.end())
        element.Fail("no bone \"" + std::string(boneName) + "\" in rig \"" + name + "\"");
    return size_t(found - bones.begin());
}

// The pointer leads into the list of clips, so it holds only while none is added.
const Clip* Rig::FindClip(std::string_view clipName) const
{
    const auto found = std::ranges::find(clips, clipName, &Clip::name);
    return found == clips.end() ? nullptr : &*found;
}
