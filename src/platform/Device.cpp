#include "platform/Device.h"

#include "engine/core/Strings.h"
#include "platform/Files.h"
#include "platform/Secrets.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

std::string Device::UniqueId(std::optional<int64_t> seed)
{
    return std::string(Trim(Files::ReadOrCreate("DeviceId", Secrets(seed).Hex(32))));
}

float Device::BatteryLevel()
{
    std::error_code unreadable;
    for (const auto& supply : std::filesystem::directory_iterator("/sys/class/power_supply", unreadable))
        if (int percent = 0; supply.path().filename().string().starts_with("BAT") &&
                             std::ifstream(supply.path() / "capacity") >> percent)
            return float(std::clamp(percent, 0, 100)) / 100;
    return 1;
}

std::string Device::SystemLanguage()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(variable);
        const std::string_view locale = value ? value : "";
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
