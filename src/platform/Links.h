#pragma once

#include <string>
#include <vector>

// Opens web addresses in the player's browser.
namespace Links
{
// False for anything but an http or https address, or when no browser can be started. No shell is involved.
bool Open(const std::string& address);

// For runs without a display: addresses are only noted from now on, starting with an empty list.
void RecordOnly();
const std::vector<std::string>& Recorded();
}
