#pragma once

#include "engine/scene/Component.h"

#include <filesystem>
#include <optional>

// The one-line files of the data folder. The line of "Code", a credential, is encrypted on its way to the disk.
class FileIO : public Component
{
public:
    // The scene's end waits for what is still being written.
    ~FileIO() override;

    static std::filesystem::path pathForDocumentsFile(std::string_view fileName);
    // Goes to the disk on a thread of its own, since a busy disk can keep a write waiting for a second; reads give it
    // meanwhile. A failure is noted in the log, and the earlier content stays.
    static void writeStringToFile(std::string_view text, std::string_view fileName);
    // The first line; nothing when the file is missing or empty.
    static std::optional<std::string> readStringFromFile(std::string_view fileName);
    // Waits until every line written is on the disk.
    static void Flush();

    // A closing or minimised game waits for the lines to be on the disk.
    bool DelaysQuit() const override;
};
