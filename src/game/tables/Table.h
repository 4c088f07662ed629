#pragma once

#include <vector>

// What every table has whatever its records are: a code, and for each row the place of its record.
class TableBase
{
public:
    TableBase();
    ~TableBase();
    TableBase(const TableBase&) = delete;
    TableBase& operator=(const TableBase&) = delete;
    TableBase& operator=(TableBase&&) = default;

    const char* Code() const { return m_code; }
    // Blank rows count, since they keep their place.
    int size() const { return int(m_slots.size()); }
    bool empty() const { return m_slots.empty(); }
    bool Has(int row) const { return row >= 0 && row < size() && m_slots[row] != Blank; }

protected:
    // The place of a blank row, and of a row that a partial load only counted.
    static constexpr int Blank = -1, Counted = -2;

    int PlaceOf(int row) const;
    bool IsBlank(int row) const { return row >= 0 && row < size() && !Has(row); }

    const char* m_code = "An unloaded table";
    std::vector<int> m_slots;
    int m_recordCount = 0;
};

// The records of one table, by row. Iteration passes over blank rows.
template <class Record>
class Table : public TableBase
{
public:
    // Throws, naming table and row, when the row is blank or outside the table.
    Record& operator[](int row) { return m_records[PlaceOf(row)]; }
    const Record& operator[](int row) const { return m_records[PlaceOf(row)]; }
    // The same, but null for a blank row.
    Record* Slot(int row) { return IsBlank(row) ? nullptr : &(*this)[row]; }

    Record* begin() { return m_records; }
    Record* end() { return m_records + m_recordCount; }
    const Record* begin() const { return m_records; }
    const Record* end() const { return m_records + m_recordCount; }

private:
    friend class GameTableManager;

    Record* m_records = nullptr;
};
