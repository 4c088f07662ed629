#pragma once

#include "game/tables/Cells.h"

#include <filesystem>
#include <string_view>

// Walks a table file row by row and hands out the cells of each in order. Every fault throws with its place.
class RowReader
{
public:
    RowReader(const std::filesystem::path& folder, const char* code);
    RowReader(const RowReader&) = delete;
    RowReader& operator=(const RowReader&) = delete;

    int RowCount() const { return int(m_lines.size()) - 1; }
    bool NextRow();
    // A row with an empty first or second cell keeps its place but has no record.
    bool IsBlank() const;

    // T is int, int64_t, float or double.
    template <class T>
    T Next();
    // A whole number that may be written with a fraction or an exponent.
    int64_t NextTruncated();
    void Skip() { NextCell(); }

    void Read(int& value);
    // Fails on a number outside 16 bits.
    void Read(int16_t& value);
    void Read(int64_t& value);
    void Read(float& value);
    void Read(double& value);
    void Read(std::string& value);
    void Read(std::vector<int>& list);
    void Read(TalkScript& script);
    template <class T, int N>
    void Read(FixedArray<T, N>& values)
    {
        for (T& value : values)
            Read(value);
    }

private:
    std::string_view NextCell();
    [[noreturn]] void Fail(std::string_view fault) const;

    const char* m_code;
    std::string m_text;
    std::vector<std::string_view> m_lines; // the header, then the rows
    int m_row = -1;
    int m_column = -1;
    size_t m_nextCell = 0;
    std::string_view m_cell;
};

// A number's text without the blanks and the plus sign that a cell may put around it.
std::string_view BareNumber(std::string_view cell);
