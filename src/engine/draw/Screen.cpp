#include "engine/draw/Screen.h"

#include "engine/core/Fingerprint.h"
#include "engine/core/Spent.h"
#include "engine/draw/Camera.h"
#include "engine/draw/Compositor.h"
#include "engine/draw/SvgQueue.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Layout.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstddef>
#include <numeric>
#include <span>
#include <typeinfo>
#include <unordered_set>

namespace Screen
{
namespace
{
Vec2 g_size{1280, 720};
// Ten seconds of frames: a fight's pictures come back within that, and the screens before it do not.
constexpr uint64_t IdleFrames = 300;
// Subtrees to prepare at the next recording. Without a display nothing records, so the list is kept short.
std::vector<Ref<Node>> g_preparing;
constexpr size_t MostPreparing = 8;
// The subtrees prepared lately that have not shown yet. One whose large pictures are still being made stays clear a
// frame or two longer, whole, rather than hold up a frame: its fade begins a little later.
struct Opening
{
    Ref<Node> root;
    int framesLeft;
    // What it listed in this frame, as ranges of the frame's commands, and whether it left out a picture.
    std::vector<std::pair<size_t, size_t>> listed;
    bool held;
};
std::vector<Opening> g_opening;
constexpr int OpeningFrames = 30;
// A capture is the screen as it stands: it waits for every picture, and holds no window back.
bool g_capturing = false;
// The frames recorded so far.
int64_t g_recorded = 0;
// The moment that recordings are listed at while a SameMoment lives; below zero, each is listed at its own.
double g_moment = -1;

double Seconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A sorted node with the part of its subtree that is not sorted by itself.
struct Group
{
    int layer, order;
    std::vector<Placed> nodes;
};

// The groups of a camera, in the order that they are met. They are kept from one listing to the next, each with room
// for as many nodes as it held, and only their order is sorted, so that each keeps the room that its place needs.
struct Groups
{
    std::vector<Group> all;
    std::vector<size_t> sorted;
    size_t used = 0;

    size_t Open(int layer, int order)
    {
        if (used == all.size())
            all.emplace_back();
        Group& group = all[used];
        group.layer = layer;
        group.order = order;
        group.nodes.clear();
        return used++;
    }
};

// Where the last recording went: the nodes that its listing met, their lists of children and components, and the
// components that it asked to draw, as addresses with a count of cache lines in their low bits. After the loop's sleep
// the scene is out of the caches, and a walk that meets each node only through its parent waits for them one at a
// time; the nodes, asked for all together before the next recording, come in side by side. The layout that runs in
// between pushes much of them out of the nearest caches again, so the listing asks for each entry once more a few steps
// before it gets there: its walk meets them in much the same order. The components are met last, after the whole walk,
// and that asking alone brings them in time. Only addresses are kept: asking for one that has been freed since reads
// nothing.
class Trail
{
public:
    // Asks for the nodes that the last recording read, and begins noting this one's.
    void Begin()
    {
        std::swap(m_last, m_next);
        m_room = m_next.size();
        m_lastCount = std::exchange(m_count, 0);
        for (size_t i = 0, nodes = std::min(std::exchange(m_components, SIZE_MAX), m_lastCount); i < nodes; ++i)
            Fetch(m_last[i]);
        m_asked = std::min(Ahead, m_lastCount);
    }

    // A node that the listing met, with its lists of children and components. A list that holds its one entry in
    // place lies on the node's own lines, and an empty one on none: neither is noted.
    [[gnu::always_inline]] void Note(const Node& node)
    {
        static_assert(alignof(Node) >= 8 && alignof(Node*) >= 8);
        FetchAhead();
        if (m_count + 3 > m_room && !Grow())
            return;
        uintptr_t* const at = &m_next[m_count];
        at[0] = Span(&node.position, Walked);
        at[1] = node.Children().Apart() ? Span(node.Children().data(), node.Children().size() * sizeof(Node*)) : 0;
        const size_t children = at[1] != 0;
        at[1 + children] =
            node.Components().Apart() ? Span(node.Components().data(), node.Components().size() * sizeof(void*)) : 0;
        m_count += 1 + children + (at[1 + children] != 0);
    }

    // A child that the listing passed by as inactive: only the line that tells so is read.
    [[gnu::always_inline]] void NoteIdle(const Node& node)
    {
        FetchAhead();
        if (m_count < m_room || Grow())
            m_next[m_count++] = (reinterpret_cast<uintptr_t>(node.ActivityAddress()) & ~uintptr_t(7)) | 1;
    }

    // A child that it passed by as having nothing to visit for: only the lines from its switches to its activity and
    // the bits beside it are read.
    [[gnu::always_inline]] void NoteBare(const Node& node)
    {
        FetchAhead();
        const char* const from = reinterpret_cast<const char*>(&node.clip);
        if (m_count < m_room || Grow())
            m_next[m_count++] = Span(from, static_cast<const char*>(node.ActivityAddress()) + 3 - from);
    }

    // A component that it met: its class and switch, which are all that is read of one that it passed by, and for one
    // that it asked to draw, what its key reads first.
    [[gnu::always_inline]] void Note(const Component& component, bool passedBy)
    {
        static_assert(alignof(Component) >= 8);
        FetchAhead();
        m_components = std::min(m_components, m_count);
        if (m_count < m_room || Grow())
            m_next[m_count++] =
                passedBy ? Span(&component, sizeof(Component)) : reinterpret_cast<uintptr_t>(&component) | 2;
    }

private:
    static constexpr size_t Line = 64;
    // More than the caches near the core hold is not worth asking for.
    static constexpr size_t Most = 16384;

    // How many entries ahead of the one being noted the last trail is asked for again: some sixteen nodes.
    static constexpr size_t Ahead = 48;

    // What the walks read of a node: from its place up to the layout's measures, which with the style after them only
    // a node laid out anew reads.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    static constexpr size_t Walked = offsetof(Node, measured.width) - offsetof(Node, position);
#pragma GCC diagnostic pop

    // The lines that `bytes` from `at` lie on, from the first: as many as they cross, wherever they begin, as a list
    // of a few pointers often crosses into a second line. None for no bytes, as an empty list may have no room at all.
    static uintptr_t Span(const void* at, size_t bytes)
    {
        if (bytes == 0)
            return 0;
        const uintptr_t first = reinterpret_cast<uintptr_t>(at) & ~uintptr_t(Line - 1);
        const uintptr_t last = (reinterpret_cast<uintptr_t>(at) + bytes - 1) & ~uintptr_t(Line - 1);
        return first | std::min<uintptr_t>(7, (last - first) / Line + 1);
    }

    [[gnu::always_inline]] static void Fetch(uintptr_t noted)
    {
        const char* at = reinterpret_cast<const char*>(noted & ~uintptr_t(7));
        for (uintptr_t lines = noted & 7; lines > 0; --lines, at += Line)
            __builtin_prefetch(at);
    }

    // Asks again, in the order met, for the last trail's entries up to that far ahead of the one being noted, each
    // once: the first few are near enough at the start.
    [[gnu::always_inline]] void FetchAhead()
    {
        for (const size_t until = std::min(m_count + Ahead, m_lastCount); m_asked < until; ++m_asked)
            Fetch(m_last[m_asked]);
    }

    // Makes room for a few more, as long as there are not too many.
    bool Grow()
    {
        if (m_room >= Most)
            return false;
        m_next.resize(m_room = std::max<size_t>(1024, 2 * m_room));
        return true;
    }

    // Only the first `m_count` of the next are noted, and the first `m_lastCount` of the last, of which the first
    // `m_asked` were asked for again.
    std::vector<uintptr_t> m_last, m_next;
    size_t m_count = 0, m_room = 0, m_lastCount = 0, m_asked = 0;
    // Where the components that the listing met begin among the entries noted.
    size_t m_components = SIZE_MAX;
};
Trail g_trail;
// What a recording's listing notes its way in; null while nothing records.
Trail* g_noting = nullptr;
// Whether the recording passes by, unread, the components of a node that it found to draw nothing: one that lists
// everything anew reads them all, so that the two can be compared.
bool g_passQuiet = false;

// What Node::LocalTransform gives, worked out here without its calls for a node that is not turned, as most are not.
Affine Local(const Node& node)
{
    if ((node.mirror ? -node.rotation : node.rotation) != 0)
        return node.LocalTransform();
    return {node.mirror ? -node.scale.x : node.scale.x,
            0,
            0,
            node.scale.y,
            node.placed.x + node.position.x,
            node.placed.y + node.position.y};
}

// Whether a recording that passes by what draws nothing has nothing to visit the node for: it has no children, and
// no component of it draws; it clips nothing, blocks no touch and sorts nothing. What that asks of it lies between its
// switches and its activity, which the walk reads of every child anyway.
bool Bare(const Node& node)
{
    return node.Children().empty() && (node.Components().empty() || node.Quiet(false)) && !node.clip && !node.blocks &&
           !node.Sorted();
}

// `unseen` false leaves out a node whose alpha comes to 0, with all below it: nothing there shows, and a frame that
// prepares no faded-out window lists none of it.
void Visit(Node& node, Placed placed, Groups& groups, size_t group, bool unseen)
{
    placed.alpha *= node.alpha;
    if (!unseen && placed.alpha == 0)
        return;
    if (g_noting)
        g_noting->Note(node);
    if (node.Sorted())
        group = groups.Open(node.SortLayer(), node.SortOrder());
    placed.node = &node;
    placed.transform = placed.transform * Local(node);
    if (node.sink > 0)
        placed.transform = placed.transform * Affine::From({0, -2}, 0, {0.96f, 0.96f});
    // A recording asks a placed node only for its components, and a touch only whether it blocks: a quiet one that
    // blocks nothing is left out of a recording's places.
    if ((!node.Components().empty() && !(g_passQuiet && node.Quiet(false))) || node.blocks)
        groups.all[group].nodes.push_back(placed);
    if (node.clip)
        placed.clip = placed.clip.Intersection(placed.Bounds());
    for (Node* child : node.Children())
        if (!child->ActiveSelf())
        {
            if (g_noting)
                g_noting->NoteIdle(*child);
        }
        else if (!g_passQuiet || !Bare(*child))
            Visit(*child, placed, groups, group, unseen);
        else
            g_noting->NoteBare(*child);
    placed.over = true;
    if (node.clip && !(g_passQuiet && node.Quiet(true) && !node.blocks))
        groups.all[group].nodes.push_back(placed);
}

// What the components listed at a frame recorded with reuse, in the order that they were met, each under the key of all
// that it drew from. Kept as two flat lists rather than one entry a component, so that a frame reads the last one's
// from front to back, as it meets the components in much the same order.
struct Listed
{
    const Component* component;
    uint64_t key;
    uint32_t first, count;
    bool over;
};
struct Listing
{
    std::vector<Listed> entries;
    std::vector<DrawCommand> commands;
};
Listing g_last, g_next;

// Where the last listing's entries are, for a component that is not met where it was: made afresh at most once a
// frame, so it keeps its slots and allocates nothing once it has grown to a frame's size. Open addressing over a power
// of two of slots, at most half of them used.
class EntryIndex
{
public:
    void Build(const std::vector<Listed>& entries)
    {
        size_t slots = 16;
        while (slots < 2 * entries.size())
            slots *= 2;
        if (m_slots.size() != slots)
            m_slots.assign(slots, {});
        else
            std::ranges::fill(m_slots, Slot{});
        m_shift = 64 - std::countr_zero(slots);
        for (size_t at = 0; at < entries.size(); ++at)
        {
            // The first entry of a component and visit is the one found, as later ones are placed further on.
            size_t slot = Home(entries[at].component, entries[at].over);
            while (m_slots[slot].at != Empty)
                slot = (slot + 1) & (m_slots.size() - 1);
            m_slots[slot] = {entries[at].component, uint32_t(at), entries[at].over};
        }
    }

    // The entry that that component and visit had when the index was made, or Empty.
    uint32_t Find(const Component& component, bool over) const
    {
        for (size_t slot = Home(&component, over);; slot = (slot + 1) & (m_slots.size() - 1))
            if (const Slot& found = m_slots[slot];
                found.at == Empty || (found.component == &component && found.over == over))
                return found.at;
    }

    static constexpr uint32_t Empty = UINT32_MAX;

private:
    struct Slot
    {
        const Component* component = nullptr;
        uint32_t at = Empty;
        bool over = false;
    };

    size_t Home(const Component* component, bool over) const
    {
        return size_t(((reinterpret_cast<uintptr_t>(component) ^ uintptr_t(over)) * 0x9e3779b97f4a7c15) >> m_shift);
    }

    std::vector<Slot> m_slots;
    int m_shift = 64;
};
EntryIndex g_lastIndex;
bool g_indexed = false;
// How far past the last one found the next component's entry is looked for before the index is asked.
constexpr size_t NearEntries = 8;

// The entry that `component` left at the last frame, taken so that it is found only once. `cursor` follows the last
// entry found.
Listed* TakeListed(const Component& component, bool over, size_t& cursor)
{
    const auto take = [&](size_t at) {
        Listed& entry = g_last.entries[at];
        if (entry.component != &component || entry.over != over)
            return (Listed*)nullptr;
        cursor = at + 1;
        entry.component = nullptr;
        return &entry;
    };
    for (size_t at = cursor; at < std::min(cursor + NearEntries, g_last.entries.size()); ++at)
        if (Listed* found = take(at))
            return found;
    if (!std::exchange(g_indexed, true))
        g_lastIndex.Build(g_last.entries);
    const uint32_t found = g_lastIndex.Find(component, over);
    return found == EntryIndex::Empty ? nullptr : take(found);
}

// A set of classes that is asked about every component of every frame, so the asking costs neither a division nor a
// walk along a chain of nodes: addresses spread over a power of two of slots, half of them empty at least.
class Classes
{
public:
    bool Contains(const std::type_info& type) const
    {
        for (size_t at = Slot(type);; at = (at + 1) & (m_slots.size() - 1))
            if (m_slots[at] == &type || !m_slots[at])
                return m_slots[at];
    }

    void Insert(const std::type_info& type)
    {
        if (Contains(type))
            return;
        if (2 * ++m_count > m_slots.size())
        {
            std::vector<const std::type_info*> old(m_slots.size() * 2);
            old.swap(m_slots);
            --m_shift;
            for (const std::type_info* kept : old)
                if (kept)
                    Place(*kept);
        }
        Place(type);
    }

private:
    size_t Slot(const std::type_info& type) const
    {
        return size_t((reinterpret_cast<uintptr_t>(&type) * 0x9e3779b97f4a7c15) >> m_shift);
    }

    void Place(const std::type_info& type)
    {
        size_t at = Slot(type);
        while (m_slots[at])
            at = (at + 1) & (m_slots.size() - 1);
        m_slots[at] = &type;
    }

    std::vector<const std::type_info*> m_slots = std::vector<const std::type_info*>(64);
    int m_shift = 64 - 6;
    size_t m_count = 0;
};

// The classes that leave Draw, and those that leave DrawOver, as a component has them.
Classes g_silent[2];

// Whether the component's class leaves that visit's drawing as a component has it. A component is asked about its class
// once: its own note then answers without the lines of its class's table or of the set, which the loop's sleep left
// out of the caches.
bool Silent(Component& component, bool over)
{
    if (component.PassedBy(over))
        return true;
    if (!g_silent[over].Contains(typeid(component)))
        return false;
    component.PassBy(over);
    return true;
}

Relisted g_tally;

// False where the component draws anew every time, which is then not asked about its place: a key is only compared
// with the one of the same component at the last frame, so its parts may come in any order. A component made where
// one of the last frame was does not list what that one drew, nor does one that was switched off since, whose hooks
// may have let go of what it drew from.
bool DrawKey(const Placed& placed, Component& component, uint64_t& key)
{
    Fingerprint print;
    if (!component.DrawKey(print))
        return false;
    print << &typeid(component) << component.Slot() << component.Lifetime() << placed.transform << placed.clip;
    print.Pair(placed.alpha, placed.zoom) << placed.node->size;
    key = print.Value();
    return true;
}

void LayOut(bool interface, bool reuse)
{
    // A list that is refreshed while its cells are being filled asks for a layout inside this one.
    static bool running = false;
    if (std::exchange(running, true))
        return;
    const Spent::In timing(Spent::Layout);
    for (const Camera* camera : Camera::Live())
        if (camera->interface == interface)
            Guarded(camera, [&] { Layout::Run(*camera->root, interface ? camera->ViewSize() : Vec2{}, reuse); });
    running = false;
}
}

Vec2 Size()
{
    return g_size;
}

void SetSize(int width, int height)
{
    g_size = {float(std::max(width, 1)), float(std::max(height, 1))};
}

void Layout()
{
    LayOut(true, true);
}

Rect Placed::Bounds() const
{
    return transform.Bounds(Rect::Centred(node->size));
}

namespace
{
// Places the nodes of the live cameras in `cameras`, one Groups each, and gives their runs from back to front; `unseen`
// false leaves out what does not show.
void Place(std::vector<Groups>& cameras, std::vector<std::span<const Placed>>& runs, bool interfaceOnly, bool unseen)
{
    runs.clear();
    const std::vector<Camera*> live = Camera::Live();
    if (cameras.size() < live.size())
        cameras.resize(live.size());
    for (size_t at = 0; at < live.size(); ++at)
    {
        const Camera* camera = live[at];
        if (interfaceOnly && !camera->interface)
            continue;
        Groups& groups = cameras[at];
        groups.used = 0;
        groups.Open(0, 0);
        const Node* above = camera->root->Parent();
        const Affine toScreen = camera->WorldToScreen() * (above ? above->WorldTransform() : Affine{});
        Visit(*camera->root,
              {nullptr, toScreen, {0, 0, g_size.x, g_size.y}, 1, camera->PixelsPerUnit(), camera->interface, false},
              groups, 0, unseen);
        // The order of the last listing stands where the groups and their places in the sort are those of the last
        // one, as they mostly are: a stable order is the only one in which each group comes before the next, or is
        // ranked with it and met before it.
        const auto rank = [&](size_t i) { return std::pair(groups.all[i].layer, groups.all[i].order); };
        const auto before = [&](size_t a, size_t b) { return rank(a) < rank(b) || (rank(a) == rank(b) && a < b); };
        // Ranked with their place in the meeting, the groups have one order only, however it is come to: when the
        // same groups were met, the last order needs only the few that moved put back in place, as a fight's figures
        // pass one another a few at a time. An order that has changed through and through is sorted anew instead,
        // rather than in steps that grow with the square of the groups.
        const auto sortAll = [&] {
            groups.sorted.resize(groups.used);
            std::iota(groups.sorted.begin(), groups.sorted.end(), size_t(0));
            std::ranges::stable_sort(groups.sorted, {}, rank);
        };
        if (groups.sorted.size() != groups.used)
            sortAll();
        else
        {
            const size_t allowed = 4 * groups.sorted.size() + 64;
            size_t steps = 0;
            for (size_t at = 1; at < groups.sorted.size() && steps <= allowed; ++at)
                if (const size_t moved = groups.sorted[at]; !before(groups.sorted[at - 1], moved))
                {
                    size_t to = at;
                    for (; to > 0 && !before(groups.sorted[to - 1], moved); --to, ++steps)
                        groups.sorted[to] = groups.sorted[to - 1];
                    groups.sorted[to] = moved;
                }
            if (steps > allowed)
                sortAll();
        }
        for (const size_t i : groups.sorted)
            if (!groups.all[i].nodes.empty())
                runs.emplace_back(groups.all[i].nodes);
    }
}
}

std::vector<Placed> Shown(bool interfaceOnly)
{
    static std::vector<Groups> cameras;
    static std::vector<std::span<const Placed>> runs;
    Place(cameras, runs, interfaceOnly, true);
    std::vector<Placed> shown;
    for (const auto& run : runs)
        shown.insert(shown.end(), run.begin(), run.end());
    return shown;
}

void Prepare(Node& node)
{
    if (std::ranges::find(g_preparing, Ref<Node>(&node)) != g_preparing.end())
        return;
    if (g_preparing.size() >= MostPreparing)
        g_preparing.erase(g_preparing.begin());
    g_preparing.emplace_back(&node);
    std::erase_if(g_opening, [&](const Opening& opening) { return opening.root.Get() == &node; });
    if (g_opening.size() >= MostPreparing)
        g_opening.erase(g_opening.begin());
    g_opening.push_back({Ref<Node>(&node), OpeningFrames, {}, false});
}

void Record(std::vector<DrawCommand>& commands, bool reuse)
{
    // The layout walks much the same nodes, so the last trail is asked for before it.
    g_trail.Begin();
    // Letting go of the commands listed before and taking the same pictures again each change their counts, which the
    // loop's sleep left out of the caches: they are asked for now, and let go of once the layout has given them time
    // to come in. A picture made with make_shared, as all are, keeps its counts just before it.
    const Image* counted = nullptr;
    for (const DrawCommand& command : commands)
        if (const Image* image = command.image.get(); image != counted)
        {
            __builtin_prefetch(reinterpret_cast<const char*>(image) - 8, 1);
            counted = image;
        }
    LayOut(false, reuse);
    LayOut(true, reuse);
    commands.clear();
    const Spent::In listing(Spent::Listing);
    if (reuse)
    {
        g_next.entries.clear();
        g_next.commands.clear();
    }
    size_t cursor = 0;
    const std::vector<Ref<Node>> preparing = std::exchange(g_preparing, {});
    // What a prepared node draws is rasterised, and its commands are dropped.
    std::vector<DrawCommand> unseen;
    const auto prepared = [&](const Node& node) {
        return std::ranges::any_of(preparing, [&](const Ref<Node>& root) { return root && node.IsBelow(*root); });
    };
    const int64_t frame = g_recorded++;
    const double now = g_moment >= 0 ? g_moment : Seconds();
    std::erase_if(g_opening, [](Opening& opening) { return !opening.root || --opening.framesLeft < 0; });
    for (Opening& opening : g_opening)
        opening.listed.clear(), opening.held = false;
    const auto openingOf = [&](const Node& node) -> Opening* {
        for (Opening& opening : g_opening)
            if (node.IsBelow(*opening.root))
                return &opening;
        return nullptr;
    };
    // Kept from frame to frame, with the room that a frame needs.
    static std::vector<Groups> cameras;
    static std::vector<std::span<const Placed>> runs;
    g_noting = &g_trail;
    g_passQuiet = reuse;
    Place(cameras, runs, false, !preparing.empty());
    g_noting = nullptr;
    g_passQuiet = false;
    for (const auto& run : runs)
        for (const Placed& placed : run)
        {
            // A quiet node that blocks touches is placed all the same, and passed by here.
            if (reuse && placed.node->Quiet(placed.over))
                continue;
            // Whether every component here was found to leave this visit's drawing as Component has it: which class
            // a component has stays, and a node's components only grow, so the node notes that for the next frames.
            bool quiet = true;
            for (const auto& component : placed.node->Components())
            {
                const bool seen = placed.alpha > 0;
                const bool silent = Silent(*component, placed.over);
                quiet &= silent;
                const bool passed =
                    silent || !component->Enabled() || (!seen && (preparing.empty() || !prepared(*placed.node)));
                g_trail.Note(*component, passed);
                if (passed)
                    continue;
                Opening* const opening = g_opening.empty() ? nullptr : openingOf(*placed.node);
                uint64_t key = 0;
                const bool keyed = seen && reuse && DrawKey(placed, *component, key);
                if (keyed)
                    if (Listed* found = TakeListed(*component, placed.over, cursor); found && found->key == key)
                    {
                        if (opening)
                            opening->listed.emplace_back(commands.size(), commands.size() + found->count);
                        g_next.entries.push_back(
                            {component.get(), key, uint32_t(g_next.commands.size()), found->count, placed.over});
                        // Mostly one or two, for which a loop costs less than the lists' ranged inserts.
                        for (DrawCommand& command : std::span(g_last.commands).subspan(found->first, found->count))
                        {
                            commands.push_back(command);
                            g_next.commands.push_back(std::move(command));
                        }
                        ++g_tally.again;
                        continue;
                    }
                std::vector<DrawCommand>& into = seen ? commands : unseen;
                const size_t first = into.size();
                g_tally.drawn += reuse && seen;
                // All in one, so that the call below is small enough to be made without allocating.
                struct
                {
                    Component* drawn;
                    void (Component::*draw)(Painter&);
                    Painter painter;
                    bool done = false;
                } drawing{component.get(), placed.over ? &Component::DrawOver : &Component::Draw};
                drawing.painter.transform = placed.transform;
                drawing.painter.clip = placed.clip;
                drawing.painter.alpha = seen ? placed.alpha : 1;
                drawing.painter.zoom = placed.zoom;
                drawing.painter.commands = &into;
                drawing.painter.holdFrame = (!seen || opening) && !g_capturing ? frame : -1;
                drawing.painter.holdTime = now;
                Component::DrewNothing();
                Guarded(drawing.drawn, [&drawing] {
                    (drawing.drawn->*drawing.draw)(drawing.painter);
                    drawing.done = true;
                });
                Component* drawn = drawing.drawn;
                // What left out a picture that is still being made lists anew once it is there.
                const bool done = drawing.done && !drawing.painter.held;
                if (opening && seen)
                {
                    opening->listed.emplace_back(first, into.size());
                    opening->held |= drawing.painter.held;
                }
                if (Component::DrewNothing())
                    g_silent[placed.over].Insert(typeid(*drawn));
                // A picture that is rasterised at the end of this frame has no ink yet, so its bounds are those of the
                // whole picture until then.
                const auto own = into.begin() + ptrdiff_t(first);
                if (keyed && done &&
                    std::all_of(own, into.end(), [](const auto& command) { return command.image->HasSpans(); }))
                {
                    g_next.entries.push_back(
                        {drawn, key, uint32_t(g_next.commands.size()), uint32_t(into.end() - own), placed.over});
                    g_next.commands.insert(g_next.commands.end(), own, into.end());
                }
            }
            if (quiet && !placed.node->Components().empty())
                placed.node->BeQuiet(placed.over);
        }
    // What was not listed in this frame is gone or changed.
    if (reuse)
    {
        std::swap(g_last, g_next);
        g_next.entries.clear();
        g_next.commands.clear();
        g_indexed = false;
    }
    // A window that waits for its pictures lists nothing yet; one that lists all it draws has shown.
    bool held = false;
    std::vector<std::pair<size_t, size_t>> dropped;
    for (Opening& opening : g_opening)
        if (opening.held)
            dropped.insert(dropped.end(), opening.listed.begin(), opening.listed.end()), held = true;
    std::erase_if(g_opening, [](const Opening& opening) { return !opening.held && !opening.listed.empty(); });
    std::ranges::sort(dropped, std::greater());
    for (const auto& [first, end] : dropped)
        commands.erase(commands.begin() + ptrdiff_t(first), commands.begin() + ptrdiff_t(end));
    // What only prepared nodes draw, or what was held back, is not shown yet, and may be rasterised behind the frame.
    std::unordered_set<const Image*> shown;
    const bool ahead = !unseen.empty() || held;
    if (ahead)
        for (const DrawCommand& command : commands)
            shown.insert(command.image.get());
    Guarded(nullptr, [&] { SvgQueue::Finish([&](const Image& image) { return ahead && !shown.contains(&image); }); });
    // Five screens' worth of pixels holds a background, a fight and a window. What has not been drawn for a while
    // is let go even below that: a fight that goes on sheds the pictures of the screens before it.
    ImageCache::Trim(size_t(g_size.x * g_size.y) * 4 * 5, IdleFrames);
}

Relisted& Tally()
{
    return g_tally;
}

SameMoment::SameMoment()
{
    g_moment = Seconds();
}

SameMoment::~SameMoment()
{
    g_moment = -1;
}

std::shared_ptr<Image> Capture()
{
    std::vector<DrawCommand> commands;
    {
        const struct Capturing
        {
            Capturing() { g_capturing = true; }
            ~Capturing() { g_capturing = false; }
        } capturing;
        Record(commands);
    }
    auto image = std::make_shared<Image>(int(g_size.x), int(g_size.y));
    Compositor::Draw(commands, {image->Row(0), image->Stride(), image->Width(), image->Height()},
                     {0, 0, g_size.x, g_size.y});
    image->FindSpans();
    return image;
}
}
