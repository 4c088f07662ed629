#pragma once

#include <cstdint>

// The frame clocks. Scaled time follows the time scale; unscaled time does not.
namespace Time
{
constexpr int StepsPerSecond = 30;

float Delta();
float UnscaledDelta();
// Seconds since the scene was loaded.
double Now();
double UnscaledNow();
int64_t Frame();
float Scale();
// Takes effect from the next frame.
void SetScale(float scale);
}
