#pragma once

#include "engine/scene/Component.h"

#include <filesystem>
#include <optional>

// The one-line files of the data folder. The line of "Code", a credential, is encrypted on its way to the disk.
class FileIO : public Component
{
public:
    static std::filesystem::path pathForDocumentsFile(std::string_view fileName);
    // A failure is noted in the log, and the earlier content stays.
    static void writeStringToFile(std::string_view text, std::string_view fileName);
    // The first line; nothing when the file is missing or empty.
    static std::optional<std::string> readStringFromFile(std::string_view fileName);
};
