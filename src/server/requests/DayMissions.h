#pragma once

#include <string>

struct Request;

// The day missions, counted by the server from what the day's saves report, since the game counts only the first.
namespace DayMissions
{
// A sign-in counts for today. Returns the state that the login hands back: every DAY row's count, -1 for one taken.
std::string SignIn(const Request& request);
// Counts the save against the day's first figures and keeps the taken marks of the rows that it counts complete.
void Save(const Request& request);
}
