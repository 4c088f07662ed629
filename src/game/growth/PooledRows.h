#pragma once

#include "game/shell/Game.h"

// Gives each of the records a slot of the pool, in their order, and draws it with SetData.
template <class Slot, class Record, class... Extra>
std::vector<Slot*> ShowRecords(SlotPool& pool, const std::vector<Record*>& records, Extra... extra)
{
    const std::vector<Slot*> slots = pool.Show<Slot>(records.size());
    for (size_t i = 0; i < slots.size(); ++i)
        slots[i]->SetData(*records[i], extra...);
    return slots;
}

// The same for the rows of a table that pass the filter.
template <class Slot, class Record, class Filter, class... Extra>
std::vector<Slot*> ShowRows(SlotPool& pool, Table<Record>& table, Filter passes, Extra... extra)
{
    std::vector<Record*> records;
    for (Record& record : table)
        if (passes(record))
            records.push_back(&record);
    return ShowRecords<Slot>(pool, records, extra...);
}

template <class Slot, class Record>
std::vector<Slot*> ShowRows(SlotPool& pool, Table<Record>& table)
{
    return ShowRows<Slot>(pool, table, [](const Record&) { return true; });
}
