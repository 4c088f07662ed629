#pragma once

#include "engine/core/Language.h"

#include <cstdint>
#include <string>
#include <vector>

class RowReader;

[[noreturn]] void ThrowNoSuchEntry(int index, int size);

// A run of cells of fixed length. An index outside it throws, since many come from saved values.
template <class T, int N>
struct FixedArray
{
    T values[N]{};

    static FixedArray Filled(const T& value)
    {
        FixedArray array;
        for (T& entry : array)
            entry = value;
        return array;
    }

    T& operator[](int index) { return values[Checked(index)]; }
    const T& operator[](int index) const { return values[Checked(index)]; }
    static constexpr int size() { return N; }
    T* begin() { return values; }
    T* end() { return values + N; }
    const T* begin() const { return values; }
    const T* end() const { return values + N; }

private:
    static int Checked(int index)
    {
        if (index < 0 || index >= N)
            ThrowNoSuchEntry(index, N);
        return index;
    }
};

// A text in Korean and English. Used as a string, it is the text of the current language.
struct LocalText : FixedArray<std::string, 2>
{
    const std::string& Get() const { return (*this)[Language::Index()]; }
    operator const std::string&() const { return Get(); }
};

// The lines of a dialogue, each a command such as "speech=...".
using TalkScript = std::vector<std::string>;
