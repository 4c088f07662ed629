/*
 * Maintains the scene's tree of nodes: links between parents and children, activation, search by
 * path, transforms and the attaching of components. A node deletes its children with itself.
 * Whether it is active in the hierarchy is cached on each node and refreshed downwards, while the
 * need for a new layout is marked upwards to the root. Component hooks may run inside these calls
 * and change the tree, so the walks that trigger them go by index.
 */
#include "engine/scene/Node.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneBuilder.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>

namespace
{
// Compares from the last part upwards: for "Shop/List/Item" the node must be Item, its parent List
// and its grandparent Shop. Running out of ancestors first is a mismatch.
bool EndsWithPath(const Node* node, std::string_view path)
{
    for (; node; node = node->Parent())
    {
        // Without a slash, npos + 1 wraps to 0, so the whole remaining text is compared.
        const size_t slash = path.rfind('/');
        if (node->name != path.substr(slash + 1))
            return false;
        if (slash == path.npos)
            return true;
        path = path.substr(0, slash);
    }
    return false;
}

// Lists a parent before its children, and leaves out a destroyed child with all below it. The
// starting node is listed unchecked.
void Collect(Node& node, std::vector<Node*>& nodes)
{
    nodes.push_back(&node);
    for (Node* child : node.Children())
        if (!child->Destroyed())
            Collect(*child, nodes);
}
}

// A scene holds many thousands of nodes; this keeps one within a 288-byte block of the allocator.
static_assert(sizeof(void*) != 8 || sizeof(Node) <= 280, "a node has grown");

Node::Node()
{
    // What the listing's walk and a layout that steps over the node read lies ahead of the style, and the style ahead
    // of what neither reads. Offsets of a class with a virtual table are the compiler's to give, and these are this
    // one's.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    static_assert(sizeof(void*) != 8 ||
                  (offsetof(Node, m_components) < offsetof(Node, measured) &&
                   offsetof(Node, m_sortLayer) + sizeof(int) == offsetof(Node, measured) &&
                   offsetof(Node, measured) + sizeof(measured) == offsetof(Node, style) &&
                   offsetof(Node, style) < offsetof(Node, name) && offsetof(Node, m_parent) < offsetof(Node, name)));
#pragma GCC diagnostic pop
}

// Does not take the node out of its parent's list, so one that is deleted on its own must be
// detached first.
Node::~Node()
{
    for (Node* child : m_children)
        delete child;
}

void Node::SetActive(bool active)
{
    // A destroyed node can no longer be switched either way.
    if (m_activeSelf == active || m_destroyed)
        return;
    m_activeSelf = active;
    Relayout();
    RefreshActive();
}

void Node::Relayout()
{
    for (Node* node = this; node; node = node->m_parent)
        node->relayout = true;
}

// By index, since an enable hook may add components and children.
void Node::RefreshActive()
{
    const bool active = m_activeSelf && (!m_parent || m_parent->m_activeInHierarchy);
    // What lies below depends on this flag alone from above, so if it has not changed the walk can
    // stop here.
    if (active == m_activeInHierarchy)
        return;
    m_activeInHierarchy = active;
    for (size_t i = 0; i < m_components.size(); ++i)
    {
        // Reads the field, not `active`, as a hook may have switched the node again during the
        // loop.
        if (!m_activeInHierarchy)
            m_components[i]->StopTasks();
        Scene::RefreshLive(*m_components[i]);
    }
    for (size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->RefreshActive();
}

void Node::Restart()
{
    // On a node that is already off, the first call does nothing and the second switches it on.
    SetActive(false);
    SetActive(true);
}

void Node::SetSorting(int sortLayer, int order)
{
    m_sorted = true;
    m_sortLayer = sortLayer;
    m_sortOrder = order;
}

// Leaves the node's cached activity as it was; SetParent refreshes it under the new parent.
void Node::Detach()
{
    if (m_parent)
    {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        m_parent->Relayout();
    }
    m_parent = nullptr;
}

void Node::SetParent(Node& parent)
{
    // IsBelow counts the node itself, so this also refuses a node as its own parent. Checked
    // before Detach, so that a refusal leaves the tree untouched.
    if (parent.IsBelow(*this))
        throw std::logic_error(Path() + " cannot go below itself");
    Detach();
    m_parent = &parent;
    // Goes last among the siblings, even when the parent is the same as before. The local position
    // is kept, so the place in the world may change.
    parent.m_children.push_back(this);
    Relayout();
    RefreshActive();
}

bool Node::IsBelow(const Node& ancestor) const
{
    return this == &ancestor || (m_parent && m_parent->IsBelow(ancestor));
}

std::string Node::Path() const
{
    // The root's name appears only in its own path: Item below Shop below the root gives
    // "Shop/Item".
    return m_parent && m_parent->m_parent ? m_parent->Path() + "/" + name : name;
}

Node& Node::CreateChild(std::string childName)
{
    Node& child = *m_children.emplace_back(new Node);
    child.name = std::move(childName);
    child.m_parent = this;
    // Copied directly, since a new node has no components or children for RefreshActive to notify.
    child.m_activeInHierarchy = m_activeInHierarchy;
    Relayout();
    return child;
}

Node& Node::Instantiate(std::string_view templateName)
{
    Node& node = SceneBuilder::Instantiate(templateName, *this);
    // Waking waits until the whole copy is built, because OnAwake may count on every field being
    // bound.
    Scene::Wake(node);
    return node;
}

Node& Node::Instantiate(const Node& original)
{
    Node& node = SceneBuilder::Copy(original, *this);
    Scene::Wake(node);
    return node;
}

void Node::DestroyChildren()
{
    for (size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->Destroy();
}

bool Node::EndsWith(std::string_view path) const
{
    // The first test is a cheap rejection that skips the climb; it is not enough alone, since
    // "BigItem" also ends with "Item".
    return path.ends_with(name) && EndsWithPath(this, path);
}

Node* Node::Find(std::string_view path)
{
    // Depth first, this node included. The path may name ancestors above the node where the search
    // began, and inactive nodes are found too.
    if (EndsWith(path))
        return this;
    for (Node* child : m_children)
        if (Node* found = child->m_destroyed ? nullptr : child->Find(path))
            return found;
    return nullptr;
}

std::vector<Node*> Node::Subtree()
{
    std::vector<Node*> nodes;
    Collect(*this, nodes);
    return nodes;
}

Affine Node::LocalTransform() const
{
    // Mirroring negates the rotation along with the x scale, so that a tilted node becomes its own
    // mirror image: rotation 30 and x scale 2 turn into -30 and -2.
    return Affine::From(placed + position.XY(), mirror ? -rotation : rotation, {mirror ? -scale.x : scale.x, scale.y});
}

Affine Node::WorldTransform() const
{
    return m_parent ? m_parent->WorldTransform() * LocalTransform() : LocalTransform();
}

Vec3 Node::WorldPosition() const
{
    const Affine world = WorldTransform();
    // z is the node's own and is not combined with its parents'.
    return {world.tx, world.ty, position.z};
}

void Node::SetWorldPosition(Vec3 world)
{
    // Undoes LocalTransform, which adds `placed`: without a parent, `placed` (10, 0) and a target
    // of (25, 5) give position (15, 5).
    const Vec2 local = (m_parent ? m_parent->WorldTransform().Inverse() * world.XY() : world.XY()) - placed;
    position = {local.x, local.y, world.z};
}

Component& Node::Attach(Component* component)
{
    // The link to the node is set before OnAwake runs, because GetNode dereferences it.
    m_components.emplace_back(component)->m_node = this;
    m_quiet = m_quietOver = false;
    Relayout();
    Guarded(component, [&] { component->OnAwake(); });
    component->m_awake = true;
    Scene::RefreshLive(*component);
    return *component;
}
