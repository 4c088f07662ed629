#include "server/NickNames.h"

#include "engine/core/Library.h"
#include "engine/core/Strings.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#define U_SHOW_CPLUSPLUS_API 0
#include <unicode/uchar.h>
#include <unicode/uclean.h>
#include <unicode/unorm2.h>
#include <unicode/uspoof.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/uvernum.h>

namespace
{
bool IsForbidden(char32_t c)
{
    const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
    const bool invisible = (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x2069);
    return control || invisible || std::u32string_view(U"&`,|[\uFFFD").find(c) != std::u32string_view::npos;
}

// The Unicode library and its data are megabytes that only a new name needs, so they are opened for a comparison and
// let go after it. Its functions carry its version in their names.
#define UNICODE_NAME_OF(function) UNICODE_QUOTED(function)
#define UNICODE_QUOTED(name) #name
struct Unicode
{
    decltype(&unorm2_getNFKCCasefoldInstance) getNFKCCasefoldInstance;
    decltype(&unorm2_normalize) normalize;
    decltype(&uspoof_open) spoofOpen;
    decltype(&uspoof_close) spoofClose;
    decltype(&uspoof_getSkeleton) getSkeleton;
    decltype(&u_charType) charType;
    decltype(&u_strFromUTF8WithSub) fromUtf8;
    decltype(&u_strToUTF8WithSub) toUtf8;
    decltype(&u_cleanup) cleanup;
    const UNormalizer2* fold = nullptr;
    // Once made, a checker may be shared by threads.
    USpoofChecker* checker = nullptr;
};

// The library while comparisons use it. It opens for the first user and closes on its own thread once it has had none
// for the idle time: a comparison that must open it again waits for that, and never one that is under way.
class UnicodeLibrary
{
public:
    ~UnicodeLibrary()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        if (m_closer.joinable())
            m_closer.join();
        const std::lock_guard lock(m_mutex);
        if (m_users == 0)
            Close();
    }

    const Unicode& Enter()
    {
        const std::lock_guard lock(m_mutex);
        if (!m_library)
            Open();
        ++m_users;
        return m_unicode;
    }

    void Leave()
    {
        {
            const std::lock_guard lock(m_mutex);
            --m_users;
            m_lastUse = std::chrono::steady_clock::now();
        }
        m_wake.notify_all();
    }

    void KeepFor(std::chrono::milliseconds idle)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_idle = idle;
        }
        m_wake.notify_all();
    }

    bool IsOpen()
    {
        const std::lock_guard lock(m_mutex);
        return m_library != nullptr;
    }

private:
    static constexpr const char* File = "libicui18n.so." U_ICU_VERSION_SHORT;

    // Under the lock.
    void Open()
    {
        // When another library of the program holds it too, closing ours would free nothing and cleaning up its
        // memory would pull it from under the other, so it then stays.
        const bool shared = Library::IsLoaded("libicuuc.so." U_ICU_VERSION_SHORT);
        void* library = Library::Open(File);
        Unicode unicode;
        UErrorCode status = U_ZERO_ERROR;
        if (!library ||
            !Library::Find(library, UNICODE_NAME_OF(unorm2_getNFKCCasefoldInstance), unicode.getNFKCCasefoldInstance) ||
            !Library::Find(library, UNICODE_NAME_OF(unorm2_normalize), unicode.normalize) ||
            !Library::Find(library, UNICODE_NAME_OF(uspoof_open), unicode.spoofOpen) ||
            !Library::Find(library, UNICODE_NAME_OF(uspoof_close), unicode.spoofClose) ||
            !Library::Find(library, UNICODE_NAME_OF(uspoof_getSkeleton), unicode.getSkeleton) ||
            !Library::Find(library, UNICODE_NAME_OF(u_charType), unicode.charType) ||
            !Library::Find(library, UNICODE_NAME_OF(u_strFromUTF8WithSub), unicode.fromUtf8) ||
            !Library::Find(library, UNICODE_NAME_OF(u_strToUTF8WithSub), unicode.toUtf8) ||
            !Library::Find(library, UNICODE_NAME_OF(u_cleanup), unicode.cleanup))
        {
            if (library)
                Library::Close(library);
            throw std::runtime_error("the Unicode data cannot be had");
        }
        unicode.fold = unicode.getNFKCCasefoldInstance(&status);
        unicode.checker = unicode.spoofOpen(&status);
        if (U_FAILURE(status) || !unicode.fold || !unicode.checker)
        {
            if (unicode.checker)
                unicode.spoofClose(unicode.checker);
            if (!shared)
                unicode.cleanup();
            Library::Close(library);
            throw std::runtime_error("the Unicode data cannot be had");
        }
        m_library = library;
        m_unicode = unicode;
        m_shared = shared;
        if (!m_closer.joinable())
            m_closer = std::thread([this] { CloseWhenIdle(); });
    }

    // Under the lock, with no users.
    void Close()
    {
        if (!m_library || m_shared)
            return;
        m_unicode.spoofClose(m_unicode.checker);
        // The normaliser belongs to the library, which frees it here with its caches and the data it read.
        m_unicode.cleanup();
        Library::Close(m_library);
        m_library = nullptr;
        m_unicode = {};
    }

    void CloseWhenIdle()
    {
        std::unique_lock lock(m_mutex);
        while (!m_stopping)
        {
            if (!m_library || m_shared || m_users > 0 || m_idle == NickNames::KeepUnicodeAlways)
                m_wake.wait(lock);
            else if (const auto until = m_lastUse + m_idle; std::chrono::steady_clock::now() >= until)
                Close();
            else
                m_wake.wait_until(lock, until);
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    void* m_library = nullptr;
    Unicode m_unicode;
    bool m_shared = false;
    int m_users = 0;
    std::chrono::steady_clock::time_point m_lastUse;
    std::chrono::milliseconds m_idle = NickNames::KeepUnicodeIdle;
    bool m_stopping = false;
    std::thread m_closer;
};

UnicodeLibrary& TheLibrary()
{
    static UnicodeLibrary library;
    return library;
}

// The library for the life of a comparison.
class UsedUnicode
{
public:
    UsedUnicode() : m_unicode(TheLibrary().Enter()) {}
    ~UsedUnicode() { TheLibrary().Leave(); }
    UsedUnicode(const UsedUnicode&) = delete;
    UsedUnicode& operator=(const UsedUnicode&) = delete;

    const Unicode& operator*() const { return m_unicode; }

private:
    const Unicode& m_unicode;
};

// Runs one of the library's functions that write into a buffer, with room enough for what it writes.
template <class Unit, class Write>
std::basic_string<Unit> Written(size_t guess, const Write& write, UErrorCode& status)
{
    std::basic_string<Unit> text(guess, Unit());
    int32_t length = write(text.data(), int32_t(text.size()), status);
    if (status == U_BUFFER_OVERFLOW_ERROR)
    {
        status = U_ZERO_ERROR;
        text.assign(size_t(length), Unit());
        length = write(text.data(), int32_t(text.size()), status);
    }
    text.resize(U_SUCCESS(status) ? size_t(length) : 0);
    return text;
}

std::u16string Normalized(const Unicode& unicode, const std::u16string& text, UErrorCode& status)
{
    return Written<char16_t>(
        text.size() * 2 + 8,
        [&](char16_t* out, int32_t room, UErrorCode& error) {
            return unicode.normalize(unicode.fold, text.data(), int32_t(text.size()), out, room, &error);
        },
        status);
}
}

std::string NickNames::Clean(std::string_view name, size_t length)
{
    std::u32string letters = DecodeUtf8(Trim(name));
    std::erase_if(letters, IsForbidden);
    return std::string(Trim(EncodeUtf8(letters.substr(0, length))));
}

bool NickNames::IsValid(std::string_view name)
{
    return !name.empty() && Clean(name) == name;
}

std::string NickNames::Skeleton(std::string_view name)
{
    const UsedUnicode used;
    const Unicode& unicode = *used;
    UErrorCode status = U_ZERO_ERROR;
    // A malformed byte reads as U+FFFD.
    const std::u16string read = Written<char16_t>(
        name.size() + 1,
        [&](char16_t* out, int32_t room, UErrorCode& error) {
            int32_t length = 0;
            unicode.fromUtf8(out, room, &length, name.data(), int32_t(name.size()), 0xFFFD, nullptr, &error);
            return length;
        },
        status);
    const std::u16string folded = Normalized(unicode, read, status);
    const std::u16string skeleton = Written<char16_t>(
        folded.size() * 2 + 8,
        [&](char16_t* out, int32_t room, UErrorCode& error) {
            return unicode.getSkeleton(unicode.checker, 0, folded.data(), int32_t(folded.size()), out, room, &error);
        },
        status);
    // The skeleton is decomposed, so an accent or a dot such as that of a capital dotted I stands alone.
    std::u16string plain;
    for (int32_t at = 0; at < int32_t(skeleton.size());)
    {
        const int32_t start = at;
        UChar32 letter;
        U16_NEXT(skeleton.data(), at, int32_t(skeleton.size()), letter);
        if (unicode.charType(letter) != U_NON_SPACING_MARK)
            plain.append(skeleton, size_t(start), size_t(at - start));
    }
    const std::u16string again = Normalized(unicode, plain, status);
    std::string text = Written<char>(
        again.size() * 3 + 1,
        [&](char* out, int32_t room, UErrorCode& error) {
            int32_t length = 0;
            unicode.toUtf8(out, room, &length, again.data(), int32_t(again.size()), 0xFFFD, nullptr, &error);
            return length;
        },
        status);
    if (U_FAILURE(status))
        throw std::runtime_error("a name could not be compared");
    return text;
}

std::string NickNames::CaselessSkeleton(std::string_view name)
{
    std::string skeleton = Skeleton(name);
    std::ranges::replace(skeleton, 'i', 'l');
    return skeleton;
}

void NickNames::KeepUnicodeFor(std::chrono::milliseconds idle)
{
    TheLibrary().KeepFor(idle);
}

bool NickNames::IsUnicodeOpen()
{
    return TheLibrary().IsOpen();
}
