#include "engine/scene/Scene.h"

#include "engine/core/Assets.h"
#include "engine/core/Language.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SideBySide.h"
#include "engine/core/Spent.h"
#include "engine/core/Strings.h"
#include "engine/scene/Binding.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/TaskRunner.h"
#include "engine/scene/Tween.h"
#include "engine/widgets/Input.h"

#include <algorithm>
#include <typeinfo>

namespace
{
struct State
{
    Node* root = nullptr;
    // The live components whose OnUpdate and whose OnLateUpdate are still to be called, each in the order they came
    // to life: most have only one of the two.
    std::vector<Ref<Component>> starting, stepping, lateStepping;
    std::vector<Ref<Node>> destroyed;
    std::unordered_map<std::string, Ref<Component>> found;
    float delta = 0, unscaledDelta = 0, scale = 1;
    double now = 0, unscaledNow = 0;
    int64_t frame = 0;
    // The language that the live components last drew their texts in.
    int language = Language::Index();
    bool quit = false;
    // While the load wakes the scene, nothing has started yet.
    bool loading = false;
    // For each window that waits to be built, the cosmetic draws that the load's wake passed over for it.
    std::vector<std::pair<Ref<Node>, Rng>> heldDraws;
} g;

std::vector<Ref<Component>> ComponentsBelow(Node& root)
{
    std::vector<Ref<Component>> components;
    for (Node* node : root.Subtree())
        for (const auto& component : node->Components())
            components.emplace_back(component.get());
    return components;
}

// A turn of the walk that tells the live components of a new language: a component of the shown part of the tree, or
// a hidden subtree, which most of the scene is (every closed window and its rows).
struct LanguageTurn
{
    Ref<Component> component;
    Ref<Node> hidden;
};

// Only a component on a shown node can be live, so the walk lists the components of the shown part of the tree, in
// the order in which the whole tree's would be listed, and leaves each hidden subtree as a single turn: reading every
// component of the scene, most of it out of the caches, took longer than all of the hooks.
void ListLanguageTurns(Node& node, std::vector<LanguageTurn>& turns)
{
    for (const auto& component : node.Components())
        turns.push_back({component.get(), nullptr});
    for (Node* child : node.Children())
        if (child->Destroyed())
            continue;
        else if (child->ActiveInHierarchy())
            ListLanguageTurns(*child, turns);
        else
            turns.push_back({nullptr, child});
}

void Report(const Component* owner, const std::exception& error)
{
    Log::Error((owner ? owner->Describe() : "a delayed call") + ": " + error.what());
}

void RunHook(Component& component, void (Component::*hook)())
{
    try
    {
        (component.*hook)();
    }
    catch (const std::exception& error)
    {
        Report(&component, error);
    }
}
}

void Guarded(const Component* owner, const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const std::exception& error)
    {
        Report(owner, error);
    }
}

float Time::Delta()
{
    return g.delta;
}

float Time::UnscaledDelta()
{
    return g.unscaledDelta;
}

double Time::Now()
{
    return g.now;
}

double Time::UnscaledNow()
{
    return g.unscaledNow;
}

int64_t Time::Frame()
{
    return g.frame;
}

float Time::Scale()
{
    return g.scale;
}

void Time::SetScale(float scale)
{
    g.scale = scale;
}

void Component::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    Scene::RefreshLive(*this);
}

const ComponentType* Component::Type() const
{
    return ComponentType::Of(*this);
}

std::string Component::Describe() const
{
    return std::string(Type() ? Type()->name : typeid(*this).name()) + " at " + m_node->Path();
}

void Component::Start(Task task)
{
    m_hasTasks = true;
    TaskRunner::Start(*this, std::move(task));
}

void Component::StopTasks()
{
    if (std::exchange(m_hasTasks, false))
        TaskRunner::Stop(*this);
}

void Node::Destroy()
{
    if (m_destroyed)
        return;
    SetActive(false);
    m_destroyed = true;
    g.destroyed.emplace_back(this);
}

void Scene::Load()
{
    const auto paths = Assets::Files("scenes", ".xml");
    std::vector<File> files(paths.size());
    // Read side by side: a few dozen files, each waiting for the system. The first file that cannot be read is the one
    // named, as when they are read one by one.
    ThrowFirst(SideBySide(paths.size(), 8, [&](size_t i) {
        files[i] = {paths[i].lexically_relative(Assets::Folder()), ReadFile(paths[i])};
    }));
    if (files.empty())
        throw std::runtime_error("no scene files in " + Assets::Folder().string());
    Load(std::move(files));
}

void Scene::Load(std::vector<File> files)
{
    Clear();
    SceneBuilder::Load(std::move(files), Root());
    g.loading = true;
    Wake(Root());
    g.loading = false;
}

void Scene::Clear()
{
    TaskRunner::Clear();
    Tween::Clear();
    Input::Reset();
    delete g.root;
    g = {};
}

Node& Scene::Root()
{
    if (!g.root)
        g.root = new Node;
    return *g.root;
}

Component* Scene::Find(std::string_view className, bool whole)
{
    Component* found = FindBuilt(className);
    while (Node* waiting = SceneBuilder::Making(className, found ? &found->GetNode() : nullptr))
    {
        Complete(*waiting);
        found = FindBuilt(className);
    }
    if (whole)
        Ready(found);
    return found;
}

bool Scene::Waits(const Component& component)
{
    return SceneBuilder::Waits(component.GetNode());
}

bool Scene::BuildMaking(const std::type_info& type, const Component* found)
{
    const ComponentType* known = ComponentType::Of(type);
    Node* waiting = known ? SceneBuilder::Making(known->name, found ? &found->GetNode() : nullptr) : nullptr;
    if (waiting)
        Complete(*waiting);
    return waiting;
}

Component* Scene::FindBuilt(std::string_view className)
{
    if (!ComponentType::Named(className))
        return nullptr;
    const std::string name(className);
    if (Component* known = g.found[name].Get())
        return known;
    // One walk notes the first of every class, so that filling a registry does not walk the tree for each entry.
    g.found.clear();
    std::unordered_map<const std::type_info*, bool> seen;
    for (Node* node : Root().Subtree())
        for (const auto& component : node->Components())
            if (Component& found = *component; !std::exchange(seen[&typeid(found)], true))
                for (const ComponentType* type = found.Type(); type; type = type->Base())
                    g.found.try_emplace(std::string(type->name), &found);
    return g.found[name].Get();
}

bool Scene::HasTemplate(std::string_view name)
{
    return SceneBuilder::HasTemplate(name);
}

void Scene::Wake(Node& node, bool startLive)
{
    // What waits to be built wakes with the rest of itself. Its figures then draw what they would have drawn here,
    // so that the cosmetic draws of everything else come as they would with it built.
    std::vector<Ref<Component>> components;
    std::vector<std::pair<size_t, Ref<Node>>> passed;
    // Sorted, as the whole scene is looked up in it at load.
    std::vector<Node*> waiting = SceneBuilder::WaitingNodes();
    std::ranges::sort(waiting);
    for (Node* below : node.Subtree())
        if (std::ranges::binary_search(waiting, below))
            passed.emplace_back(components.size(), below);
        else
            for (const auto& component : below->Components())
                components.emplace_back(component.get());
    for (size_t i = 0, next = 0; i <= components.size(); ++i)
    {
        for (; next < passed.size() && passed[next].first == i; ++next)
            if (Node* later = passed[next].second.Get(); later && SceneBuilder::Waits(*later))
                g.heldDraws.emplace_back(later, CosmeticRandom.Skip(SceneBuilder::FigureDraws(*later)));
        if (i < components.size())
            RunHook(*components[i], &Component::OnAwake);
    }
    for (const auto& component : components)
    {
        component->m_awake = true;
        RefreshLive(*component);
    }
    if (startLive)
        for (const auto& component : components)
            if (component && component->m_live && !std::exchange(component->m_started, true))
                RunHook(*component, &Component::OnStart);
}

void Scene::Complete(Node& node)
{
    if (!SceneBuilder::Waits(node))
        return;
    const Spent::In building(Spent::Building);
    const auto held = std::ranges::find(g.heldDraws, &node, [](const auto& entry) { return entry.first.Get(); });
    if (held == g.heldDraws.end())
    {
        SceneBuilder::Complete(node);
        return Wake(node, !g.loading);
    }
    Rng draws = held->second;
    g.heldDraws.erase(held);
    struct Drawing
    {
        Rng& kept;
        explicit Drawing(Rng& rng) : kept(rng) { std::swap(CosmeticRandom, kept); }
        ~Drawing() { std::swap(CosmeticRandom, kept); }
    } drawing(draws);
    SceneBuilder::Complete(node);
    Wake(node, !g.loading);
}

std::vector<Node*> Scene::Waiting()
{
    return SceneBuilder::WaitingNodes();
}

void Scene::BuildAllAtLoad(bool all)
{
    SceneBuilder::BuildAllAtLoad(all);
}

void Scene::RefreshLive(Component& component)
{
    const bool live = component.m_awake && component.m_enabled && component.m_node->m_activeInHierarchy;
    if (std::exchange(component.m_live, live) == live)
        return;
    if (!live)
        component.CountRest();
    if (live && !component.m_started)
        g.starting.emplace_back(&component);
    if (live && component.m_steps && !component.m_listed)
    {
        component.m_listed = true;
        g.stepping.emplace_back(&component);
    }
    if (live && component.m_lateSteps && !component.m_lateListed)
    {
        component.m_lateListed = true;
        g.lateStepping.emplace_back(&component);
    }
    RunHook(component, live ? &Component::OnEnable : &Component::OnDisable);
}

void Scene::RunSteps(bool late)
{
    // A step follows the loop's sleep, which leaves the components out of the caches: each is asked for a few steps
    // before its turn, and its node once the component is there, so that they arrive side by side instead of one at
    // a time. The handles' slots lie apart from one another, each an object's, so a slot is asked for further ahead
    // still: reaching a component through a slot that is not there waits for the slot first.
    constexpr size_t Lead = 8;
    const auto ask = [](const void* at) {
        __builtin_prefetch(at);
        __builtin_prefetch(static_cast<const char*>(at) + 64);
    };
    // By index: a hook may bring more to life, which join the list.
    std::vector<Ref<Component>>& stepping = late ? g.lateStepping : g.stepping;
    for (size_t i = 0; i < std::min(2 * Lead, stepping.size()); ++i)
        __builtin_prefetch(stepping[i].SlotAddress());
    for (size_t i = 0; i < stepping.size(); ++i)
    {
        if (i + 2 * Lead < stepping.size())
            __builtin_prefetch(stepping[i + 2 * Lead].SlotAddress());
        if (i + Lead < stepping.size())
            if (const Component* coming = stepping[i + Lead].Get())
                ask(coming);
        if (i + Lead / 2 < stepping.size())
            if (const Component* coming = stepping[i + Lead / 2].Get())
                ask(coming->m_node);
        Component* component = stepping[i].Get();
        if (component && component->m_live && component->m_started &&
            (late ? component->m_lateSteps : component->m_steps))
            RunHook(*component, late ? &Component::OnLateUpdate : &Component::OnUpdate);
    }
}

void Scene::Step(float unscaledSeconds)
{
    ++g.frame;
    g.unscaledDelta = unscaledSeconds;
    // A long gap, as after a pause, is real time that passed but not time that was played.
    g.delta = std::min(unscaledSeconds, 1.f / Time::StepsPerSecond) * g.scale;
    g.now += g.delta;
    g.unscaledNow += g.unscaledDelta;

    for (size_t i = 0; i < g.starting.size(); ++i)
        if (Component* component = g.starting[i].Get();
            component && component->m_live && !std::exchange(component->m_started, true))
            RunHook(*component, &Component::OnStart);
    g.starting.clear();

    if (g.language != Language::Index())
    {
        g.language = Language::Index();
        std::vector<LanguageTurn> turns;
        ListLanguageTurns(Root(), turns);
        for (const LanguageTurn& turn : turns)
            if (Component* component = turn.component.Get(); component && component->m_live)
                RunHook(*component, &Component::OnLanguage);
            // A subtree that a hook before its turn has shown is told too.
            else if (Node* hidden = turn.hidden.Get(); hidden && hidden->ActiveInHierarchy())
                for (const auto& handle : ComponentsBelow(*hidden))
                    if (Component* below = handle.Get(); below && below->m_live)
                        RunHook(*below, &Component::OnLanguage);
    }

    Input::Dispatch();
    RunSteps(false);
    TaskRunner::Step(false);
    Tween::StepAll();
    RunSteps(true);
    TaskRunner::Step(true);

    for (const auto& handle : std::exchange(g.destroyed, {}))
        if (Node* node = handle.Get())
        {
            node->Detach();
            delete node;
        }
    std::erase_if(g.stepping, [](const Ref<Component>& handle) {
        Component* component = handle.Get();
        return !component || !(component->m_listed = component->m_live && component->m_steps);
    });
    std::erase_if(g.lateStepping, [](const Ref<Component>& handle) {
        Component* component = handle.Get();
        return !component || !(component->m_lateListed = component->m_live && component->m_lateSteps);
    });
}

void Scene::Pause(bool paused)
{
    for (const auto& component : ComponentsBelow(Root()))
        if (component->m_live)
            Guarded(component.Get(), [&] { component->OnPause(paused); });
}

void Scene::Quit()
{
    g.quit = true;
}

bool Scene::QuitRequested()
{
    return g.quit;
}

bool Scene::QuitDelayed()
{
    return std::ranges::any_of(ComponentsBelow(Root()), [](const auto& component) { return component->DelaysQuit(); });
}

Scene::Counts Scene::Count()
{
    return {Root().Subtree().size(), Tween::Count(), TaskRunner::Count()};
}
