/*
 * Records faults in loaded tables, each with the place it belongs to, and gathers facts that can
 * be judged only across tables. Each sets m_table and m_row, and Place turns them into the prefix
 * of a fault. Claims on SEL and BUF rows pile up in owner maps, so clashes are found only among
 * tables walked by the same Inspector. Costs and Gives fill two sets that CheckSupply compares at
 * the end.
 */
#include "game/tables/check/Inspector.h"

#include "engine/core/Format.h"

// m_table is null until Each first runs, so a pass must have started before this is called; the
// Expect that takes a table does without it.
std::string Inspector::Place() const
{
    return Format("{0} row {1}", m_table->Code(), m_row);
}

bool Inspector::Expect(bool holds, std::string_view fault)
{
    if (!holds)
        m_faults.push_back(Format("{0}: {1}", Place(), fault));
    return holds;
}

bool Inspector::Expect(bool holds, const TableBase& table, std::string_view fault)
{
    if (!holds)
        m_faults.push_back(Format("{0}: {1}", table.Code(), fault));
    return holds;
}

void Inspector::InRange(const char* column, int64_t value, int64_t low, int64_t high)
{
    if (value < low || value > high)
        Expect(false, Format("{0} is {1}, outside {2} to {3}", column, value, low, high));
}

void Inspector::RowCount(const TableBase& table, int least, int most)
{
    Expect(table.size() >= least, table, Format("needs at least {0} rows", least));
    Expect(table.size() <= most, table, Format("may have at most {0} rows", most));
}

bool Inspector::Refers(const TableBase& target, int row)
{
    // Expect(false) returns false, so a missing row is reported and the caller can still use the
    // result as a guard.
    return target.Has(row) || Expect(false, Format("{0} has no row {1}", target.Code(), row));
}

void Inspector::Claim(std::map<int, std::string>& owners, const TableBase& target, int row)
{
    // emplace leaves an existing entry alone: if two records claim row 5, the first stays the
    // owner and the second gets the fault.
    const auto [owner, first] = owners.emplace(row, Place());
    Expect(first, Format("{0} row {1} already belongs to {2}", target.Code(), row, owner->second));
}

void Inspector::OwnsSel(int first, int count)
{
    for (int row = first; row < first + count && Refers(tables.m_SEL, row); row++)
    {
        // The note is what keeps a table off the rows that code addresses.
        const std::string& note = tables.m_SEL[row].m_DevText;
        // The space keeps a code from matching a longer one: with code ST, "ST x" passes and "STT
        // x" does not.
        Expect(note.starts_with(std::string(m_table->Code()) + ' '),
               Format("SEL row {0} is noted as \"{1}\"", row, note));
        Claim(m_selOwners, tables.m_SEL, row);
    }
}

void Inspector::OwnsSel(std::initializer_list<int> rows)
{
    for (int row : rows)
        OwnsSel(row);
}

void Inspector::AddsToBuf(int row, int window, Switch use)
{
    if (!Refers(tables.m_BUF, row))
        return;
    const BuffTable& buff = tables.m_BUF[row];
    Expect(buff.m_iWindowType == window, Format("BUF row {0} is not of window type {1}", row, window));
    // InFile demands that m_Use is set, BySource that it is clear.
    Expect(buff.m_Use == (use == Switch::InFile), Format("BUF row {0} may not start with m_Use {1}", row, buff.m_Use));
}

void Inspector::OwnsBuf(int row, int window, Switch use)
{
    AddsToBuf(row, window, use);
    Claim(m_bufOwners, tables.m_BUF, row);
}

void Inspector::Costs(int invRow)
{
    if (!Refers(tables.m_INV, invRow))
        return;
    Expect(tables.m_INV[invRow].m_iType != Inv::TypeNewEquip, "paying with new equipment would create a piece");
    m_costs.insert(invRow);
}

void Inspector::Gives(int invRow)
{
    if (Refers(tables.m_INV, invRow))
        m_given.insert(invRow);
}

void Inspector::CheckSupply()
{
    for (int row : m_costs)
    {
        Expect(m_given.contains(row), tables.m_INV,
               Format("nothing gives row {0}, {1}", row, tables.m_INV[row].m_Name[Language::English]));
    }
}
