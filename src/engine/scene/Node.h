#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SlimVector.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Component;
class ScrollView;
struct SceneScope;
struct XmlRecord;
// A node of the scene files as it was written.
using SceneRecord = XmlRecord;

enum class Flow : uint8_t
{
    Stack,
    Row,
    Column,
    Grid
};
enum class Align : uint8_t
{
    Inherit,
    Start,
    Centre,
    End,
    Stretch
};

// How a node is sized and how it places its children; docs/scenes.md explains the attributes.
struct LayoutStyle
{
    static constexpr float Auto = -1;

    float width = Auto, height = Auto;
    // A share of the parent's inner size, used when above 0.
    float widthShare = 0, heightShare = 0;
    float minWidth = 0, minHeight = 0;
    float grow = 0;
    float gap = 0;
    // Top, right, bottom, left.
    float pad[4] = {};
    Flow flow = Flow::Stack;
    // Where the children go across and along a row or column.
    Align align = Align::Stretch, justify = Align::Start;
    // Where this node goes in its parent; Start is left and top.
    Align anchorX = Align::Inherit, anchorY = Align::Inherit;
    uint8_t columns = 1;
    // Placed by its anchor alone, and left out of its parent's size.
    bool floating = false;
    bool sortByName = false;
};

// An object of the scene: a named place in the tree that carries components.
class Node final : public Object
{
public:
    ~Node() override;

    // The fields are ordered by who reads them, and so that a node packs without gaps: there are many of them, and
    // every frame walks them. The listing's walk reads the first lines alone, up to the layout's notes, and a layout
    // that steps over a subtree reads no further than those notes; the style follows for the nodes laid out anew, and
    // what only searches, the scene files and the game read comes last.
    // Local. In the interface it is an offset from the place that the layout gives, so (0, 0) is home.
    Vec3 position;
    Vec3 scale{1, 1, 1};
    // Degrees, anticlockwise.
    float rotation = 0;
    // Multiplies into everything below.
    float alpha = 1;
    // What the last layout gave: the box's size, and its centre from the parent's centre.
    Vec2 size, placed;
    // How far a pressed button has sunk; it only shows.
    float sink = 0;
    // Flips x, as a half turn about the y axis would.
    bool mirror = false;
    // Cuts off what its children draw outside its box.
    bool clip = false;
    // Swallows the touches on its box.
    bool blocks = false;
    // Something that the layout reads changed here or below since its last sweep; raised by Relayout and by the
    // node's own changes of tree and activity, and lowered by the sweep. A new node has it.
    bool relayout = true;

private:
    SlimVector<Node*> m_children;
    SlimVector<std::unique_ptr<Component>> m_components;
    bool m_activeSelf = true, m_activeInHierarchy = true;
    bool m_sorted : 1 = false, m_destroyed : 1 = false;
    // Whether a listing found that every component here leaves Draw, or DrawOver, as Component has it. A component
    // added clears both.
    bool m_quiet : 1 = false, m_quietOver : 1 = false;
    // Here rather than beside the order, so that it fills out the word before the layout's notes.
    int m_sortLayer = 0;

public:
    // The layout's own notes: first what a sweep that steps over the node reads and writes, then its measures.
    struct
    {
        uint32_t pass = 0, swept = 0;
        // Bits, so that a node keeps within its block.
        bool kept : 1 = false, same : 1 = false;
        // Whether the tree below asked at its last sweep to lay out again at the end of the run, so that it is swept
        // every time even when nothing in it changed; and whether it asked for nothing else than to run components
        // after the rest, which a sweep can ask for again from what the last one found, without walking it.
        bool always : 1 = false, after : 1 = false;
        // Whether its key is the one of the sweep before, which it was kept at: the children that keep their places
        // then keep where its last arrangement put them, as long as its box is the same.
        bool held : 1 = false;
        float width = 0, forWidth = 0, height = 0;
        ScrollView* scroller = nullptr;
        // What the node held itself at the last run that swept it (its components, its style and which children it
        // has), and whether this run may keep what that one gave.
        uint64_t key = 0;
    } measured;
    LayoutStyle style;
    // A tag for the game's own use, such as telling contacts apart.
    int layer = 0;

private:
    int m_sortOrder = 0;
    Node* m_parent = nullptr;

public:
    std::string name;

    // Raises `relayout` on this node and every one above it. Whatever changes what a node measures or how it is
    // placed (its style, its components' sizes and texts, the name of a child of a node that sorts by name) calls it.
    void Relayout();

    void SetActive(bool active);
    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    // Where ActiveSelf is kept, to be asked for from memory ahead of a walk that reads it.
    const void* ActivityAddress() const { return &m_activeSelf; }
    // Hides and shows, which restarts effects and entrances.
    void Restart();

    // Nodes draw in tree order. A sorted node draws, with its subtree, by layer and then order among all the sorted
    // nodes of its camera; the rest is layer 0, order 0.
    void SetSorting(int sortLayer, int order);
    bool Sorted() const { return m_sorted; }
    int SortLayer() const { return m_sortLayer; }
    int SortOrder() const { return m_sortOrder; }

    Node* Parent() const { return m_parent; }
    const SlimVector<Node*>& Children() const { return m_children; }
    // Becomes the last child and keeps its local position.
    void SetParent(Node& parent);
    bool IsBelow(const Node& ancestor) const;
    std::string Path() const;
    Node& CreateChild(std::string childName = {});
    // Makes a new last child from a template of the scene files, and wakes it.
    Node& Instantiate(std::string_view templateName);
    // Makes a new last child from the element that a live node was made from, in that node's place and state.
    Node& Instantiate(const Node& original);
    // Hidden at once, and gone at the end of the frame.
    void Destroy();
    void DestroyChildren();
    bool Destroyed() const { return m_destroyed; }

    // Searches go root first, then depth first, and include inactive nodes. `path` is a name or the end of a path.
    Node* Find(std::string_view path);
    // Whether the node's own path ends with `path`.
    bool EndsWith(std::string_view path) const;
    std::vector<Node*> Subtree();

    Affine LocalTransform() const;
    Affine WorldTransform() const;
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 world);

    const SlimVector<std::unique_ptr<Component>>& Components() const { return m_components; }
    // Whether a listing found that every component here leaves DrawOver (`over`) or Draw as Component has it, which it
    // then knows without reading them; for it to note once it found so.
    bool Quiet(bool over) const { return over ? m_quietOver : m_quiet; }
    void BeQuiet(bool over) { (over ? m_quietOver : m_quiet) = true; }
    template <class T>
    T& Add()
    {
        return static_cast<T&>(Attach(new T));
    }
    template <class T>
    T* Get() const
    {
        for (const auto& component : m_components)
            if (T* found = dynamic_cast<T*>(component.get()))
                return found;
        return nullptr;
    }
    // On this node or the nearest one above.
    template <class T>
    T* GetInParents() const
    {
        T* found = Get<T>();
        return found || !m_parent ? found : m_parent->GetInParents<T>();
    }
    // On this node or the first one below.
    template <class T>
    T* GetInChildren() const
    {
        T* found = Get<T>();
        for (size_t i = 0; !found && i < m_children.size(); ++i)
            found = m_children[i]->m_destroyed ? nullptr : m_children[i]->GetInChildren<T>();
        return found;
    }
    template <class T>
    std::vector<T*> GetAllInChildren()
    {
        std::vector<T*> all;
        for (Node* node : Subtree())
            if (T* found = node->Get<T>())
                all.push_back(found);
        return all;
    }

private:
    friend class Scene;
    friend class SceneBuilder;

    Node();
    Component& Attach(Component* component);
    void RefreshActive();
    void Detach();

    // The element of the scene files that the node was made from, and the values that filled its braces, so that it
    // can be made again. Held here rather than in a block of their own, as every node of the scene has them.
    const SceneRecord* m_sourceElement = nullptr;
    std::shared_ptr<const SceneScope> m_sourceScope;
};
