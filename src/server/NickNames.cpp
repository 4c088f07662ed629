#include "server/NickNames.h"

#include "engine/core/Library.h"
#include "engine/core/Strings.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#define U_SHOW_CPLUSPLUS_API 0
#include <unicode/uchar.h>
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

// The Unicode library and its data are megabytes that only a new name needs, so they are opened with the first one.
// Its functions carry its version in their names.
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
    const UNormalizer2* fold = nullptr;
    // Once made, a checker may be shared by threads.
    USpoofChecker* checker = nullptr;
};

const Unicode* OpenUnicode()
{
    void* library = Library::Open("libicui18n.so." U_ICU_VERSION_SHORT);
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
        !Library::Find(library, UNICODE_NAME_OF(u_strToUTF8WithSub), unicode.toUtf8))
        return nullptr;
    unicode.fold = unicode.getNFKCCasefoldInstance(&status);
    unicode.checker = unicode.spoofOpen(&status);
    if (U_FAILURE(status) || !unicode.fold || !unicode.checker)
        return nullptr;
    static const Unicode opened = unicode;
    return &opened;
}

const Unicode& TheUnicode()
{
    static const Unicode* const unicode = OpenUnicode();
    if (!unicode)
        throw std::runtime_error("the Unicode data cannot be had");
    return *unicode;
}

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
    const Unicode& unicode = TheUnicode();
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
