#include "game/shell/FileIO.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/Binding.h"
#include "platform/Files.h"
#include "platform/KeyStore.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

COMPONENT(FileIO, Component);

namespace
{
constexpr std::string_view CredentialFile = "Code";

std::string FirstLine(std::string_view text)
{
    return std::string(text.substr(0, text.find_first_of("\r\n")));
}

// Writes the files through to the disk, one after another on a thread of its own, each with the last line given for
// it; until then that line is what the file reads as.
class Writer
{
public:
    ~Writer()
    {
        Flush();
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

    void Write(std::filesystem::path path, std::string text, std::string line)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_pending[std::move(path)] = {std::move(text), std::move(line), ++m_turn};
            if (!m_thread.joinable())
                m_thread = std::thread([this] { Run(); });
        }
        m_wake.notify_all();
    }

    // The text last given for the file, while it is not on the disk yet.
    std::optional<std::string> Pending(const std::filesystem::path& path)
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_pending.find(path);
        return found == m_pending.end() ? std::nullopt : std::optional(found->second.text);
    }

    bool Busy()
    {
        const std::lock_guard lock(m_mutex);
        return !m_pending.empty();
    }

    void Flush()
    {
        std::unique_lock lock(m_mutex);
        m_written.wait(lock, [&] { return m_pending.empty(); });
    }

private:
    struct Line
    {
        std::string text, line;
        uint64_t turn;
    };

    void Run()
    {
        std::unique_lock lock(m_mutex);
        while (true)
        {
            m_wake.wait(lock, [&] { return m_stopping || !m_pending.empty(); });
            if (m_pending.empty())
                return;
            const auto [path, line] = *m_pending.begin();
            lock.unlock();
            const bool written = Files::Write(path, line.line + '\n');
            if (!written)
                Log::Error(Format("{0} could not be written", path.string()));
            lock.lock();
            // A line given meanwhile is written next.
            if (const auto now = m_pending.find(path); now != m_pending.end() && now->second.turn == line.turn)
                m_pending.erase(now);
            m_written.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake, m_written;
    std::map<std::filesystem::path, Line> m_pending;
    uint64_t m_turn = 0;
    bool m_stopping = false;
    std::thread m_thread;
};

Writer& TheWriter()
{
    static Writer writer;
    return writer;
}
}

FileIO::~FileIO()
{
    Flush();
}

std::filesystem::path FileIO::pathForDocumentsFile(std::string_view fileName)
{
    return Files::DataFolder() / fileName;
}

void FileIO::writeStringToFile(std::string_view text, std::string_view fileName)
{
    std::string line = fileName == CredentialFile ? KeyStore::Protect(text) : std::string(text);
    TheWriter().Write(pathForDocumentsFile(fileName), std::string(text), std::move(line));
}

void FileIO::Flush()
{
    TheWriter().Flush();
}

bool FileIO::DelaysQuit() const
{
    return TheWriter().Busy();
}

std::optional<std::string> FileIO::readStringFromFile(std::string_view fileName)
{
    if (auto pending = TheWriter().Pending(pathForDocumentsFile(fileName)))
        return FirstLine(*pending);
    const auto content = Files::Read(pathForDocumentsFile(fileName));
    if (!content || content->empty())
        return std::nullopt;
    const std::string line = FirstLine(*content);
    return fileName == CredentialFile ? FirstLine(KeyStore::Unprotect(line).value_or(line)) : line;
}
