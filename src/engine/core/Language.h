#pragma once

// The language that texts are shown in: 0 Korean, 1 English.
namespace Language
{
constexpr int Korean = 0;
constexpr int English = 1;

int Index();
// Anything above 1 counts as English.
void SetIndex(int index);
}
