/*
 * Lends each object a slot for its lifetime and then recycles it, with a new generation that tells
 * old handles from new ones.
 */
#include "engine/scene/Ref.h"

#include <deque>
#include <stdexcept>
#include <vector>

namespace
{
struct Slots
{
    // A deque, since growing at the end leaves the addresses of earlier slots valid.
    std::deque<ObjectSlot> all;
    std::vector<ObjectSlot*> free;
};

// Never freed, since handles in static storage may be read until the program ends.
Slots& TheSlots()
{
    static Slots* slots = new Slots;
    return *slots;
}
}

Object::Object()
{
    Slots& slots = TheSlots();
    if (slots.free.empty())
        slots.free.push_back(&slots.all.emplace_back());
    m_slot = slots.free.back();
    slots.free.pop_back();
    m_slot->object = this;
    m_slot->rests = 0;
}

Object::~Object()
{
    // Handles taken at generation 3 then fail to match the slot's next object, at 4.
    ++m_slot->generation;
    m_slot->object = nullptr;
    TheSlots().free.push_back(m_slot);
}

void RefBase::Unusable() const
{
    throw std::logic_error(m_slot ? "a reference to a destroyed object was used" : "an empty reference was used");
}
