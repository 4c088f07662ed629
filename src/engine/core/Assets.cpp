#include "engine/core/Assets.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace Assets
{
namespace
{
fs::path g_folder;
}

const fs::path& Folder()
{
    // The threads that load the game side by side all ask for it first, so the default is made only once.
    static const fs::path beside = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "assets";
    return g_folder.empty() ? beside : g_folder;
}

void SetFolder(fs::path folder)
{
    g_folder = std::move(folder);
}

std::vector<fs::path> Files(std::string_view folder, std::string_view suffix)
{
    std::vector<fs::path> files;
    std::error_code missing;
    for (const auto& entry : fs::recursive_directory_iterator(Folder() / folder, missing))
        if (entry.path().native().ends_with(suffix))
            files.push_back(entry.path());
    std::ranges::sort(files);
    return files;
}
}
