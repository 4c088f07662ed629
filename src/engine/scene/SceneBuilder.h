#pragma once

#include "engine/scene/Scene.h"

// Turns the elements of the scene files into nodes and components, and binds them. Nothing that it makes is awake.
class SceneBuilder
{
public:
    static void Load(std::vector<Scene::File> files, Node& root);
    static bool HasTemplate(std::string_view name);
    static Node& Instantiate(std::string_view templateName, Node& parent);
    static Node& Copy(const Node& original, Node& parent);

private:
    class Run;

    static Component& AddAsleep(Node& node, Component* component);
    static void SetSource(Node& node, const SceneRecord* element, std::shared_ptr<const SceneScope> scope);
};
