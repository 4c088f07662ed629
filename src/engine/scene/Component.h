#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Task.h"
#include "engine/scene/Time.h"

#include <utility>

class Fingerprint;
class Painter;
struct ComponentType;

// Behaviour on a node. A hook that throws is logged with its component, and the frame goes on.
class Component : public Object
{
public:
    Node& GetNode() const { return *m_node; }
    void SetActive(bool active) { m_node->SetActive(active); }
    bool ActiveSelf() const { return m_node->ActiveSelf(); }
    bool ActiveInHierarchy() const { return m_node->ActiveInHierarchy(); }
    // A disabled component gets no steps and is not drawn, but its node and its methods go on working.
    void SetEnabled(bool enabled);
    bool Enabled() const { return m_enabled; }
    // Null for a class without a COMPONENT line.
    const ComponentType* Type() const;
    std::string Describe() const;

    // Runs the task up to its first wait. It ends when this node is deactivated or destroyed.
    void Start(Task task);
    void StopTasks();

    // Once, when every field is bound, whether the node is active or not. All wake before any is enabled.
    virtual void OnAwake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // Once, before its first step. All that start in a frame do so before any steps.
    virtual void OnStart() {}
    virtual void OnUpdate() { m_steps = false; }
    virtual void OnLateUpdate() { m_lateSteps = false; }
    // The language changed while it was live, at the start of the next frame: texts that code set are to be set again.
    // Captions follow by themselves.
    virtual void OnLanguage() {}
    // The application is minimised or about to close (true), or is back (false).
    virtual void OnPause(bool) {}
    // While true, a closing application keeps stepping, for at most ten seconds.
    virtual bool DelaysQuit() const { return false; }

    // The size of what it draws, given the width on offer.
    virtual Vec2 Measure(float) { return {}; }
    // Its node has its size, and the children are about to be placed.
    virtual void OnLayout() {}
    virtual void Draw(Painter&) { s_drewNothing = true; }
    // Draws over the children of a node that clips them.
    virtual void DrawOver(Painter&) { s_drewNothing = true; }
    // Whether the last Draw or DrawOver was one that its class left as it is here, which a class does for all its
    // objects, so that a listing can pass them by. Asking clears it.
    static bool DrewNothing() { return std::exchange(s_drewNothing, false); }
    // Whether a listing found that this one's class leaves DrawOver (`over`) or Draw as it is here. Kept on the
    // component itself once found, so that passing it by reads no more than the line that its switch is on.
    bool PassedBy(bool over) const { return over ? m_silentOver : m_silent; }
    void PassBy(bool over) { (over ? m_silentOver : m_silent) = true; }
    // A frame lays out and lists again only what changed, and these two tell it what did. LayoutKey adds all that
    // Measure reads; it returns false where OnLayout must run every time, such as when it fills what is below, and then
    // nothing below is kept either. One whose OnLayout moves only what the layout does not read, as a figure's pose
    // does, keys its layout and asks for Layout::RunAfter instead. A component that overrides Measure or OnLayout
    // overrides it too (`KeysWhatItReads`).
    virtual bool LayoutKey(Fingerprint&) { return true; }
    // Adds all that Draw and DrawOver read besides the painter and the node's size, so that the pictures they listed
    // with the same key can be listed again; false, as here, draws every time.
    virtual bool DrawKey(Fingerprint&) { return false; }
    // Throws when a setting names something that does not exist. Runs when it is made from a scene file.
    virtual void Validate() const {}

private:
    friend class Node;
    friend class Scene;
    friend class SceneBuilder;

    Node* m_node = nullptr;
    bool m_enabled = true, m_awake = false, m_live = false, m_started = false;
    // Cleared by the hooks that were not overridden, which takes the component off the frame's list of each.
    bool m_steps = true, m_lateSteps = true;
    // On the list of each; in one byte, so that a component takes no more room for having two, or for the listing's
    // notes beside them.
    bool m_listed : 1 = false, m_lateListed : 1 = false;
    bool m_silent : 1 = false, m_silentOver : 1 = false;
    bool m_hasTasks = false;
    static inline bool s_drewNothing = false;
};

// The class in which a member function is declared, rather than one that only inherits it.
template <class>
struct DeclaredIn;
template <class R, class C, class... A>
struct DeclaredIn<R (C::*)(A...)>
{
    using Type = C;
};
template <class R, class C, class... A>
struct DeclaredIn<R (C::*)(A...) const>
{
    using Type = C;
};

// Whether a class's keys cover what its layout and drawing read: the class that keys its layout is the one that
// measures and lays out, or one below it; and so for drawing, where a class keys it at all. A class that measures or
// draws anew and keeps an inherited key would lay out or list again what no longer holds.
template <class T>
constexpr bool KeysWhatItReads = std::is_base_of_v<typename DeclaredIn<decltype(&T::Measure)>::Type,
                                                   typename DeclaredIn<decltype(&T::LayoutKey)>::Type>&& std::
                                     is_base_of_v<typename DeclaredIn<decltype(&T::OnLayout)>::Type,
                                                  typename DeclaredIn<decltype(&T::LayoutKey)>::Type> &&
                                 (std::is_same_v<typename DeclaredIn<decltype(&T::DrawKey)>::Type, Component> ||
                                  (std::is_base_of_v<typename DeclaredIn<decltype(&T::Draw)>::Type,
                                                     typename DeclaredIn<decltype(&T::DrawKey)>::Type> &&
                                   std::is_base_of_v<typename DeclaredIn<decltype(&T::DrawOver)>::Type,
                                                     typename DeclaredIn<decltype(&T::DrawKey)>::Type>));
