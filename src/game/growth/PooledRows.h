#pragma once

#include "game/shell/Game.h"

// Gives each record that passes the filter a slot of the pool, in table order, and draws it with SetData.
template <class Slot, class Record, class Filter, class... Extra>
std::vector<Slot*> ShowRows(SlotPool& pool, Table<Record>& table, Filter passes, Extra... extra)
{
    std::vector<Record*> records;
    for (Record& record : table)
        if (passes(record))
            records.push_back(&record);
    const std::vector<Slot*> slots = pool.Show<Slot>(records.size());
    for (size_t i = 0; i < slots.size(); ++i)
        slots[i]->SetData(*records[i], extra...);
    return slots;
}
