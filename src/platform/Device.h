#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Facts about the machine the game runs on.
namespace Device
{
// A random id made on first use and kept in the data folder. It opens the guest account, so it is never logged.
// The seed, for scripted runs, only matters while there is no id yet.
// Throws when the file holds an id that the game did not write: that file may be the only key to an account.
std::string UniqueId(std::optional<int64_t> seed = std::nullopt);
// Whether the data folder holds a device id that the game cannot have written, such as a cut or edited file. A
// missing file is no damage: the first start makes it.
bool IsIdDamaged();
// Moves a damaged id aside, so that the next UniqueId makes a new one, and returns the file's new name.
std::string SetDamagedIdAside();
// "Korean", "English" or "Unknown".
std::string SystemLanguage();
// From 0 to 1; a machine without a battery counts as full.
float BatteryLevel();
constexpr bool IsHandheld()
{
    return false;
}
}

// Facts about this build of the application.
namespace AppInfo
{
inline constexpr const char* CompanyName = "Tessbrook";
inline constexpr const char* ProductName = "Tessbrook";
inline constexpr const char* Identifier = "game.tessbrook";
inline constexpr const char* Platform = "Linux";

// A plain decimal such as "1.0", because the server's lowest accepted version is compared with it as a number.
std::string Version();
std::string BuildId();
}
