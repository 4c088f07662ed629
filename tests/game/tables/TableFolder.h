/*
 * Lets a test overwrite single table files on disk while the shipped ones stay as they are; the
 * copy lives as long as its object.
 */
#pragma once

#include "engine/core/Strings.h"
#include "game/tables/GameTableManager.h"

#include <fstream>
#include <unistd.h>

inline const std::filesystem::path ShippedTables = std::filesystem::path(ASSETS_DIR) / "GameTable";

// A private copy of the shipped tables, in which a test replaces files.
class TableFolder
{
public:
    TableFolder() { std::filesystem::copy(ShippedTables, m_path); }
    ~TableFolder() { std::filesystem::remove_all(m_path); }

    const std::filesystem::path& Path() const { return m_path; }
    // Binary mode keeps the line ends as given, and the temporary stream closes with the
    // statement, so the file is complete on return.
    void Write(const char* code, std::string_view text) const
    {
        std::ofstream(m_path / code, std::ios::binary) << text;
    }

private:
    // The process id keeps test processes apart. Within one process the path is the same each
    // time, so only one folder may exist at once.
    std::filesystem::path m_path =
        std::filesystem::temp_directory_path() / ("tessbrook-tables-" + std::to_string(getpid()));
};
