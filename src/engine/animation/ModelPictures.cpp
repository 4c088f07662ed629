/*
 * Composes SVG pictures of models at rest, as whole figures, portraits or single parts, and
 * measures what they cover. The sources registered with Art build a picture from the name they are
 * given. NamePart asks Art for such a part and keeps the result, while Bounds runs the same
 * collage only for its rectangle. A check goes through all models and reports those that fail or
 * show nothing.
 */
#include "engine/animation/Model.h"
#include "engine/core/Checks.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/draw/Art.h"

#include <algorithm>

namespace
{
// Pictures put together into one. It takes the scene's coordinates, with y up, and writes the SVG's.
class Collage
{
public:
    void AddPart(const Model& model, size_t bone, const Affine& place)
    {
        for (const std::string& piece : model.parts[bone].pieces)
        {
            const std::string name = model.palette.Colour(piece);
            const Rect& box = Art::Named(name).ViewBox();
            // The SVG's y runs down, so its box from y 10 with height 30 spans -40 to -10 here.
            Cover(place.Bounds({box.x, -box.y - box.h, box.w, box.h}));
            // Turning y over on both sides of the transform changes the signs of b, c and ty: 0 1
            // -1 0 is written as 0 -1 1 0. The raw string needs its delimiter, as the text itself
            // holds a bracket followed by a quote.
            m_body +=
                Format(R"svg(<g stroke-width="{0}" transform="matrix({1:F4} {2:F4} {3:F4} {4:F4} {5:F2} {6:F2})">)svg",
                       model.outline, place.a, -place.b, -place.c, place.d, place.tx, -place.ty);
            m_body += "<use href=\"#" + name + "\"/></g>";
        }
    }

    // The model at rest, with what it carries; only the named bones when there are any.
    void AddModel(const Model& model, Affine place, const std::vector<std::string>& only = {})
    {
        // Scales multiply on the way down: a figure of scale 2 with a mount of 0.5 shows a carried
        // figure of scale 3 at 3.
        place = place * Affine::From({}, 0, {model.scale, model.scale});
        for (size_t i = 0; i < model.parts.size(); ++i)
        {
            const Bone& bone = model.rig->bones[i];
            const Model::Part& part = model.parts[i];
            if (bone.hidden || (!only.empty() && std::ranges::count(only, bone.name) == 0))
                continue;
            // Only a mount uses its pivot here, as pictures already lie in the figure's
            // coordinates. The choice of bones is not passed on, so what a chosen mount carries
            // appears whole.
            if (!bone.mount)
                AddPart(model, i, place);
            else if (!part.pieces.empty())
                AddModel(Model::Named(part.pieces[0]),
                         place * Affine::From(part.pivot, bone.angle, {bone.scale, bone.scale}));
        }
    }

    const Rect& Bounds() const { return m_bounds; }

    std::string Svg() const
    {
        return Format("<svg viewBox=\"{0:F2} {1:F2} {2:F2} {3:F2}\">{4}</svg>", m_bounds.x, -m_bounds.y - m_bounds.h,
                      m_bounds.w, m_bounds.h, m_body);
    }

private:
    void Cover(const Rect& box)
    {
        // Joining in the empty rectangle would stretch the result to the origin. Boxes from 10 to
        // 15 and from 20 to 25 give 10 with width 15.
        const Rect old = m_bounds.Empty() ? box : m_bounds;
        const float left = std::min(old.x, box.x), bottom = std::min(old.y, box.y);
        m_bounds = {left, bottom, std::max(old.x + old.w, box.x + box.w) - left,
                    std::max(old.y + old.h, box.y + box.h) - bottom};
    }

    std::string m_body;
    Rect m_bounds;
};

std::string StillPicture(std::string_view name, bool portrait)
{
    const Model& model = Model::Named(name);
    Collage collage;
    collage.AddModel(model, Affine::From({}, model.tilt), portrait ? model.face : std::vector<std::string>{});
    return collage.Svg();
}

// "FIGURE/BONE", with the bone by its number.
std::string PartPicture(std::string_view name)
{
    const auto pieces = Split(name, '/');
    const Model& model = Model::Named(pieces[0]);
    int bone = 0;
    ReadValue(pieces.at(1), bone);
    // The cast makes a negative number huge, so one comparison refuses both ends.
    if (size_t(bone) >= model.parts.size())
        throw std::runtime_error("no part \"" + std::string(name) + "\"");
    Collage collage;
    collage.AddPart(model, size_t(bone), {});
    return collage.Svg();
}

[[maybe_unused]] const bool SourcesAdded[] = {
    Art::AddSource("figure", [](std::string_view name) { return StillPicture(name, false); }),
    Art::AddSource("face", [](std::string_view name) { return StillPicture(name, true); }),
    Art::AddSource("part", PartPicture),
};

void CheckModels(Checks::Faults& faults)
{
    for (const auto& [name, model] : Model::All())
    {
        // Inside the loop, so that one model's failure does not keep the others from being
        // checked.
        try
        {
            for (size_t bone = 0; bone < model.parts.size(); ++bone)
                model.PartArt(bone);
            if (model.Bounds().Empty() || Art::Named("face:" + name).ViewBox().Empty())
                faults.push_back(model.place + ": \"" + name + "\" shows nothing");
        }
        catch (const std::exception& error)
        {
            faults.push_back(model.place + ": " + error.what());
        }
    }
}
REGISTER_CHECK(CheckModels);
}

const Art* Model::NamePart(size_t bone) const
{
    const Part& part = parts[bone];
    // A mount's pieces name figures, not pictures, so its art stays null.
    if (!rig->bones[bone].mount)
        part.art = &Art::Named(Format("part:{0}/{1}", name, bone));
    return part.art;
}

const Rect& Model::Bounds() const
{
    // Empty also stands for not yet measured, so a model that shows nothing is measured again at
    // each call.
    if (m_bounds.Empty())
    {
        Collage collage;
        collage.AddModel(*this, {});
        m_bounds = collage.Bounds();
    }
    return m_bounds;
}
