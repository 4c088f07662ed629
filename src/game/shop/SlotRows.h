#pragma once

#include "engine/widgets/ScrollView.h"

#include <algorithm>

// Shows one slot of the pool for each record that passes the filter, and hands it the record.
template <class Slot, class Records, class Filter>
void ShowRows(SlotPool& pool, const Records& records, Filter passes)
{
    const std::vector<Slot*> slots = pool.Show<Slot>(size_t(std::ranges::count_if(records, passes)));
    size_t next = 0;
    for (const auto& record : records)
        if (passes(record))
            slots[next++]->SetData(record);
}
