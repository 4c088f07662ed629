/*
 * Tells the game about the machine and the build: a persistent device id, the battery, the
 * language and the version. The id lives in one file of the data folder; while that file is
 * damaged UniqueId throws, until SetDamagedIdAside renames it and the next call can create
 * another.
 */
#include "platform/Device.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "platform/Files.h"
#include "platform/Secrets.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace
{
constexpr size_t IdDigits = 32;
constexpr const char* IdFile = "DeviceId";

bool IsId(std::string_view text)
{
    return text.size() == IdDigits && text.find_first_not_of("0123456789abcdef") == text.npos;
}
}

std::string Device::UniqueId(std::optional<int64_t> seed)
{
    if (IsIdDamaged())
        throw std::runtime_error("the device id in the data folder is damaged");
    // The candidate id is drawn on every call, as an argument, even when the file already exists.
    return std::string(Trim(Files::ReadOrCreate(IdFile, Secrets(seed).Hex(IdDigits))));
}

bool Device::IsIdDamaged()
{
    const std::filesystem::path path = Files::DataFolder() / IdFile;
    std::error_code error;
    // A missing file is not damage, just a first start. If the check itself fails, the read below
    // decides.
    if (!std::filesystem::exists(path, error) && !error)
        return false;
    const auto content = Files::Read(path);
    return !content || !IsId(Trim(*content));
}

std::string Device::SetDamagedIdAside()
{
    const std::filesystem::path folder = Files::DataFolder();
    for (int number = 1;; ++number)
    {
        const std::string name = number == 1 ? "DeviceId.damaged" : Format("DeviceId.damaged.{0}", number);
        std::error_code error;
        // Looks for the first free name, so earlier damaged files are kept.
        if (std::filesystem::exists(folder / name, error))
            continue;
        std::filesystem::rename(folder / IdFile, folder / name);
        return name;
    }
}

float Device::BatteryLevel()
{
    std::error_code unreadable;
    // With the error code, a missing folder gives an empty loop instead of an exception.
    for (const auto& supply : std::filesystem::directory_iterator("/sys/class/power_supply", unreadable))
        if (int percent = 0; supply.path().filename().string().starts_with("BAT") &&
                             std::ifstream(supply.path() / "capacity") >> percent)
            return float(std::clamp(percent, 0, 100)) / 100;
    // Without a readable battery the level counts as full.
    return 1;
}

std::string Device::SystemLanguage()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(variable);
        const std::string_view locale = value ? value : "";
        // The first non-empty variable decides, even when its language is unknown: LC_ALL=C hides
        // LANG=ko_KR.
        if (!locale.empty())
            return locale.starts_with("ko") ? "Korean" : locale.starts_with("en") ? "English" : "Unknown";
    }
    return "Unknown";
}

std::string AppInfo::Version()
{
    const std::string full = TESSBROOK_VERSION;
    return full.substr(0, full.rfind('.'));
}

std::string AppInfo::BuildId()
{
    return TESSBROOK_VERSION "+" __VERSION__;
}
