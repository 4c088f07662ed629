#include "game/shell/FileIO.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/Binding.h"
#include "platform/Files.h"
#include "platform/KeyStore.h"

COMPONENT(FileIO, Component);

namespace
{
constexpr std::string_view CredentialFile = "Code";

std::string FirstLine(std::string_view text)
{
    return std::string(text.substr(0, text.find_first_of("\r\n")));
}
}

std::filesystem::path FileIO::pathForDocumentsFile(std::string_view fileName)
{
    return Files::DataFolder() / fileName;
}

void FileIO::writeStringToFile(std::string_view text, std::string_view fileName)
{
    const std::string line = fileName == CredentialFile ? KeyStore::Protect(text) : std::string(text);
    if (!Files::Write(pathForDocumentsFile(fileName), line + '\n'))
        Log::Error(Format("{0} could not be written", pathForDocumentsFile(fileName).string()));
}

std::optional<std::string> FileIO::readStringFromFile(std::string_view fileName)
{
    const auto content = Files::Read(pathForDocumentsFile(fileName));
    if (!content || content->empty())
        return std::nullopt;
    const std::string line = FirstLine(*content);
    return fileName == CredentialFile ? FirstLine(KeyStore::Unprotect(line).value_or(line)) : line;
}
