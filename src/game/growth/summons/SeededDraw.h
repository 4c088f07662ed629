#pragma once

#include "engine/core/Random.h"

// The generator of a draw that a restart cannot change: the same counter gives this account the same numbers.
Rng SeededDraw(int counter);
