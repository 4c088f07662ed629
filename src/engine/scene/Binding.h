#pragma once

#include "engine/scene/Component.h"

#include <optional>
#include <typeinfo>

// A field that scene files fill with handlers: `onClick="ClickBuy"`, `"ClickTab(2)"`, `"Shop::Open CloseWindow"`.
// A handler takes nothing, or one int or bool: the number in brackets, else the event's own value.
class Event
{
public:
    struct Target
    {
        Ref<Component> component;
        void (*call)(Component&, int) = nullptr;
        std::optional<int> argument;
        // "Class::Handler"
        std::string name;
    };

    void Add(std::function<void()> listener) { m_listeners.push_back(std::move(listener)); }
    void Add(Target target) { m_targets.push_back(std::move(target)); }
    void operator()(int value = 0) const;
    bool Empty() const { return m_targets.empty() && m_listeners.empty(); }
    const std::vector<Target>& Targets() const { return m_targets; }

private:
    std::vector<Target> m_targets;
    std::vector<std::function<void()>> m_listeners;
};

// These throw on text that is no such value. Lists are separated by commas.
void ReadValue(std::string_view text, int& value);
void ReadValue(std::string_view text, int64_t& value);
void ReadValue(std::string_view text, float& value);
void ReadValue(std::string_view text, double& value);
void ReadValue(std::string_view text, bool& value);
void ReadValue(std::string_view text, std::string& value);
void ReadValue(std::string_view text, Vec2& value);
void ReadValue(std::string_view text, Vec3& value);
void ReadValue(std::string_view text, Color& value);
void ReadValue(std::string_view text, Align& value);
void ReadValue(std::string_view text, std::vector<int>& value);
void ReadValue(std::string_view text, std::vector<float>& value);
void ReadValue(std::string_view text, std::vector<std::string>& value);
template <class E>
requires std::is_enum_v<E>
void ReadValue(std::string_view text, E& value)
{
    int number = 0;
    ReadValue(text, number);
    value = E(number);
}

// How a scene file fills one type of field: from text, with a node's object, or with handlers.
struct FieldKind
{
    void (*read)(std::string_view, void*) = nullptr;
    Object* (*pick)(Node&) = nullptr;
    // The handle to fill; for a list the one at the index, or a new last one for -1.
    RefBase& (*slot)(void*, int) = nullptr;
    bool list = false, event = false;
};

template <class T>
Object* PickObject(Node& node)
{
    if constexpr (std::is_same_v<T, Node>)
        return &node;
    else
        return node.Get<T>();
}

template <class T>
inline constexpr FieldKind KindOf{.read = [](std::string_view text, void* f) { ReadValue(text, *static_cast<T*>(f)); }};
template <>
inline constexpr FieldKind KindOf<Event>{.event = true};
template <class T>
inline constexpr FieldKind KindOf<Ref<T>>{.pick = PickObject<T>,
                                          .slot = [](void* f, int) -> RefBase& { return *static_cast<Ref<T>*>(f); }};
template <class T>
class BuiltRef;
template <class T>
inline constexpr FieldKind KindOf<BuiltRef<T>>{.pick = PickObject<T>, .slot = [](void* f, int) -> RefBase& {
                                                   return *static_cast<Ref<T>*>(static_cast<BuiltRef<T>*>(f));
                                               }};
template <class T>
inline constexpr FieldKind KindOf<std::vector<Ref<T>>>{.pick = PickObject<T>,
                                                       .slot = [](void* f, int index) -> RefBase& {
                                                           auto& list = *static_cast<std::vector<Ref<T>>*>(f);
                                                           const size_t at = index < 0 ? list.size() : size_t(index);
                                                           while (list.size() <= at)
                                                               list.push_back({});
                                                           return list[at];
                                                       },
                                                       .list = true};

// A field or handler that scene files can name.
struct Member
{
    std::string_view name;
    const FieldKind* kind = nullptr;
    void* (*address)(Component&) = nullptr;
    bool required = false;
    void (*call)(Component&, int) = nullptr;
};

// What scene files know of a component class.
struct ComponentType
{
    ComponentType(const char* name, const char* baseName, const std::type_info& id, Component* (*create)(),
                  std::initializer_list<Member> members);

    static const ComponentType* Named(std::string_view name);
    static const ComponentType* Of(const Component& component);
    static const ComponentType* Of(const std::type_info& id);
    const ComponentType* Base() const;
    bool Is(std::string_view className) const;
    // Its own or a base's.
    const Member* FindMember(std::string_view memberName) const;

    std::string_view name, baseName;
    Component* (*create)();
    std::vector<Member> members;
};

template <class T>
Component* CreateComponent()
{
    if constexpr (std::is_default_constructible_v<T>)
        return new T;
    else
        return nullptr;
}

template <class Self, class Owner>
void CallHandler(Self& self, void (Owner::*handler)(), int)
{
    (self.*handler)();
}

template <class Self, class Owner, class Argument>
void CallHandler(Self& self, void (Owner::*handler)(Argument), int value)
{
    (self.*handler)(Argument(value));
}

// Lists a class for the scene files, once, in its .cpp. Members are public, and the base's members are inherited:
//   COMPONENT(CreateNickNameWindow, Window, FIELDS(m_MessageInputLabel, m_BtnNeedItem), HANDLERS(ClickSendMessage));
// A Ref in FIELDS must be bound by the scene; one in OPTIONAL_FIELDS may stay empty.
#define COMPONENT(Class, Base, ...)                                                                                    \
    static const ComponentType Class##Type_ = [] {                                                                     \
        using Self = Class;                                                                                            \
        static_assert(std::is_base_of_v<Base, Self>);                                                                  \
        static_assert(KeysWhatItReads<Self>, "a class that measures, lays out or draws anew keys it too");             \
        return ComponentType(#Class, #Base, typeid(Self), CreateComponent<Self>, {__VA_ARGS__});                       \
    }()
#define FIELDS(...) BIND_EACH(BIND_REQUIRED, __VA_ARGS__)
#define OPTIONAL_FIELDS(...) BIND_EACH(BIND_OPTIONAL, __VA_ARGS__)
#define HANDLERS(...) BIND_EACH(BIND_HANDLER, __VA_ARGS__)

#define BIND_FIELD(f, required)                                                                                        \
    Member                                                                                                             \
    {                                                                                                                  \
#f, &KindOf < decltype(Self::f)>, [](Component & c) -> void* { return &static_cast<Self&>(c).f; }, required    \
    }
#define BIND_REQUIRED(f) BIND_FIELD(f, true)
#define BIND_OPTIONAL(f) BIND_FIELD(f, false)
#define BIND_HANDLER(h)                                                                                                \
    Member                                                                                                             \
    {                                                                                                                  \
#h, nullptr, nullptr, false, [](Component & c, int v) { CallHandler(static_cast<Self&>(c), &Self::h, v); }     \
    }
// Applies a macro to each of up to 80 names.
#define BIND_EACH(macro, ...) BIND_SCAN(BIND_STEP(macro, __VA_ARGS__))
#define BIND_STEP(macro, first, ...) macro(first) __VA_OPT__(, BIND_AGAIN BIND_PARENS(macro, __VA_ARGS__))
#define BIND_AGAIN() BIND_STEP
#define BIND_PARENS ()
#define BIND_SCAN(...) BIND_SCAN2(BIND_SCAN2(BIND_SCAN2(BIND_SCAN2(__VA_ARGS__))))
#define BIND_SCAN2(...) BIND_SCAN1(BIND_SCAN1(BIND_SCAN1(BIND_SCAN1(__VA_ARGS__))))
#define BIND_SCAN1(...) BIND_SCAN0(BIND_SCAN0(BIND_SCAN0(BIND_SCAN0(__VA_ARGS__))))
#define BIND_SCAN0(...) __VA_ARGS__
