#include "engine/scene/SceneBuilder.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/scene/Binding.h"
#include "engine/scene/NodeAttributes.h"
#include "engine/scene/NodeIndex.h"
#include "engine/scene/SceneLibrary.h"

#include <algorithm>
#include <map>
#include <unordered_set>

using Element = SceneElement;
using Text = std::string_view;

namespace
{
std::unique_ptr<SceneLibrary> g_library;

template <class... Args>
[[noreturn]] void Refuse(Text pattern, const Args&... args)
{
    throw std::runtime_error(Format(pattern, args...));
}

// A member of one component.
struct Found
{
    Component* component = nullptr;
    const Member* member = nullptr;

    explicit operator bool() const { return member; }
    void* Address() const { return member->address(*component); }
};

Found MemberOf(Component* component, Text className, Text name)
{
    const ComponentType* type = component ? component->Type() : nullptr;
    if (!type || (!className.empty() && !type->Is(className)))
        return {};
    return {component, type->FindMember(name)};
}

// Looks at the node's own components from `first` on, then upwards as far as `top`, then at its other components.
Found NearestMember(const Node& start, size_t first, const Node* top, Text className, Text name)
{
    for (const Node* node = &start; node; node = node == top ? nullptr : node->Parent())
        for (size_t i = node == &start ? first : 0; i < node->Components().size(); ++i)
            if (const Found found = MemberOf(node->Components()[i].get(), className, name))
                return found;
    return first > 0 ? NearestMember(start, 0, &start, className, name) : Found{};
}

// Takes "Class<separator>" off the front of the text.
Text TakeClass(Text& text, Text separator)
{
    const size_t at = text.find(separator);
    if (at == text.npos)
        return {};
    return std::exchange(text, text.substr(at + separator.size())).substr(0, at);
}

// Takes a bracketed number off the end of the text.
std::optional<int> TakeNumber(Text& text, char open)
{
    const size_t at = text.find(open);
    if (at == text.npos)
        return std::nullopt;
    int number = 0;
    ReadValue(text.substr(at + 1, text.size() - at - 2), number);
    text = text.substr(0, at);
    return number;
}

void Assign(const Found& field, int index, Node& node)
{
    const FieldKind* kind = field.member->kind;
    if (!kind || !kind->pick)
        Refuse("{0} is not a reference", field.member->name);
    Object* object = kind->pick(node);
    if (!object)
        Refuse("{0} has no component of the type of {1}", node.Path(), field.member->name);
    RefBase& slot = kind->slot(field.Address(), index);
    if (slot)
        Refuse("{0} of {1} is bound twice", field.member->name, field.component->Describe());
    slot.Reset(object);
}

// The first node in tree order at or below `top` that suits the field, leaving out the child `searched`.
Node* FirstSuited(Node& top, const Node* searched, const FieldKind& kind)
{
    if (kind.pick(top))
        return &top;
    for (Node* child : top.Children())
        if (child != searched && !child->Destroyed())
            if (Node* found = FirstSuited(*child, nullptr, kind))
                return found;
    return nullptr;
}

// The nearest node of that path, or for "*" the nearest that suits the field. Going up for "*", the subtree just
// searched holds nothing that suits, so it is not searched again.
Node& NearestNode(const Found& field, Text path, const NodeIndex* index)
{
    const Node* searched = nullptr;
    for (Node* around = &field.component->GetNode(); around; searched = around, around = around->Parent())
        if (path == "*")
        {
            if (Node* node = FirstSuited(*around, searched, *field.member->kind))
                return *node;
        }
        else if (Node* node = index ? index->Find(*around, path) : around->Find(path))
            return *node;
    Refuse("{0}: nothing matches \"{1}\"", field.member->name, path);
}

// Whether `a` comes before `b` in tree order.
bool Before(const Node& a, const Node& b)
{
    std::vector<const Node*> aUp, bUp;
    for (const Node* node = &a; node; node = node->Parent())
        aUp.push_back(node);
    for (const Node* node = &b; node; node = node->Parent())
        bUp.push_back(node);
    auto aDown = aUp.rbegin(), bDown = bUp.rbegin();
    for (; aDown != aUp.rend() && bDown != bUp.rend() && *aDown == *bDown; ++aDown, ++bDown)
        continue;
    if (aDown == aUp.rend() || bDown == bUp.rend())
        return aDown == aUp.rend();
    const auto& siblings = (*aDown)->Parent()->Children();
    return std::ranges::find(siblings, *aDown) < std::ranges::find(siblings, *bDown);
}

// The nodes of a growing tree by name, so that placing each object of the scene files under its parent does not walk
// the tree, nor walk all of it in vain while the parent is still to come.
class NameIndex
{
public:
    void Add(Node& node)
    {
        m_nodes[node.name].push_back(&node);
        for (Node* child : node.Children())
            Add(*child);
    }

    // What around.Find(path) gives, as long as no node below was renamed since it was added.
    Node* Find(Node& around, Text path) const
    {
        const auto named = m_nodes.find(std::string(path.substr(path.rfind('/') + 1)));
        Node* first = nullptr;
        for (Node* node : named == m_nodes.end() ? std::vector<Node*>{} : named->second)
            if (node->EndsWith(path) && Reaches(*node, around) && (!first || Before(*node, *first)))
                first = node;
        return first;
    }

private:
    // Whether the search from `around` gets to the node: it is below, and nothing between is destroyed.
    static bool Reaches(const Node& node, const Node& around)
    {
        for (const Node* at = &node; at; at = at->Parent())
            if (at == &around)
                return true;
            else if (at->Destroyed())
                return false;
        return false;
    }

    std::unordered_map<std::string, std::vector<Node*>> m_nodes;
};

bool SameFile(Element a, Element b)
{
    return a && b && a.Record()->document == b.Record()->document;
}

void CopyState(const Node& from, Node& to)
{
    to.position = from.position;
    to.scale = from.scale;
    to.rotation = from.rotation;
    to.mirror = from.mirror;
    to.alpha = from.alpha;
    to.SetActive(from.ActiveSelf());
    for (size_t i = 0; i < std::min(from.Children().size(), to.Children().size()); ++i)
        CopyState(*from.Children()[i], *to.Children()[i]);
}
}

// One load or one instantiation, from the first element to the last check.
class SceneBuilder::Run
{
public:
    enum class Mode
    {
        Load,
        Template,
        Copy
    };

    explicit Run(Mode mode) : m_mode(mode) {}

    void Build(Element element, const SceneScope::Ptr& scope, Node& parent)
    {
        std::string buffer;
        const auto holds = [&](SceneElement::Attribute condition) {
            const Text value = g_library->Fill(condition.Value(), scope.get(), buffer);
            return !value.empty() && value != "false";
        };
        const auto repeat = element.Find("repeat");
        int times = 1;
        if (repeat)
            At(element, [&] { ReadValue(g_library->Fill(repeat.Value(), scope.get(), buffer), times); });
        if (const auto condition = element.Find("if");
            (condition && !holds(condition)) || holds(element.Find("unless")))
            return;
        if (Text(element.Name()) == "Slot")
            return FillSlot(element.Find("name").Value(), scope.get(), parent);
        for (int i = 0; i < times; ++i)
            BuildNode(element,
                      repeat ? std::make_shared<SceneScope>(
                                   SceneScope{{{"i", Format("{0}", i)}, {"n", Format("{0}", i + 1)}}, scope})
                             : scope,
                      parent);
    }

    // With `waits`, only the node and its components are made now: what is below it is built by Complete.
    Node& BuildNode(Element element, const SceneScope::Ptr& scope, Node& parent, bool waits = false)
    {
        std::vector<Layer> layers = Unfold(element, scope);
        Node& node = parent.CreateChild(element.Name());
        SetSource(node, element.Record(), scope);
        if (!m_top && m_mode != Mode::Load)
            m_top = &node;
        const size_t firstMade = m_made.size();
        for (Layer& layer : layers)
            At(layer.element, [&] { AddComponents(node, layer, &layer == &layers.front(), element); });
        m_users.push_back(element);
        for (const Layer& layer : layers)
            for (const SceneRecord::Attribute& attribute : layer.element.Attributes())
                At(layer.element, [&] { SetAttribute(node, layer, attribute); });
        m_users.pop_back();
        if (waits)
        {
            // Its own components are checked once what they bind below them is there.
            std::vector<std::pair<Element, Component*>> made(m_made.begin() + firstMade, m_made.end());
            m_made.resize(firstMade);
            g_waiting.push_back({&node, element, std::move(layers), std::move(made)});
        }
        else
            BuildChildren(node, element, layers);
        return node;
    }

    // Builds what a node that was left waiting holds, and checks it as a load does.
    static void Complete(Node& node)
    {
        const auto waiting =
            std::ranges::find_if(g_waiting, [&](const Waiting& entry) { return entry.node.Get() == &node; });
        if (waiting == g_waiting.end())
            return;
        Waiting taken = std::move(*waiting);
        g_waiting.erase(waiting);
        Run run(Mode::Load);
        run.m_completing = &node;
        run.m_made = std::move(taken.made);
        run.BuildChildren(node, taken.element, taken.layers);
        // As at load, an object waits for a parent that comes with a later one.
        run.BuildAsParentsCome(std::move(taken.objects), [&](const Element object) {
            // "Window//A//B" is the first B anywhere below the first A anywhere below the window.
            Node* parent = &node;
            for (Text path = ParentPath(object); parent && path.find("//") != Text::npos;)
            {
                path = path.substr(path.find("//") + 2);
                parent = parent->Find(path.substr(0, path.find("//")));
            }
            if (parent)
                run.Build(object, nullptr, *parent);
            return parent != nullptr;
        });
        run.Finish();
    }

    // Hands each object to `place`, which builds it if its parent is there and says whether it did, again and again
    // until every one is built; once a round builds none, each left stops the load.
    template <class Place>
    void BuildAsParentsCome(std::vector<Element> waiting, const Place& place)
    {
        while (!waiting.empty())
        {
            std::vector<Element> still;
            for (const Element object : waiting)
                if (!place(object))
                    still.push_back(object);
            if (still.size() == waiting.size())
                for (const Element object : std::exchange(still, {}))
                    At(object, [&] { Refuse("there is no \"{0}\" to go under", ParentPath(object)); });
            waiting = std::move(still);
        }
    }

    static SceneScope::Ptr Parameters(const SceneLibrary::Template& used, Element use, const SceneScope::Ptr& useScope)
    {
        auto scope = std::make_shared<SceneScope>(SceneScope{.use = use, .useScope = useScope});
        scope->values.reserve(std::ranges::count_if(
            used.declaration.Attributes(), [](const auto& parameter) { return Text(parameter.name) != "name"; }));
        std::string buffer;
        for (const SceneRecord::Attribute& parameter : used.declaration.Attributes())
            if (const Text name = parameter.name; name != "name")
            {
                const auto given = use.Find(name);
                std::string value(given ? g_library->Fill(given.Value(), useScope.get(), buffer)
                                        : g_library->Fill(parameter.value, scope.get(), buffer));
                scope->values.emplace_back(name, std::move(value));
            }
        return scope;
    }

    template <class Action>
    void At(Element element, const Action& action)
    {
        try
        {
            action();
        }
        catch (const std::exception& error)
        {
            // The build goes on, so that one run names all the faults.
            if (const std::string fault = g_library->Place(Blamed(element)) + error.what();
                m_faults.find(fault) == m_faults.npos)
                m_faults += (m_faults.empty() ? "" : "\n") + fault;
        }
    }

    // Resolves what had to wait for the whole tree, and checks every new component.
    void Finish()
    {
        for (const auto& [element, action] : m_later)
            At(element, action);
        m_index.reset();
        for (const auto& [element, component] : m_made)
            At(element, [&] {
                for (const ComponentType* type = component->Type(); type; type = type->Base())
                    for (const Member& member : type->members)
                        if (member.required && member.kind->pick && !member.kind->list &&
                            !member.kind->slot(member.address(*component), 0))
                            Refuse("{0} of {1} is not bound", member.name, component->Describe());
                component->Validate();
            });
        if (!m_faults.empty())
            throw SceneError(m_faults);
    }

private:
    // An element that describes a node. A template's use lies over the template's root, which may be a use itself.
    struct Layer
    {
        Element element;
        SceneScope::Ptr scope;
        const SceneLibrary::Template* used = nullptr;
        // The node's components before this one belong to the templates underneath.
        size_t firstComponent = 0;
    };

    // A bad value inside a template of another file comes from a parameter, so the fault is laid at its use.
    Element Blamed(Element element) const
    {
        for (auto user = m_users.rbegin(); user != m_users.rend() && !SameFile(element, m_users.front()); ++user)
            element = *user;
        return element;
    }

    void BuildChildren(Node& node, Element element, const std::vector<Layer>& layers)
    {
        m_users.push_back(element);
        for (const Layer& layer : layers)
            for (const Element child : layer.element.ChildNodes())
            {
                const Text slot = child.Find("slot").Value();
                if (layer.used && std::ranges::count(layer.used->slots, slot))
                    continue;
                if (!slot.empty())
                    g_library->Fail(child, Format("there is no slot \"{0}\" here", slot));
                Build(child, layer.scope, node);
            }
        m_users.pop_back();
    }

    // A node built without what is below it, and what building that needs.
    struct Waiting
    {
        Ref<Node> node;
        Element element;
        std::vector<Layer> layers;
        std::vector<std::pair<Element, Component*>> made;
        // Objects of the scene files that go under it, as "Window//Below" or "Window", in the order of the load.
        std::vector<Element> objects;
        // The classes that building it makes, with their bases, noted when first asked.
        std::optional<std::unordered_set<const ComponentType*>> classes;
    };

    // The cosmetic draws that waking what is below the element makes, for each figure written with its name. One
    // that comes through a template's parameter is not counted.
    static int FigureDraws(Element element)
    {
        int draws = 0;
        for (const Element child : element.ChildNodes())
        {
            int times = 1;
            if (const Text repeat = child.Find("repeat").Value(); !repeat.empty() && repeat.find('{') == Text::npos)
                ReadValue(repeat, times);
            const Text figure = child.Find("figure").Value();
            const bool named = Text(child.Name()) == "Figure" && !figure.empty() && figure.find('{') == Text::npos;
            draws += times * ((named && SceneBuilder::figureDraws ? SceneBuilder::figureDraws(figure) : 0) +
                              FigureDraws(child));
        }
        return draws;
    }
    // What a template makes, noted once: its classes with their bases, and how many templates deep it reaches.
    struct Noted
    {
        std::vector<const ComponentType*> classes;
        int reach = 0;
        enum State
        {
            New,
            Noting,
            Done
        } state = New;
    };
    // A template that comes in again while it is being noted, through itself or others, reaches without end.
    static constexpr int EndlessReach = 1 << 20, NotedDepth = 16;

    static inline std::vector<Waiting> g_waiting;
    // Entries stay where they are as others are added, so a walk may hold one while noting those below.
    static inline std::unordered_map<const SceneLibrary::Template*, Noted> g_noted;
    static inline bool g_buildAll = false;

public:
    static bool Waits(const Node& node)
    {
        return std::ranges::any_of(g_waiting, [&](const Waiting& entry) { return entry.node.Get() == &node; });
    }
    static int FigureDraws(const Node& node)
    {
        int draws = 0;
        for (const Waiting& entry : g_waiting)
            if (entry.node.Get() == &node)
                for (const Layer& layer : entry.layers)
                    draws += FigureDraws(layer.element);
        return draws;
    }
    static std::vector<Node*> AllWaiting()
    {
        std::vector<Node*> nodes;
        for (const Waiting& entry : g_waiting)
            if (Node* node = entry.node.Get())
                nodes.push_back(node);
        return nodes;
    }
    static void Forget()
    {
        g_waiting.clear();
        g_noted.clear();
    }
    // The first node in waiting whose build makes a component of the class or of one derived from it. What it makes
    // is read from its elements and the templates they use, as written: a class named through a parameter is missed.
    static Node* Making(Text className, const Node* before)
    {
        // Only the classes that the scene knows are noted.
        const ComponentType* wanted = ComponentType::Named(className);
        if (!wanted)
            return nullptr;
        for (Waiting& entry : g_waiting)
        {
            if (!entry.classes)
            {
                entry.classes.emplace();
                std::vector<Element> elements(entry.objects);
                for (const Layer& layer : entry.layers)
                    elements.push_back(layer.element);
                for (const Element element : elements)
                    NoteClasses(element, *entry.classes, 0);
            }
            if (Node* node = entry.node.Get();
                node && node != before && entry.classes->contains(wanted) && (!before || Before(*node, *before)))
                return node;
        }
        return nullptr;
    }
    static void NoteClass(Text name, std::unordered_set<const ComponentType*>& classes)
    {
        // A class noted before came with its bases, so the walk up stops there.
        for (const ComponentType* type = ComponentType::Named(name); type && classes.insert(type).second;
             type = type->Base())
            continue;
    }
    // The windows in waiting use the same templates over and over, so each template is walked once and what it makes
    // is kept. A template that reaches too deep for the depth at which it is used is walked again where it is, as a
    // walk cut off at that depth notes less.
    static const Noted& NoteTemplate(const SceneLibrary::Template& used)
    {
        Noted& noted = g_noted[&used];
        if (noted.state == Noted::Noting)
            noted.reach = EndlessReach;
        if (noted.state != Noted::New)
            return noted;
        noted.state = Noted::Noting;
        std::unordered_set<const ComponentType*> classes;
        int reach = 0;
        const auto walk = [&](const auto& self, Element element) -> void {
            NoteClass(element.Name(), classes);
            for (const Text name : Words(element.Find("component").Value()))
                NoteClass(name, classes);
            if (const auto* inner = g_library->FindTemplate(element.Name()); inner && inner->root != element)
            {
                const Noted& below = NoteTemplate(*inner);
                classes.insert(below.classes.begin(), below.classes.end());
                reach = std::max(reach, std::min(below.reach + 1, EndlessReach));
            }
            for (const Element child : element.ChildNodes())
                self(self, child);
        };
        walk(walk, used.root);
        // Met again while its own walk went on, it reaches without end already, and what it noted is not all.
        noted.state = Noted::Done;
        noted.reach = std::max(noted.reach, reach);
        noted.classes.assign(classes.begin(), classes.end());
        return noted;
    }
    static void NoteClasses(Element element, std::unordered_set<const ComponentType*>& classes, int depth)
    {
        NoteClass(element.Name(), classes);
        for (const Text name : Words(element.Find("component").Value()))
            NoteClass(name, classes);
        if (const auto* used = g_library->FindTemplate(element.Name());
            used && used->root != element && depth < NotedDepth)
        {
            // The template's own walk goes from depth + 1, and follows templates only while above the limit.
            if (const Noted& noted = NoteTemplate(*used); depth + 1 + noted.reach <= NotedDepth)
                classes.insert(noted.classes.begin(), noted.classes.end());
            else
                NoteClasses(used->root, classes, depth + 1);
        }
        for (const Element child : element.ChildNodes())
            NoteClasses(child, classes, depth);
    }
    static Text ParentPath(Element object)
    {
        return object.Find("under").ValueOr(object.Parent().Find("under").ValueOr("UI"));
    }
    // Keeps an object for the waiting node that its path begins with; false if it begins with none.
    static bool WaitUnder(Node& node, Element object)
    {
        for (Waiting& entry : g_waiting)
            if (entry.node.Get() == &node)
                return entry.objects.push_back(object), true;
        return false;
    }
    static void BuildAllAtLoad(bool all) { g_buildAll = all; }
    static bool LazyObject(Element object)
    {
        std::string buffer;
        const Text value = g_library->Fill(object.Find("lazy").Value(), nullptr, buffer);
        return !g_buildAll && !value.empty() && value != "false";
    }

private:
    // The innermost layer comes first.
    static std::vector<Layer> Unfold(Element element, SceneScope::Ptr scope)
    {
        std::vector<Layer> layers;
        for (;;)
        {
            const auto* used = g_library->FindTemplate(element.Name());
            // Inside a template its own name means the class.
            if (used && used->root == element)
                used = nullptr;
            if (layers.size() > 16)
                g_library->Fail(element, "the templates use each other without end");
            layers.insert(layers.begin(), {element, scope, used});
            if (!used)
                return layers;
            scope = Parameters(*used, element, scope);
            element = used->root;
        }
    }

    void FillSlot(Text name, const SceneScope* scope, Node& parent)
    {
        while (scope && scope->outer)
            scope = scope->outer.get();
        if (scope)
            for (const Element child : scope->use.ChildNodes())
                if (name == child.Find("slot").Value())
                    Build(child, scope->useScope, parent);
    }

    void AddComponents(Node& node, Layer& layer, bool innermost, Element user)
    {
        const auto add = [&](Text className) {
            const ComponentType* type = ComponentType::Named(className);
            Component* component = type ? type->create() : nullptr;
            if (!component)
                Refuse("there is no template or component \"{0}\"", className);
            m_made.emplace_back(Blamed(user), &AddAsleep(node, component));
        };
        layer.firstComponent = node.Components().size();
        const Text tag = layer.element.Name();
        if (innermost && (tag == "Row" || tag == "Column" || tag == "Grid"))
            node.style.flow = tag == "Row" ? Flow::Row : tag == "Column" ? Flow::Column : Flow::Grid;
        else if (innermost && tag != "Node")
            add(tag);
        std::string buffer;
        for (const Text className :
             Words(g_library->Fill(layer.element.Find("component").Value(), layer.scope.get(), buffer)))
            add(className);
    }

    void SetAttribute(Node& node, const Layer& layer, const SceneRecord::Attribute& attribute)
    {
        const Text name = attribute.name;
        if (name == "component" || name == "if" || name == "unless" || name == "repeat" || name == "slot" ||
            name == "under" || name == "lazy" || (layer.used && name != "name" && layer.used->declaration.Find(name)))
            return;
        std::string buffer;
        const Text value = g_library->Fill(attribute.value, layer.scope.get(), buffer);
        if (name == "bind")
            for (const Text field : Words(value))
                Bind(node, layer, field);
        else if (!SetNodeAttribute(node, name, value))
            SetField(node, layer, name, value);
    }

    void SetField(Node& node, const Layer& layer, Text name, Text value)
    {
        const Found field = NearestMember(node, layer.firstComponent, &node, {}, name);
        if (!field || !field.member->kind)
            Refuse("<{0}> has no attribute or field \"{1}\"", layer.element.Name(), name);
        const FieldKind& kind = *field.member->kind;
        if (kind.read)
            kind.read(value, field.Address());
        else if (kind.event)
            for (const Text handler : Words(value))
                Connect(node, layer, *static_cast<Event*>(field.Address()), handler);
        else if (!value.empty())
            Later(layer, [this, field, paths = std::string(value)] {
                for (const Text path : Split(paths, ','))
                    Assign(field, -1, NearestNode(field, Trim(path), IndexAbove(field.component->GetNode())));
            });
    }

    void Bind(Node& node, const Layer& layer, Text name)
    {
        const Text className = TakeClass(name, ".");
        const int index = TakeNumber(name, '[').value_or(-1);
        if (const Found field = NearestMember(node, layer.firstComponent, m_top, className, name))
            return Assign(field, index, node);
        // What the original was bound to outside itself stays with the original.
        if (m_mode == Mode::Copy)
            return;
        if (className.empty())
            Refuse("no component at or above {0} has a field \"{1}\"", node.Path(), name);
        Later(layer, [this, &node, index, className = std::string(className), name = std::string(name)] {
            Assign(Anywhere(className, name), index, node);
        });
    }

    void Connect(Node& node, const Layer& layer, Event& event, Text name)
    {
        const Text className = TakeClass(name, "::");
        const auto add = [&event, argument = TakeNumber(name, '(')](const Found& handler) {
            if (!handler.member->call)
                Refuse("{0} is not a handler", handler.member->name);
            event.Add({handler.component, handler.member->call, argument,
                       Format("{0}::{1}", handler.component->Type()->name, handler.member->name)});
        };
        if (const Found handler = NearestMember(node, layer.firstComponent, nullptr, className, name))
            return add(handler);
        if (className.empty())
            Refuse("no component at or above {0} has a handler \"{1}\"", node.Path(), name);
        Later(layer, [this, add, className = std::string(className), name = std::string(name)] {
            add(Anywhere(className, name));
        });
    }

    // The tree keeps its shape while the references are resolved, so each class is looked up in it once. A class
    // that the scene lacks would otherwise have the whole tree walked for every reference to it.
    Found Anywhere(Text className, Text name)
    {
        auto known = m_classes.find(className);
        if (known == m_classes.end())
            known = m_classes.emplace(std::string(className), Scene::FindBuilt(className)).first;
        const Found found = MemberOf(known->second, className, name);
        if (!found)
            Refuse("the scene has no {0} with \"{1}\"", className, name);
        return found;
    }

    // The tree keeps its shape while the references are resolved, so after a load one index serves them all. An
    // instance's references are mostly found within it, sooner than an index of the whole tree could be made; so are
    // those of a window built when first opened, which is indexed alone, as the whole tree grows with every window.
    const NodeIndex* IndexAbove(Node& node)
    {
        if (m_mode != Mode::Load)
            return nullptr;
        Node* top = &node;
        while (top->Parent() && top != m_completing)
            top = top->Parent();
        if (!m_index || &m_index->Top() != top)
            m_index.emplace(*top);
        return &*m_index;
    }

    void Later(const Layer& layer, std::function<void()> action)
    {
        m_later.emplace_back(Blamed(layer.element), std::move(action));
    }

    Mode m_mode;
    std::string m_faults;
    // Above this node an instance binds nothing.
    Node* m_top = nullptr;
    // The elements being built, outermost first.
    std::vector<Element> m_users;
    std::vector<std::pair<Element, std::function<void()>>> m_later;
    std::vector<std::pair<Element, Component*>> m_made;
    std::optional<NodeIndex> m_index;
    std::map<std::string, Component*, std::less<>> m_classes;
    // The window that waited to be built, when that is what is built.
    Node* m_completing = nullptr;
};

Component& SceneBuilder::AddAsleep(Node& node, Component* component)
{
    component->m_node = &node;
    node.m_quiet = node.m_quietOver = false;
    node.Relayout();
    return *node.m_components.emplace_back(component);
}

void SceneBuilder::SetSource(Node& node, const SceneRecord* element, std::shared_ptr<const SceneScope> scope)
{
    node.m_sourceElement = element;
    node.m_sourceScope = std::move(scope);
}

void SceneBuilder::Load(std::vector<Scene::File> files, Node& root)
{
    Run::Forget();
    g_library = std::make_unique<SceneLibrary>(std::move(files));
    const auto parentPath = &Run::ParentPath;
    NameIndex built;
    built.Add(root);
    // "Shop//Tab1" is the first Tab1 anywhere below Shop, and "Shop//Runes//Tab1" the first below that one's Runes.
    const auto find = [&](Text path) {
        Node* found = built.Find(root, path.substr(0, path.find("//")));
        while (found && path.find("//") != Text::npos)
        {
            path = path.substr(path.find("//") + 2);
            found = built.Find(*found, path.substr(0, path.find("//")));
        }
        return found;
    };
    Run run(Run::Mode::Load);
    // An object waits until its parent, which may be in a later file, has been built.
    run.BuildAsParentsCome(g_library->Objects(), [&](const Element object) {
        const Text path = parentPath(object);
        const auto top = std::ranges::find(root.Children(), path, &Node::name);
        Node* parent = path.empty() ? &root : top != root.Children().end() ? *top : find(path);
        // What goes under a window that waits to be built waits with it.
        if (Node* window = parent ? nullptr : built.Find(root, path.substr(0, path.find("//")));
            window && Run::WaitUnder(*window, object))
            return true;
        if (!parent)
            return false;
        const size_t before = parent->Children().size();
        // A window that is built when first opened: only its own node and components for now.
        if (Run::LazyObject(object))
            run.At(object, [&] {
                if (object.Find("repeat") || object.Find("if") || object.Find("unless"))
                    Refuse("a lazy object is made once, as it is");
                run.BuildNode(object, nullptr, *parent, true);
            });
        else
            run.Build(object, nullptr, *parent);
        for (size_t i = before; i < parent->Children().size(); ++i)
            built.Add(*parent->Children()[i]);
        return true;
    });
    run.Finish();
}

bool SceneBuilder::Waits(const Node& node)
{
    return Run::Waits(node);
}

int SceneBuilder::FigureDraws(const Node& node)
{
    return Run::FigureDraws(node);
}

std::vector<Node*> SceneBuilder::WaitingNodes()
{
    return Run::AllWaiting();
}

Node* SceneBuilder::Making(std::string_view className, const Node* before)
{
    return Run::Making(className, before);
}

void SceneBuilder::Complete(Node& node)
{
    Run::Complete(node);
}

void SceneBuilder::BuildAllAtLoad(bool all)
{
    Run::BuildAllAtLoad(all);
}

bool SceneBuilder::HasTemplate(std::string_view name)
{
    return g_library && g_library->FindTemplate(name);
}

Node& SceneBuilder::Instantiate(std::string_view templateName, Node& parent)
{
    if (!HasTemplate(templateName))
        Refuse("there is no template \"{0}\"", templateName);
    const auto& used = *g_library->FindTemplate(templateName);
    Run run(Run::Mode::Template);
    Node& node = run.BuildNode(used.root, Run::Parameters(used, {}, nullptr), parent);
    if (node.name == used.root.Name())
        node.name = templateName;
    run.Finish();
    return node;
}

Node& SceneBuilder::Copy(const Node& original, Node& parent)
{
    if (!original.m_sourceElement)
        Refuse("{0} was not made from a scene file, and cannot be copied", original.Path());
    Run run(Run::Mode::Copy);
    Node& node = run.BuildNode(Element(original.m_sourceElement), original.m_sourceScope, parent);
    run.Finish();
    node.name = original.name;
    CopyState(original, node);
    return node;
}
