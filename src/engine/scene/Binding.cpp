/*
 * Converts scene-file text into typed values and keeps the registry through which component
 * classes are found by name or by C++ type. Each ComponentType enters itself there when it is
 * constructed, and inheritance is followed by looking up the base's name. The numeric readers
 * parse and throw with the offending text, and the list readers run them on each piece. Firing an
 * Event runs its bound targets first, then the listeners added by code.
 */
#include "engine/scene/Binding.h"

#include "engine/core/Numbers.h"
#include "engine/core/Strings.h"
#include "engine/scene/Scene.h"

#include <unordered_map>

namespace
{
struct Types
{
    std::unordered_map<std::string_view, const ComponentType*> byName;
    std::unordered_map<const std::type_info*, const ComponentType*> byId;
};

// Built at the first call, so that ComponentType objects that are static in other .cpp files can
// register in whatever order those files are initialised.
Types& TheTypes()
{
    static Types types;
    return types;
}

template <class T>
T Must(std::optional<T> value, std::string_view text, const char* what)
{
    if (!value)
        throw std::runtime_error("\"" + std::string(text) + "\" is not " + what);
    return *value;
}

template <class T>
void ReadList(std::string_view text, std::vector<T>& values)
{
    // Earlier contents are dropped. Empty text gives an empty list rather than one empty piece,
    // and "1, 2" reads as two values because each piece is trimmed.
    values.clear();
    if (!text.empty())
        for (const std::string_view piece : Split(text, ','))
            ReadValue(Trim(piece), values.emplace_back());
}
}

void Event::operator()(int value) const
{
    for (const Target& target : m_targets)
        Guarded(target.component.Get(), [&] {
            Scene::Ready(target.component.Get());
            // A number bound in the scene wins over the event's own: "ClickTab(2)" receives 2
            // whatever `value` is.
            target.call(*target.component, target.argument.value_or(value));
        });
    // By index and on a copy, since a listener may add another to this event and so move the
    // vector's contents while it runs. One added that way is called in the same firing.
    for (size_t i = 0; i < m_listeners.size(); ++i)
        Guarded(nullptr, std::function(m_listeners[i]));
}

void ReadValue(std::string_view text, int& value)
{
    value = Must(Parse<int>(text), text, "a whole number");
}

void ReadValue(std::string_view text, int64_t& value)
{
    value = Must(Parse<int64_t>(text), text, "a whole number");
}

void ReadValue(std::string_view text, float& value)
{
    value = Must(Parse<float>(text), text, "a number");
}

void ReadValue(std::string_view text, double& value)
{
    value = Must(Parse<double>(text), text, "a number");
}

void ReadValue(std::string_view text, bool& value)
{
    value = text == "true" || Must(text == "false" ? std::optional(false) : std::nullopt, text, "true or false");
}

void ReadValue(std::string_view text, std::string& value)
{
    value = ReplaceAll(text, "\\n", "\n");
}

void ReadValue(std::string_view text, Vec2& value)
{
    // Read as a Vec3, so "5" gives (5, 5), and a third number is accepted but dropped.
    Vec3 point;
    ReadValue(text, point);
    value = point.XY();
}

// One number stands for both x and y.
void ReadValue(std::string_view text, Vec3& value)
{
    std::vector<float> parts;
    ReadList(text, parts);
    // Must come before the indexing below, which needs at least one part.
    Must(parts.empty() || parts.size() > 3 ? std::nullopt : std::optional(true), text, "one to three numbers");
    // The comparison is used as index 0 or 1: "2" takes y from parts[0], "2,3" from parts[1].
    // Without a third number, z keeps the value it had.
    value = {parts[0], parts[parts.size() > 1], parts.size() > 2 ? parts[2] : value.z};
}

void ReadValue(std::string_view text, Color& value)
{
    value = Must(Color::FromText(text), text, "a colour");
}

void ReadValue(std::string_view text, Align& value)
{
    constexpr std::pair<std::string_view, Align> names[] = {
        {"start", Align::Start}, {"left", Align::Start}, {"top", Align::Start},  {"center", Align::Centre},
        {"end", Align::End},     {"right", Align::End},  {"bottom", Align::End}, {"stretch", Align::Stretch}};
    std::optional<Align> found;
    for (const auto& [name, align] : names)
        if (name == text)
            found = align;
    value = Must(found, text, "an alignment");
}

void ReadValue(std::string_view text, std::vector<int>& value)
{
    ReadList(text, value);
}

void ReadValue(std::string_view text, std::vector<float>& value)
{
    ReadList(text, value);
}

void ReadValue(std::string_view text, std::vector<std::string>& value)
{
    ReadList(text, value);
}

ComponentType::ComponentType(const char* name, const char* baseName, const std::type_info& id, Component* (*create)(),
                             std::initializer_list<Member> members)
    : name(name), baseName(baseName), create(create), members(members)
{
    // The registry stores the address of this very object, so it has to stay where it was
    // constructed. A second class with the same name replaces the first.
    TheTypes().byName[name] = this;
    TheTypes().byId[&id] = this;
}

const ComponentType* ComponentType::Named(std::string_view name)
{
    const auto found = TheTypes().byName.find(name);
    return found == TheTypes().byName.end() ? nullptr : found->second;
}

const ComponentType* ComponentType::Of(const Component& component)
{
    // typeid gives the object's most derived class, so a subclass that is not registered yields
    // null even if its base is.
    const auto found = TheTypes().byId.find(&typeid(component));
    return found == TheTypes().byId.end() ? nullptr : found->second;
}

const ComponentType* ComponentType::Of(const std::type_info& id)
{
    const auto found = TheTypes().byId.find(&id);
    return found == TheTypes().byId.end() ? nullptr : found->second;
}

const ComponentType* ComponentType::Base() const
{
    // Resolved at each call, not in the constructor, because the base may register later than the
    // class that names it. Null ends the chain.
    return baseName == "Component" ? nullptr : Named(baseName);
}

bool ComponentType::Is(std::string_view className) const
{
    // "Component" itself does not match through inheritance, since Base() stops before it.
    return name == className || (Base() && Base()->Is(className));
}

const Member* ComponentType::FindMember(std::string_view memberName) const
{
    // Own members are searched first, so one that shares a name with a base's hides it.
    for (const Member& member : members)
        if (member.name == memberName)
            return &member;
    const ComponentType* base = Base();
    return base ? base->FindMember(memberName) : nullptr;
}
