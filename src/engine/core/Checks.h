#pragma once

#include <string>
#include <vector>

// What `tessbrook --check` runs once the scene and the tables are loaded. A fault names its file and place.
namespace Checks
{
using Faults = std::vector<std::string>;
using Check = void (*)(Faults&);

inline std::vector<Check>& All()
{
    static std::vector<Check> checks;
    return checks;
}
}

#define REGISTER_CHECK(function)                                                                                       \
    [[maybe_unused]] static const bool function##Registered = (Checks::All().push_back(function), true)
