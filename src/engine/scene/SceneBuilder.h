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
    // A top-level object marked `lazy` is made at load as its own node and components only, and waits: the rest is
    // built, bound and checked by Complete, as the load would have done it.
    static bool Waits(const Node& node);
    // The cosmetic draws that waking what is below a waiting node makes, as its scene file tells them.
    static int FigureDraws(const Node& node);
    // What waking a figure of the name draws from the cosmetic generator; the figures' own code tells.
    static inline int (*figureDraws)(std::string_view figure) = nullptr;
    static std::vector<Node*> WaitingNodes();
    static void Complete(Node& node);
    // The first waiting node whose build would make a component of the class, if it comes before `before` in tree
    // order; null if none.
    static Node* Making(std::string_view className, const Node* before = nullptr);
    // For comparing the two: every object built at load, lazy or not.
    static void BuildAllAtLoad(bool all);

private:
    class Run;

    static Component& AddAsleep(Node& node, Component* component);
    static void SetSource(Node& node, const SceneRecord* element, std::shared_ptr<const SceneScope> scope);
};
