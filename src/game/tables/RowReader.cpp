/*
 * Cuts a table file into rows and cells and parses each cell into the type that the record asks
 * for. The constructor reads the whole file; after that NextRow must be called before the first
 * cell is read, and each read moves one cell to the right. The rows and cells are views into
 * m_text, so they last only as long as the reader. Faults go through Fail, which adds table, row
 * and column.
 */
#include "game/tables/RowReader.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "game/tables/GameTableManager.h"

#include <limits>
#include <stdexcept>

namespace
{
// Rows end with CR LF or a semicolon; what follows the last end is no row.
std::vector<std::string_view> SplitRows(std::string_view text)
{
    std::vector<std::string_view> rows;
    // "a;b", CR LF, "c" gives the rows a and b; c has no end and is dropped.
    for (size_t start = 0, end; start < text.size(); start = end + 2)
    {
        end = text.find("\r\n", start);
        std::string_view line = text.substr(start, end - start);
        for (size_t semicolon; (semicolon = line.find(';')) != line.npos; line.remove_prefix(semicolon + 1))
            rows.push_back(line.substr(0, semicolon));
        if (end == text.npos)
            break;
        rows.push_back(line);
    }
    return rows;
}
}

std::string_view BareNumber(std::string_view cell)
{
    cell = Trim(cell);
    // "+5" becomes "5", but "+-5" keeps its plus instead of passing as -5.
    return cell.starts_with('+') && !cell.starts_with("+-") ? cell.substr(1) : cell;
}

RowReader::RowReader(const std::filesystem::path& folder, const char* code)
    : m_code(code), m_text(ReadFile(folder / code)), m_lines(SplitRows(m_text))
{
    if (m_lines.empty())
        throw std::runtime_error(Format("{0} has no header: rows must end with CR LF", code));
}

bool RowReader::NextRow()
{
    // Resetting the cursor lets a caller leave the rest of a row unread.
    m_column = -1;
    m_nextCell = 0;
    return ++m_row < RowCount();
}

bool RowReader::IsBlank() const
{
    const std::string_view line = m_lines[m_row + 1];
    if (line.empty() || line[0] == '|')
        return true;
    const size_t bar = line.find('|');
    // "5|" and "5||7" are blank, while a lone "5" without a bar is not.
    return bar != line.npos && (bar + 1 == line.size() || line[bar + 1] == '|');
}

std::string_view RowReader::NextCell()
{
    const std::string_view line = m_lines[m_row + 1];
    m_column++;
    // After the last cell the cursor stands one past the row's length. "a|b" therefore fails on a
    // third cell, while "a|" still gives an empty second one.
    if (m_nextCell > line.size())
        Fail("the row ends before this column");
    m_cell = line.substr(m_nextCell, line.find('|', m_nextCell) - m_nextCell);
    m_nextCell += m_cell.size() + 1;
    return m_cell;
}

void RowReader::Fail(std::string_view fault) const
{
    const auto titles = Split(m_lines[0], '|');
    // A row can have more cells than the header has titles, and the message then goes without one.
    const std::string title = m_column < int(titles.size()) ? Format(" ({0})", titles[m_column]) : "";
    throw std::runtime_error(Format("{0} row {1}, column {2}{3}: {4}", m_code, m_row, m_column, title, fault));
}

template <class T>
T RowReader::Next()
{
    const auto value = Parse<T>(BareNumber(NextCell()));
    if (!value)
        Fail(Format("\"{0}\" is not a number that fits the column", m_cell));
    return *value;
}
// The body of Next is in this source, so callers elsewhere need these instances to link against.
template int RowReader::Next();
template float RowReader::Next();

int64_t RowReader::NextTruncated()
{
    const double value = Next<double>();
    // The lower bound itself fits, but 2 to the power of 63 is one more than the largest value,
    // hence the uneven comparison. "1e3" gives 1000 and "2.9" gives 2.
    if (value < -0x1p63 || value >= 0x1p63)
        Fail(Format("\"{0}\" does not fit 64 bits", m_cell));
    return int64_t(value);
}

void RowReader::Read(int& value)
{
    value = Next<int>();
}

void RowReader::Read(int16_t& value)
{
    // Read at full width first, so that 40000 is refused rather than wrapped to a negative number.
    const int read = Next<int>();
    if (read < std::numeric_limits<int16_t>::min() || read > std::numeric_limits<int16_t>::max())
        Fail(Format("\"{0}\" does not fit 16 bits", m_cell));
    value = int16_t(read);
}

void RowReader::Read(int64_t& value)
{
    value = Next<int64_t>();
}

void RowReader::Read(float& value)
{
    value = Next<float>();
}

void RowReader::Read(double& value)
{
    value = Next<double>();
}

void RowReader::Read(std::string& value)
{
    value = NextCell();
}

void RowReader::Read(std::vector<int>& list)
{
    try
    {
        GameTableManager::DotSplit(list, NextCell());
    }
    catch (const std::invalid_argument& error)
    {
        // DotSplit does not know where the text came from, so its error is thrown again with the
        // place.
        Fail(error.what());
    }
}

void RowReader::Read(TalkScript& script)
{
    script = GameTableManager::StringParser(NextCell());
}
