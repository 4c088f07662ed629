#pragma once

#include "engine/animation/Rig.h"

class Art;

// What a named figure is made of: a rig, pictures for its bones, and a palette.
struct Model
{
    // What one bone shows.
    struct Part
    {
        // Pictures from back to front, which are drawn as one; on a mount, the figure that is carried there.
        std::vector<std::string> pieces;
        Vec2 pivot;
        mutable const Art* art = nullptr;
    };

    // Null when there is none of that name.
    static const Model* Find(std::string_view name);
    // Throws when there is none of that name.
    static const Model& Named(std::string_view name);
    static const ByName<Model>& All();

    // Null for a mount or a bare bone.
    const Art* PartArt(size_t bone) const
    {
        const Part& part = parts[bone];
        return part.art || part.pieces.empty() ? part.art : NamePart(bone);
    }
    // What it covers at rest, with what it carries.
    const Rect& Bounds() const;

    std::string name, place;
    const Rig* rig = nullptr;
    // One for each bone.
    std::vector<Part> parts;
    Palette palette;
    float scale = 1;
    // The width of the strokes that its pictures leave open.
    float outline = 3;
    // How far its still picture is turned, so that a long thing fills a square.
    float tilt = 0;
    // The bones that make its portrait; all of them when there are none.
    std::vector<std::string> face;

private:
    const Art* NamePart(size_t bone) const;

    mutable Rect m_bounds;
};

// The rigs and models of a set of definitions. A fault throws, naming file and line.
struct ModelLibrary
{
    explicit ModelLibrary(const std::vector<Definition>& definitions);

    ByName<Rig> rigs;
    ByName<Model> models;

private:
    void ReadModel(Model& model, const Definition& element) const;
    void ReadVariants(const Definition& element);
};
