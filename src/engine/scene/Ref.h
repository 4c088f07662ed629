#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

class Object;

// Outlives its object, so that a handle can tell that the object is gone.
struct ObjectSlot
{
    Object* object = nullptr;
    uint32_t generation = 0;
    // How many times its object was switched off, beside the generation so that both are read at once.
    uint32_t rests = 0;
};

// Anything in the scene that handles can point at: a node or a component.
class Object
{
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // The slot that its handles point at and, with it, which of the objects that held that slot this one is and how
    // many times it was switched off. Together they tell it from every other that ever was, though one made later may
    // take its address, and from itself as it was before it was last switched off.
    const void* Slot() const { return m_slot; }
    uint64_t Lifetime() const { return uint64_t(m_slot->generation) << 32 | m_slot->rests; }

protected:
    void CountRest() { ++m_slot->rests; }

private:
    friend class RefBase;
    ObjectSlot* m_slot;
};

// The untyped part of Ref.
class RefBase
{
public:
    Object* GetObject() const { return m_slot && m_slot->generation == m_generation ? m_slot->object : nullptr; }
    void Reset(const Object* object = nullptr)
    {
        m_slot = object ? object->m_slot : nullptr;
        m_generation = m_slot ? m_slot->generation : 0;
    }
    explicit operator bool() const { return GetObject(); }
    // Where the handle looks first, to be asked for from memory ahead of a use.
    const void* SlotAddress() const { return m_slot; }

protected:
    // Inlined, as it is asked at nearly every use of a handle; only the throw is not.
    Object& Live() const
    {
        if (Object* object = GetObject()) [[likely]]
            return *object;
        Unusable();
    }

private:
    [[noreturn]] void Unusable() const;

    ObjectSlot* m_slot = nullptr;
    uint32_t m_generation = 0;
};

// A weak handle: it turns empty when its object is destroyed, and using an empty one throws. T may be incomplete
// where the handle is only declared.
template <class T>
class Ref : public RefBase
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Reset(object); }
    template <class U>
    requires(!std::is_same_v<T, U>) Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return static_cast<T*>(GetObject()); }
    T* operator->() const { return static_cast<T*>(&Live()); }
    T& operator*() const { return static_cast<T&>(Live()); }
    bool operator==(const Ref& other) const { return GetObject() == other.GetObject(); }
};
