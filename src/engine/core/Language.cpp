/*
 * Keeps the current language for the whole process, within the known range.
 */
#include "engine/core/Language.h"

#include <algorithm>

namespace
{
int current = Language::Korean;
}

int Language::Index()
{
    return current;
}

void Language::SetIndex(int index)
{
    current = std::clamp(index, Korean, English);
}
