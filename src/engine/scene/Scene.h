#pragma once

#include "engine/scene/Component.h"

#include <typeinfo>

// The one scene, and the road of its frame.
class Scene
{
public:
    // A scene file's name and text.
    struct File
    {
        std::string name, text;
    };

    // Builds every scene file of the assets and wakes the result. A fault throws, naming file and line.
    static void Load();
    static void Load(std::vector<File> files);
    // Destroys everything and resets the clocks.
    static void Clear();
    static Node& Root();
    // The first component of a class, or of a class derived from it, as it would be had everything been built at
    // load: a window waiting to be built that would hold it first is built. Unless `whole` is false, so is a window
    // that is it, for callers that only keep it or ask whether there is one.
    static Component* Find(std::string_view className, bool whole = true);
    template <class T>
    static T* Find()
    {
        T* found = Root().GetInChildren<T>();
        while (BuildMaking(typeid(T), found))
            found = Root().GetInChildren<T>();
        Ready(found);
        return found;
    }
    // What the tree holds now, building nothing.
    static Component* FindBuilt(std::string_view className);
    static bool HasTemplate(std::string_view name);
    // A window marked `lazy` in its scene file is its own node and components until something needs more: then what
    // is below it is built, bound and woken, and what is live starts at once, as if it had been there since the load.
    // Asleep, its components get no hooks; their fields that bind below stay empty.
    static void Ready(Component* component)
    {
        if (component && !component->m_awake)
            Complete(component->GetNode());
    }
    static void Complete(Node& node);
    // Builds the first waiting node that would make a component of the type ahead of `found` in tree order; false if
    // there is none.
    static bool BuildMaking(const std::type_info& type, const Component* found);
    // The nodes still waiting to be built.
    static std::vector<Node*> Waiting();
    // Whether the component is one of a node that waits to be built.
    static bool Waits(const Component& component);
    // For tests that compare the two ways: the next loads build every object at once.
    static void BuildAllAtLoad(bool all);

    // One frame: starts, input, steps, tasks, tweens, late steps, end-of-frame tasks, destruction.
    static void Step(float unscaledSeconds = 1.f / Time::StepsPerSecond);
    static void Pause(bool paused);
    // Asks the application to close: it gives the pause notice and waits for whatever delays the quit.
    static void Quit();
    static bool QuitRequested();
    static bool QuitDelayed();

    struct Counts
    {
        size_t objects, tweens, tasks;
    };
    static Counts Count();

private:
    friend class Node;
    friend class Component;
    friend class SceneBuilder;

    static void Wake(Node& node, bool startLive = false);
    static void RefreshLive(Component& component);
    static void RunSteps(bool late);
};

// A handle to a component that may wait in a window not yet built: reaching through it builds that window first, so
// that the caller finds it whole. The untyped handle (`RefBase`) gives it as it is, for callers that only keep it or
// ask whether it is open. Scene files fill it as they fill a Ref.
template <class T>
class BuiltRef : public Ref<T>
{
public:
    using Ref<T>::Ref;

    T* Get() const
    {
        T* object = Ref<T>::Get();
        Scene::Ready(object);
        return object;
    }
    T* operator->() const
    {
        T* object = Ref<T>::operator->();
        Scene::Ready(object);
        return object;
    }
    T& operator*() const { return *operator->(); }
};

// Runs the action; if it throws, logs that under the owner's name.
void Guarded(const Component* owner, const std::function<void()>& action);
