/*
 * Holds an flock on the folder itself from construction until its descriptor is closed.
 */
#include "platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

FolderLock::FolderLock(const std::filesystem::path& folder)
    : m_folder(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    // A file system without locks is no reason not to play.
    if (flock(m_folder, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK)
        return;
    // A constructor that throws runs no destructor, so the descriptor is closed here.
    close(m_folder);
    throw std::runtime_error("Tessbrook is already running on " + folder.string() +
                             ". Close it first, or give this one another --data-dir.");
}

FolderLock::~FolderLock()
{
    close(m_folder);
}
