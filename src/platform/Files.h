#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The application's data folder and the small files in it.
namespace Files
{
// The XDG data folder unless another was set. It is made, for its owner only, when it is missing.
std::filesystem::path DataFolder();
void SetDataFolder(std::filesystem::path folder);

// Nothing when the file cannot be read.
std::optional<std::string> Read(const std::filesystem::path& path);
// Writes an owner-only file beside the path and renames it, so a crash leaves the old content or the new.
bool Write(const std::filesystem::path& path, std::string_view content);
// The content of a file of the data folder, which is first written with `fresh` when it is missing or empty.
std::string ReadOrCreate(std::string_view name, std::string_view fresh);
}
