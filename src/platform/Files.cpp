/*
 * Finds the data folder, and reads and replaces small files whole. ReadOrCreate joins the rest: it
 * takes the path from DataFolder, tries Read, and hands the fresh content to Write when there is
 * nothing to keep. The chosen folder is the one state they share and has no lock, so set it before
 * other threads ask for it.
 */
#include "platform/Files.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
fs::path chosenFolder;

fs::path DefaultFolder()
{
    // A relative path would move the data with the working directory, so it is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return fs::path(xdg) / "tessbrook";
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : ".") / ".local/share/tessbrook";
}

bool WriteAll(int file, std::string_view content)
{
    while (!content.empty())
    {
        const ssize_t written = write(file, content.data(), content.size());
        if (written >= 0)
            content.remove_prefix(size_t(written));
        else if (errno != EINTR)
            return false;
    }
    // The content must be on the disk before Write renames the draft over the old file.
    return fsync(file) == 0;
}
}

fs::path Files::DataFolder()
{
    const fs::path folder = chosenFolder.empty() ? DefaultFolder() : chosenFolder;
    std::error_code error;
    // True only when the folder was made just now, so one that exists keeps its permissions.
    if (fs::create_directories(folder, error))
        fs::permissions(folder, fs::perms::owner_all, error);
    return folder;
}

void Files::SetDataFolder(fs::path folder)
{
    chosenFolder = std::move(folder);
}

std::optional<std::string> Files::Read(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

bool Files::Write(const fs::path& path, std::string_view content)
{
    std::string draft = path.string() + ".XXXXXX";
    const int file = mkstemp(draft.data());
    if (file < 0)
        return false;
    const bool written = WriteAll(file, content);
    // Close comes first, so that the descriptor is released even after a failed write.
    if (close(file) == 0 && written && rename(draft.c_str(), path.c_str()) == 0)
        return true;
    unlink(draft.c_str());
    return false;
}

std::string Files::ReadOrCreate(std::string_view name, std::string_view fresh)
{
    const fs::path path = DataFolder() / name;
    const auto content = Read(path);
    if (content && !content->empty())
        return *content;
    // A file that is there but cannot be read just now may be the only key to an account: it is never replaced.
    std::error_code error;
    if ((!content && fs::exists(path, error)) || !Write(path, fresh))
        Log::Error("cannot read or write " + path.string());
    return std::string(fresh);
}
