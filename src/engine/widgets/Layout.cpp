#include "engine/widgets/Layout.h"

#include "engine/core/Fingerprint.h"
#include "engine/core/Language.h"
#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

// Inside this file a box is measured from its parent's top left corner, with y running down.
namespace Layout
{
namespace
{
constexpr float Unbounded = 1e6f;
uint32_t g_pass = 0;
// Counts the runs that failed halfway, which leave places that no key describes.
uint64_t g_failures = 0;
bool g_reuse = true;
Tally g_tally;
// What asked in this run's sweep to lay out again at its end.
std::vector<Component*> g_after;
// What the tree below a node asked to lay out again at the end of its last sweep, for a tree that asked for nothing
// else: one that nothing changed in since is stepped over like any other, and asks for the same again. A node's
// components go only with the node, which marks the trees above it as it goes, so a tree that raised no mark holds
// every one of them still. Each is kept with the lifetime of its node, as another may come to the same address.
struct AfterList
{
    uint64_t lifetime;
    uint32_t used;
    std::vector<Component*> components;
};
std::unordered_map<const Node*, AfterList> g_afterLists;
// Lists unused for this many runs are let go.
constexpr uint32_t AfterListRuns = 256;
bool g_checking = false;
std::vector<std::string> g_stale;

float PadX(const LayoutStyle& style)
{
    return style.pad[1] + style.pad[3];
}

float PadY(const LayoutStyle& style)
{
    return style.pad[0] + style.pad[2];
}

float Gaps(const LayoutStyle& style, size_t count)
{
    return count > 1 ? style.gap * float(count - 1) : 0;
}

bool InFlow(const Node* node)
{
    return node->ActiveSelf() && !node->style.floating;
}

// A vector lent for as long as it lives, and given back with its room: a run lays out many nodes, one inside another,
// and so allocates nothing once it has met its deepest nesting.
template <class T>
class Lent
{
public:
    Lent()
    {
        if (std::vector<std::vector<T>>& pool = Pool(); !pool.empty())
        {
            m_items = std::move(pool.back());
            pool.pop_back();
        }
    }
    ~Lent()
    {
        m_items.clear();
        Pool().push_back(std::move(m_items));
    }
    Lent(const Lent&) = delete;
    Lent& operator=(const Lent&) = delete;

    std::vector<T>& operator*() { return m_items; }
    std::vector<T>* operator->() { return &m_items; }

private:
    static std::vector<std::vector<T>>& Pool()
    {
        thread_local std::vector<std::vector<T>> pool;
        return pool;
    }

    std::vector<T> m_items;
};

// Into `children`, which it empties first.
void FlowChildren(const Node& node, std::vector<Node*>& children)
{
    children.clear();
    std::ranges::copy_if(node.Children(), std::back_inserter(children), InFlow);
    if (node.style.sortByName)
        std::ranges::stable_sort(children, {}, &Node::name);
}

Vec2 OwnContent(const Node& node, float width)
{
    Vec2 size;
    for (const auto& component : node.Components())
    {
        const Vec2 own = component->Measure(width);
        size = {std::max(size.x, own.x), std::max(size.y, own.y)};
    }
    return size;
}

bool Scrolls(const Node& node, bool horizontal)
{
    return node.measured.scroller && node.measured.scroller->horizontal == horizontal;
}

float NaturalWidth(Node& node);

float ContentWidth(Node& node)
{
    float widest = 0, sum = 0;
    size_t count = 0;
    for (Node* child : node.Children())
        if (InFlow(child))
        {
            const float width = child->style.widthShare > 0 ? 0 : NaturalWidth(*child);
            widest = std::max(widest, width);
            sum += width;
            ++count;
        }
    const LayoutStyle& style = node.style;
    if (style.flow == Flow::Grid)
        return widest * style.columns + Gaps(style, style.columns);
    return style.flow == Flow::Row ? sum + Gaps(style, count) : widest;
}

void BeginMeasuring(Node& node)
{
    if (std::exchange(node.measured.pass, g_pass) != g_pass)
        node.measured.width = node.measured.forWidth = -1;
}

float NaturalWidth(Node& node)
{
    const LayoutStyle& style = node.style;
    if (style.width >= 0)
        return style.width;
    BeginMeasuring(node);
    if (node.measured.width < 0)
        node.measured.width =
            std::max(style.minWidth, PadX(style) + std::max(Scrolls(node, true) ? 0 : ContentWidth(node),
                                                            OwnContent(node, Unbounded).x));
    return node.measured.width;
}

// A child's width where `room` is on offer. Room 0 is the open world, which limits nothing.
float WidthIn(Node& child, float room, Align align)
{
    const LayoutStyle& style = child.style;
    if (style.widthShare > 0)
        return room * style.widthShare;
    if (style.width >= 0 || room <= 0)
        return NaturalWidth(child);
    return align == Align::Stretch ? room : std::min(room, NaturalWidth(child));
}

Align Anchor(Align own, Align inherited)
{
    return own == Align::Inherit ? inherited : own;
}

Align StackDefault(const Node& child)
{
    return OwnContent(child, Unbounded).y > 0 ? Align::Centre : Align::Stretch;
}

// Hands the length that the others leave to the children that grow.
void Grow(const std::vector<Node*>& children, std::vector<float>& lengths, float room, float LayoutStyle::*least)
{
    float shares = 0;
    for (size_t i = 0; i < children.size(); ++i)
    {
        shares += children[i]->style.grow;
        room -= children[i]->style.grow > 0 ? 0 : lengths[i];
    }
    for (size_t i = 0; i < children.size(); ++i)
        if (const LayoutStyle& style = children[i]->style; style.grow > 0)
            lengths[i] = std::max(style.*least, room * style.grow / shares);
}

// Into `widths`, which it empties first.
void RowWidths(const Node& row, const std::vector<Node*>& children, float room, std::vector<float>& widths)
{
    widths.clear();
    room -= Gaps(row.style, children.size());
    const auto yields = [](const Node* child) {
        return child->style.width < 0 && child->style.widthShare <= 0 && child->style.grow <= 0;
    };
    float excess = -room, yielding = 0;
    for (Node* child : children)
    {
        widths.push_back(child->style.widthShare > 0 ? room * child->style.widthShare
                         : child->style.grow > 0     ? 0
                                                     : NaturalWidth(*child));
        excess += widths.back();
        yielding += yields(child) ? widths.back() : 0;
    }
    for (size_t i = 0; excess > 0 && yielding > 0 && room > 0 && i < children.size(); ++i)
        if (yields(children[i]))
            widths[i] *= std::max(0.f, 1 - excess / yielding);
    Grow(children, widths, room, &LayoutStyle::minWidth);
}

float CellWidth(const LayoutStyle& grid, float room)
{
    return (room - Gaps(grid, grid.columns)) / grid.columns;
}

float HeightFor(Node& node, float width);

// The tallest of a grid's line that starts at `first`.
float LineHeight(const Node& grid, const std::vector<Node*>& children, size_t first, float cell)
{
    float height = 0;
    for (size_t i = first; i < std::min(first + grid.style.columns, children.size()); ++i)
        height = std::max(
            height,
            HeightFor(*children[i], WidthIn(*children[i], cell, Anchor(children[i]->style.anchorX, grid.style.align))));
    return height;
}

float ContentHeight(Node& node, float room)
{
    if (node.Children().empty())
        return 0;
    const LayoutStyle& style = node.style;
    Lent<Node*> flow;
    FlowChildren(node, *flow);
    const std::vector<Node*>& children = *flow;
    float height = 0;
    if (style.flow == Flow::Grid)
    {
        for (size_t first = 0; first < children.size(); first += style.columns)
            height += (first ? style.gap : 0) + LineHeight(node, children, first, CellWidth(style, room));
        return height;
    }
    Lent<float> widths;
    if (style.flow == Flow::Row)
        RowWidths(node, children, room, *widths);
    for (size_t i = 0; i < children.size(); ++i)
    {
        Node& child = *children[i];
        const float width =
            style.flow == Flow::Row ? (*widths)[i] : WidthIn(child, room, Anchor(child.style.anchorX, style.align));
        const float own = child.style.heightShare > 0 ? 0 : HeightFor(child, width);
        height = style.flow == Flow::Column ? height + own : std::max(height, own);
    }
    return height + (style.flow == Flow::Column ? Gaps(style, children.size()) : 0);
}

float HeightFor(Node& node, float width)
{
    const LayoutStyle& style = node.style;
    if (style.height >= 0)
        return style.height;
    BeginMeasuring(node);
    if (node.measured.forWidth != width)
    {
        const float room = width - PadX(style);
        node.measured.height =
            std::max(style.minHeight, PadY(style) + std::max(Scrolls(node, false) ? 0 : ContentHeight(node, room),
                                                             OwnContent(node, room).y));
        node.measured.forWidth = width;
    }
    return node.measured.height;
}

float HeightIn(Node& child, float width, float room, Align align)
{
    if (child.style.heightShare > 0)
        return room * child.style.heightShare;
    if (child.style.height >= 0 || room <= 0)
        return HeightFor(child, width);
    return align == Align::Stretch ? room : std::min(room, HeightFor(child, width));
}

float Offset(Align align, float spare)
{
    return align == Align::Start ? 0 : align == Align::End ? spare : spare / 2;
}

void Put(Node& child, const Rect& area, Vec2 size, Align x, Align y)
{
    const Vec2 parent = child.Parent()->size;
    child.placed = {area.x + Offset(x, area.w - size.x) + (size.x - parent.x) / 2,
                    (parent.y - size.y) / 2 - area.y - Offset(y, area.h - size.y)};
    Arrange(child, size);
}

void PutAnchored(Node& child, const Rect& area, Align defaultX, Align defaultY)
{
    const Align x = Anchor(child.style.anchorX, defaultX), y = Anchor(child.style.anchorY, defaultY);
    const float width = WidthIn(child, area.w, x);
    Put(child, area, {width, HeightIn(child, width, area.h, y)}, x, y);
}

// A floating child may be larger than its parent, as a caption under a small button is.
void PutFloating(Node& child, const Rect& area)
{
    const LayoutStyle& style = child.style;
    const Align x = Anchor(style.anchorX, StackDefault(child)), y = Anchor(style.anchorY, StackDefault(child));
    const float width = WidthIn(child, x == Align::Stretch || style.widthShare > 0 ? area.w : 0, x);
    Put(child, area, {width, HeightIn(child, width, y == Align::Stretch || style.heightShare > 0 ? area.h : 0, y)}, x,
        y);
}

// Whether what Sweep would sum up for each node of the tree below `node` is what it summed up when it last swept that
// node, read without changing any of their notes, for Check. Whether it is fixed is left out: a clean node is one that
// was. What the components below ask to run after the rest is left at the end of the run's list, for the caller to
// take.
bool Fresh(Node& node)
{
    Fingerprint print;
    for (const auto& component : node.Components())
    {
        print << component.get() << &typeid(*component);
        component->LayoutKey(print);
    }
    uint64_t words[7];
    std::memcpy(words, &node.style, sizeof words);
    print << g_failures;
    for (const uint64_t word : words)
        print << word;
    bool fresh = true;
    for (Node* child : node.Children())
    {
        print << (reinterpret_cast<uintptr_t>(child) | uintptr_t(child->ActiveSelf()));
        if (node.style.sortByName)
            print << std::string_view(child->name);
        if (child->ActiveSelf())
            fresh = Fresh(*child) && fresh;
    }
    return print.Value() == node.measured.key && fresh;
}

// Marks every node below, active or not, as changed: what the layout read of them no longer holds.
void MarkAll(Node& node)
{
    node.relayout = true;
    for (Node* child : node.Children())
        MarkAll(*child);
}

// Sums up what the layout reads of each node in the tree below `node`: its components, its style and which children it
// has. A node keeps its places, sizes and measures when its key is the one of the last run, every child below it keeps
// its own, and nothing below it has to run every time. Nothing below a node that does is swept: it is
// all placed anew, and none of it is kept in the next run.
//
// A node that nothing below changed in since its last sweep, which was kept then, keeps what that sweep found in one
// step, without walking what is below it: its key, and all the places and measures below. What is below it is placed
// anew, and not kept afterwards, only where its size changes. A tree that sorts by names (which change without a mark)
// is walked every time; one that only asks to lay out again at the end of every run (a figure posing) is stepped over
// too, and asks for what its last sweep found.
bool SweepFrom(Node& node);

// Most nodes that a sweep meets have changed in nothing, below them neither, and need not be swept every time: they are
// stepped over here, without a call. The rest, and all while checking, go on to SweepFrom.
[[gnu::always_inline]] inline bool Sweep(Node& node)
{
    auto& notes = node.measured;
    if (!node.relayout && notes.kept && !notes.always && !g_checking)
    {
        notes.swept = notes.pass = g_pass;
        notes.same = notes.held = true;
        ++g_tally.unwalked;
        return true;
    }
    return SweepFrom(node);
}

bool SweepFrom(Node& node)
{
    auto& notes = node.measured;
    AfterList* asks = nullptr;
    if (!node.relayout && notes.kept && notes.always && notes.after)
        if (const auto found = g_afterLists.find(&node);
            found != g_afterLists.end() && found->second.lifetime == node.Lifetime())
            asks = &found->second;
    if (!node.relayout && notes.kept && (!notes.always || asks))
    {
        if (asks)
        {
            g_after.insert(g_after.end(), asks->components.begin(), asks->components.end());
            asks->used = g_pass;
        }
        if (g_checking)
        {
            // What it asks to run after the rest is checked too: gathered afresh, and then taken off again.
            const size_t before = g_after.size() - (asks ? asks->components.size() : 0), fresh = g_after.size();
            if (!Fresh(node) || !std::equal(g_after.begin() + ptrdiff_t(before), g_after.begin() + ptrdiff_t(fresh),
                                            g_after.begin() + ptrdiff_t(fresh), g_after.end()))
                g_stale.push_back(node.Path());
            g_after.resize(fresh);
        }
        notes.swept = notes.pass = g_pass;
        notes.same = notes.held = true;
        ++g_tally.unwalked;
        return true;
    }
    node.relayout = false;
    const size_t after = g_after.size();
    notes.swept = g_pass;
    notes.same = false;
    notes.always = node.style.sortByName;
    notes.after = false;
    // Whether something below has to be swept every time for another reason than its list.
    bool others = notes.always;
    bool own = !notes.scroller;
    Fingerprint print;
    for (const auto& component : node.Components())
    {
        print << component.get() << &typeid(*component);
        own = component->LayoutKey(print) && own;
    }
    if (!own)
    {
        notes.kept = notes.held = false;
        notes.always = true;
        return false;
    }
    // Twelve lengths and eight small fields, with nothing between them.
    static_assert(sizeof(LayoutStyle) == 56);
    uint64_t words[7];
    std::memcpy(words, &node.style, sizeof words);
    print << g_failures;
    for (const uint64_t word : words)
        print << word;
    // A child made where a gone one was keys as that one did, but has none of its places: the node is placed anew.
    // Gathered aside, as the sweeps below could write to this node for all the compiler knows.
    bool fixed = true, alike = true, always = notes.always;
    for (Node* child : node.Children())
    {
        // A node's address is a multiple of its alignment, so the lowest bit is free for whether it is active.
        print << (reinterpret_cast<uintptr_t>(child) | uintptr_t(child->ActiveSelf()));
        if (node.style.sortByName)
            print << std::string_view(child->name);
        if (child->ActiveSelf())
        {
            fixed = Sweep(*child) && fixed;
            const auto& below = child->measured;
            alike = alike && below.same;
            always = always || below.always;
            others = others || (below.always && !below.after);
        }
    }
    const uint64_t key = print.Value();
    notes.always = always || g_after.size() != after;
    notes.after = notes.always && !others && fixed;
    if (notes.after)
    {
        AfterList& list = g_afterLists[&node];
        list.lifetime = node.Lifetime();
        list.used = g_pass;
        list.components.assign(g_after.begin() + ptrdiff_t(after), g_after.end());
    }
    notes.held = notes.kept && notes.key == key;
    notes.same = fixed && alike && notes.held;
    notes.kept = fixed;
    notes.key = key;
    // Unless it is the same, what it measured is made anew when first asked for; the same keeps it.
    notes.pass = g_pass;
    if (!notes.same)
        notes.width = notes.forWidth = -1;
    return fixed;
}

void ArrangeLine(Node& node, const Rect& inner)
{
    const LayoutStyle& style = node.style;
    const bool row = style.flow == Flow::Row;
    Lent<Node*> flow;
    FlowChildren(node, *flow);
    const std::vector<Node*>& children = *flow;
    const auto across = [&](const Node& child) {
        return Anchor(row ? child.style.anchorY : child.style.anchorX, style.align);
    };
    const float room = (row ? inner.w : inner.h) - Gaps(style, children.size());

    Lent<float> lent;
    std::vector<float>& lengths = *lent;
    if (row)
        RowWidths(node, children, inner.w, lengths);
    else
    {
        for (Node* child : children)
            lengths.push_back(child->style.heightShare > 0 ? room * child->style.heightShare
                              : child->style.grow > 0      ? 0
                                                      : HeightFor(*child, WidthIn(*child, inner.w, across(*child))));
        Grow(children, lengths, room, &LayoutStyle::minHeight);
    }
    float spare = room;
    for (const float length : lengths)
        spare -= length;

    float at = Offset(style.justify, spare);
    for (size_t i = 0; i < children.size(); at += lengths[i++] + style.gap)
    {
        Node& child = *children[i];
        const Align align = across(child);
        if (row)
            Put(child, {inner.x + at, inner.y, lengths[i], inner.h},
                {lengths[i], HeightIn(child, lengths[i], inner.h, align)}, align, align);
        else
            Put(child, {inner.x, inner.y + at, inner.w, lengths[i]}, {WidthIn(child, inner.w, align), lengths[i]},
                align, align);
    }
}

void ArrangeGrid(Node& node, const Rect& inner)
{
    const LayoutStyle& style = node.style;
    Lent<Node*> flow;
    FlowChildren(node, *flow);
    const std::vector<Node*>& children = *flow;
    const float cell = CellWidth(style, inner.w);
    float y = inner.y;
    for (size_t first = 0; first < children.size(); first += style.columns)
    {
        const float height = LineHeight(node, children, first, cell);
        for (size_t i = first; i < std::min(first + style.columns, children.size()); ++i)
            PutAnchored(*children[i], {inner.x + float(i - first) * (cell + style.gap), y, cell, height}, style.align,
                        Align::Stretch);
        y += height + style.gap;
    }
}
}

void Arrange(Node& node, Vec2 size)
{
    if (node.measured.same && node.measured.swept == g_pass && node.size == size)
    {
        ++g_tally.kept;
        return;
    }
    g_tally.placed += g_reuse;
    // Placed by a node that is placed anew at every run, from what that one may have changed.
    if (node.measured.swept != g_pass)
        node.measured.kept = false;
    // A child of a stack, or a floating one, is placed from its parent's box and its own measures alone: where this
    // node holds its key and box, one that keeps its place and all below it, and that nothing marked during this
    // run, stays where the last arrangement put it. So a world of many figures places only those that changed.
    const bool held =
        node.measured.held && node.measured.swept == g_pass && node.size == size && !node.measured.scroller;
    const auto stays = [&](const Node& child) {
        return held && child.measured.same && child.measured.kept && child.measured.swept == g_pass && !child.relayout;
    };
    node.size = size;
    for (const auto& component : node.Components())
        component->OnLayout();
    const LayoutStyle& style = node.style;
    Rect inner{style.pad[3], style.pad[0], size.x - PadX(style), size.y - PadY(style)};
    if (ScrollView* scroller = node.measured.scroller)
    {
        if (scroller->PlaceCells())
            return;
        const bool horizontal = scroller->horizontal;
        const float content = horizontal ? ContentWidth(node) : ContentHeight(node, inner.w);
        (horizontal ? inner.x : inner.y) -=
            scroller->SetContentLength(content + (horizontal ? PadX(style) : PadY(style)));
        float& length = horizontal ? inner.w : inner.h;
        length = std::max(length, content);
    }
    if (node.Children().empty())
        return;

    if (style.flow == Flow::Grid)
        ArrangeGrid(node, inner);
    else if (style.flow != Flow::Stack)
        ArrangeLine(node, inner);
    // A stack's own flow is asked first: a child that stays is then passed without reading its style, which lies on a
    // line of its own that a frame's walks do not otherwise need.
    for (size_t i = 0; i < node.Children().size(); ++i)
        if (Node& child = *node.Children()[i];
            child.ActiveSelf() && (style.flow == Flow::Stack || child.style.floating) && stays(child))
            ++g_tally.kept;
        else if (child.ActiveSelf() && child.style.floating)
            PutFloating(child, {0, 0, size.x, size.y});
        else if (child.ActiveSelf() && style.flow == Flow::Stack)
        {
            const Align fallback = StackDefault(child);
            PutAnchored(child, inner, fallback, fallback);
        }
}

Tally& Counts()
{
    return g_tally;
}

void RunAfter(Component& component)
{
    g_after.push_back(&component);
}

std::vector<std::string> Check(bool on)
{
    g_checking = on;
    return std::exchange(g_stale, {});
}

void Run(Node& root, Vec2 size, bool reuse)
{
    ++g_pass;
    g_reuse = reuse;
    // Every text that follows the language may read otherwise, whether or not it is shown now.
    Node* top = &root;
    while (top->Parent())
        top = top->Parent();
    static int language = Language::Index();
    if (std::exchange(language, Language::Index()) != language)
        MarkAll(*top);
    try
    {
        g_after.clear();
        if (reuse)
            Sweep(root);
        Arrange(root, size);
        for (size_t i = 0; i < g_after.size(); ++i)
            g_after[i]->OnLayout();
        g_after.clear();
        if (g_pass % AfterListRuns == 0)
            std::erase_if(g_afterLists, [](const auto& kept) { return g_pass - kept.second.used > AfterListRuns; });
    }
    catch (...)
    {
        g_after.clear();
        ++g_failures;
        MarkAll(*top);
        throw;
    }
}
}
