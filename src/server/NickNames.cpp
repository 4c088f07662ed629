#include "server/NickNames.h"

#include "engine/core/Strings.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/uspoof.h>

namespace
{
bool IsForbidden(char32_t c)
{
    const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
    const bool invisible = (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x2069);
    return control || invisible || std::u32string_view(U"&`,|[\uFFFD").find(c) != std::u32string_view::npos;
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
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* fold = icu::Normalizer2::getNFKCCasefoldInstance(status);
    // Once made, a checker may be shared by threads.
    static const std::unique_ptr<USpoofChecker, void (*)(USpoofChecker*)> checker = [] {
        UErrorCode opened = U_ZERO_ERROR;
        return std::unique_ptr<USpoofChecker, void (*)(USpoofChecker*)>(uspoof_open(&opened), uspoof_close);
    }();
    if (!checker || U_FAILURE(status))
        throw std::runtime_error("the Unicode data cannot be had");

    const icu::UnicodeString folded =
        fold->normalize(icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), int32_t(name.size()))), status);
    icu::UnicodeString skeleton, plain;
    uspoof_getSkeletonUnicodeString(checker.get(), 0, folded, skeleton, &status);
    // The skeleton is decomposed, so an accent or a dot such as that of a capital dotted I stands alone.
    for (int32_t at = 0; at < skeleton.length(); at = skeleton.moveIndex32(at, 1))
    {
        if (const UChar32 letter = skeleton.char32At(at); u_charType(letter) != U_NON_SPACING_MARK)
            plain.append(letter);
    }
    std::string text;
    fold->normalize(plain, status).toUTF8String(text);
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
