#pragma once

#include <cstdlib>
#include <filesystem>

// A fresh folder that is removed with this object.
class TempFolder
{
public:
    TempFolder() : m_path((std::filesystem::temp_directory_path() / "tessbrook-XXXXXX").string())
    {
        if (!mkdtemp(m_path.data()))
            throw std::runtime_error("cannot make " + m_path);
    }
    // Takes over a folder that is there already.
    explicit TempFolder(std::string path) : m_path(std::move(path)) {}
    TempFolder(const TempFolder&) = delete;
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

    std::filesystem::path Path() const { return m_path; }

private:
    std::string m_path;
};
