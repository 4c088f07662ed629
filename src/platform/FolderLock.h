#pragma once

#include <filesystem>

// Keeps a folder for this process. The system lets go of it however the process ends, so it never goes stale.
class FolderLock
{
public:
    // Throws, with a text meant for the player, while another holds it.
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int m_folder;
};
