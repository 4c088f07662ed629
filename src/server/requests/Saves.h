#pragma once

#include <string>
#include <vector>

struct Request;

// The length of a new account's list of buff levels. The game ignores what lies beyond its table, and gives a row its
// default level only when the list reaches it.
inline constexpr size_t NewAccountBuffLevels = 4096;

// A login record that holds the account's last save, or a new player's state when there is none.
std::vector<std::string> SavedLoginRecord(const Request& request);
