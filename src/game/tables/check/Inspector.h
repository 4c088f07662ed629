#pragma once

#include "engine/core/Checks.h"
#include "game/tables/GameTableManager.h"

#include <map>
#include <set>

// The means of the table checks: it knows the row being looked at, who owns which state row, and which items are
// asked for and given.
class Inspector
{
public:
    // Whether a stat source switches a BUF row on, or the file must.
    enum class Switch
    {
        BySource,
        InFile
    };

    Inspector(const GameTableManager& loaded, Checks::Faults& faults) : tables(loaded), m_faults(faults) {}

    // Calls `check(record)` for every row; faults found meanwhile name that row. A blank row is a fault.
    template <class Record, class Check>
    void Each(const Table<Record>& table, Check check)
    {
        for (m_table = &table, m_row = 0; m_row < table.size(); m_row++)
        {
            if (Expect(table.Has(m_row), "the row is blank"))
                check(table[m_row]);
        }
    }
    // The same for a table whose `m_Index` is stored and read back as a row.
    template <class Record, class Check>
    void EachNumbered(const Table<Record>& table, Check check)
    {
        Each(table, [&](const Record& record) {
            Expect(record.m_Index == m_row, "m_Index is not the row's position");
            check(record);
        });
    }
    int Row() const { return m_row; }

    bool Expect(bool holds, std::string_view fault);
    bool Expect(bool holds, const TableBase& table, std::string_view fault);
    void InRange(const char* column, int64_t value, int64_t low, int64_t high);
    void RowCount(const TableBase& table, int least, int most = std::numeric_limits<int>::max());
    bool Refers(const TableBase& target, int row);
    bool RefersOrNone(const TableBase& target, int row) { return row != -1 && Refers(target, row); }

    // The current record keeps state in these SEL rows, so nothing else may.
    void OwnsSel(int first, int count = 1);
    void OwnsSel(std::initializer_list<int> rows);
    // The current record adds to a BUF row, or keeps its level in one, which nothing else may then use.
    void AddsToBuf(int row, int window, Switch use);
    void OwnsBuf(int row, int window, Switch use);

    void Costs(int invRow);
    void Gives(int invRow);
    // Every item that something costs must be given by something. Call it last.
    void CheckSupply();

    const GameTableManager& tables;

private:
    std::string Place() const;
    void Claim(std::map<int, std::string>& owners, const TableBase& target, int row);

    Checks::Faults& m_faults;
    const TableBase* m_table = nullptr;
    int m_row = 0;
    std::map<int, std::string> m_selOwners, m_bufOwners;
    std::set<int> m_costs, m_given;
};

void CheckStateTables(Inspector& check);
void CheckWorldTables(Inspector& check);
void CheckGrowthTables(Inspector& check);
void CheckRewardTables(Inspector& check);
void CheckSkillTables(Inspector& check);
