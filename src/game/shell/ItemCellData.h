#pragma once

#include "engine/widgets/ScrollView.h"

#include <any>

// One row of a recycling list: its place in its source, and the record that it shows, which is not copied.
struct ItemCellData : CellData
{
    ItemCellData() = default;
    template <class Record>
    ItemCellData(int index, Record& record) : m_Index(index), m_record(&record)
    {
    }

    int& Index() { return m_Index; }

    // The record that a cell was handed; null for no data, or for data of another kind.
    template <class Record>
    static Record* RecordOf(const CellData* data)
    {
        const auto* item = dynamic_cast<const ItemCellData*>(data);
        if (!item)
            return nullptr;
        if (auto* record = std::any_cast<std::remove_const_t<Record>*>(&item->m_record))
            return *record;
        auto* record = std::any_cast<Record*>(&item->m_record);
        return record ? *record : nullptr;
    }

    int m_Index = 0;

private:
    std::any m_record;
};

// A list cell that shows one kind of record, and keeps what it showed when it is handed anything else.
template <class Record>
class RecordCell : public ListCell
{
public:
    virtual void SetData(Record& record) = 0;

    void UpdateData(const CellData* data) final
    {
        if (Record* record = ItemCellData::RecordOf<Record>(data))
            SetData(*record);
    }
};

// Refills a list with the records of a table or vector that pass the filter, in their order.
template <class Records, class Filter>
void FillList(RecyclingList& list, Records& records, Filter passes)
{
    list.Clear();
    int index = 0;
    for (auto& record : records)
    {
        if (passes(record))
            list.Add(ItemCellData(index, record));
        ++index;
    }
    list.Refresh();
}

template <class Records>
void FillList(RecyclingList& list, Records& records)
{
    FillList(list, records, [](const auto&) { return true; });
}
