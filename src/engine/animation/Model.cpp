/*
 * Turns a list of definitions into rigs and named models, and looks models up by name. A figure
 * and a variant share ReadModel: the first fills the model that Define hands out, the second a
 * copy of an earlier one. All builds a single library at its first call, and Find and Named search
 * it. Models point at the library's own rigs, so the library must outlive them.
 */
#include "engine/animation/Model.h"

#include "engine/core/Strings.h"

#include <algorithm>
#include <stdexcept>

ModelLibrary::ModelLibrary(const std::vector<Definition>& definitions)
{
    // Rigs come first, so that a figure may use one of any file.
    for (const Definition& element : definitions)
        if (element.tag == "Rig")
            Define(rigs, element).Read(element);
    // Taken in the order of the list, as variants need their bases to be there already.
    for (const Definition& element : definitions)
    {
        if (element.tag == "Figure")
            ReadModel(Define(models, element), element);
        else if (element.tag == "Variants")
            ReadVariants(element);
        element.ExpectAllRead();
    }
}

void ModelLibrary::ReadModel(Model& model, const Definition& element) const
{
    if (const auto rig = rigs.find(element.Text("rig")); rig != rigs.end())
    {
        // Parts are numbered like bones, so a model that has a rig may only change to one with the
        // same names in the same order. It keeps its parts then, and with them the base's pivots.
        if (!model.rig)
            for (const Bone& bone : rig->second.bones)
                model.parts.push_back({.pieces = {}, .pivot = bone.pivot});
        else if (!std::ranges::equal(model.rig->bones, rig->second.bones, {}, &Bone::name, &Bone::name))
            element.Fail("can only change to a rig with the bones of its base");
        model.rig = &rig->second;
    }
    else if (!model.rig || !element.Text("rig").empty())
        element.Fail("needs either a known rig or a base");

    model.palette.Add(element.Text("palette"));
    element.Read("scale", model.scale);
    element.Read("outline", model.outline);
    element.Read("tilt", model.tilt);
    element.Read("face", model.face);
    for (size_t i = 0; i < model.parts.size(); ++i)
    {
        const std::string& bone = model.rig->bones[i].name;
        Model::Part& part = model.parts[i];
        element.Read(bone + ".pivot", part.pivot);
        const std::string text = element.Text(bone);
        // A bone left out keeps what the base shows; "none" alone empties it.
        if (text.empty())
            continue;
        // A "+" stands for what the base has there.
        const std::vector<std::string> inherited = std::move(part.pieces);
        part.pieces.clear();
        // With "arm" in the base, "+ glove" gives arm, glove, and "glove +" puts the glove behind
        // the arm.
        for (std::string_view piece : Words(text))
        {
            if (piece == "+")
                part.pieces.insert(part.pieces.end(), inherited.begin(), inherited.end());
            else if (piece != "none")
                part.pieces.emplace_back(piece);
        }
    }
}

void ModelLibrary::ReadVariants(const Definition& element)
{
    const std::string bases = element.Text("of");
    for (std::string_view base : Words(bases))
    {
        if (!models.contains(base))
            element.Fail("no earlier \"" + std::string(base) + "\" to build on");
        for (const Definition& variant : element.children)
        {
            // A copy, so the base stays as it was. Base "orc" and variant "red" make "orc_red",
            // which later variants can build on.
            Model model = models.find(base)->second;
            model.name += "_" + variant.Text("name");
            model.place = variant.place;
            ReadModel(model, variant);
            if (!models.emplace(model.name, model).second)
                variant.Fail("needs a name of its own");
        }
    }
}

const ByName<Model>& Model::All()
{
    // If loading throws, the static stays unbuilt and the next call tries again.
    static const ModelLibrary library(Definition::LoadAll(".figures.xml"));
    return library.models;
}

const Model* Model::Find(std::string_view name)
{
    const auto found = All().find(name);
    return found == All().end() ? nullptr : &found->second;
}

const Model& Model::Named(std::string_view name)
{
    if (const Model* model = Find(name))
        return *model;
    throw std::runtime_error("no figure \"" + std::string(name) + "\"");
}
