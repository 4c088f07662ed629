#pragma once

#include <chrono>
#include <string>
#include <string_view>

// Names travel unescaped inside records and lists and are drawn by other players, so they are kept plain.
namespace NickNames
{
constexpr size_t MaxLength = 12;

// The name without separators, markup, control characters and outer blanks, cut to the length.
std::string Clean(std::string_view name, size_t length = MaxLength);
bool IsValid(std::string_view name);

// What two names that look alike have in common: the confusable skeleton of the name's NFKC case folding, without
// its accents. Players' names are unique by it.
std::string Skeleton(std::string_view name);
// The skeleton with i and l as one letter, since a capital I looks like an l and the case does not count. Clans' names
// are unique by it.
std::string CaselessSkeleton(std::string_view name);

// The Unicode library that skeletons need is opened by the first comparison and let go, its memory with it, once no
// comparison is under way and none has come for this long: by default a fifth of a second, which holds the few
// comparisons of one sign-up or rename together, as they come in one request, while its 3 MB would otherwise stay
// through the first second of play, as the window opens and the sound starts. A server that compares names all day
// keeps it with KeepUnicodeAlways.
constexpr std::chrono::milliseconds KeepUnicodeIdle = std::chrono::milliseconds(200);
constexpr std::chrono::milliseconds KeepUnicodeAlways = std::chrono::milliseconds::max();
void KeepUnicodeFor(std::chrono::milliseconds idle);
// Whether the library is open now.
bool IsUnicodeOpen();
}
