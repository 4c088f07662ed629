/*
 * Turns a row number into the place of its record, and throws for a row or a cell entry that
 * cannot be read.
 */
#include "game/tables/Table.h"

#include "engine/core/Format.h"
#include "game/tables/Cells.h"

#include <stdexcept>

TableBase::TableBase() = default;
TableBase::~TableBase() = default;

int TableBase::PlaceOf(int row) const
{
    if (!Has(row))
        throw std::out_of_range(Format("{0} has no row {1}", m_code, row));
    // Has() rejects only blank rows, so a row that was merely counted gets this far and needs its
    // own test.
    if (m_slots[row] == Counted)
        throw std::logic_error(Format("{0} row {1} was only counted", m_code, row));
    return m_slots[row];
}

void ThrowNoSuchEntry(int index, int size)
{
    throw std::out_of_range(Format("A table cell with {0} entries has no entry {1}", size, index));
}
