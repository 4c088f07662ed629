#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

// Where the finished assets lie.
namespace Assets
{
// By default the folder "assets" beside the program's own folder.
const std::filesystem::path& Folder();
void SetFolder(std::filesystem::path folder);
// The files below a folder of the assets whose names end with the suffix, sorted.
std::vector<std::filesystem::path> Files(std::string_view folder, std::string_view suffix);
}
