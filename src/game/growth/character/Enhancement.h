#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct BuffTable;
struct SimpleEnchantTable;

enum class SimpleEnchantWindowType
{
    Gold,
    Level,
    Job
};

// The rules of the enhancement lines.
namespace Enhancement
{
BuffTable& BuffOf(const SimpleEnchantTable& line);
double ValueAt(const BuffTable& buff, int level);
// Of the next level, in the item that the line's BUF row names. Nothing for an item that pays for no level.
std::optional<int64_t> Price(const SimpleEnchantTable& line);
// Nothing while the line is open; else what opens it, which is empty for a condition that never holds.
std::optional<std::string> Lock(const SimpleEnchantTable& line, int totalLevel);
// The second attack, health and recovery lines show once the first are at their top.
bool IsListed(const SimpleEnchantTable& line);
// Whether the line's level is the very one that another line waits for.
bool JustOpenedAnother(const SimpleEnchantTable& line);

// What the level and the job tab have been paid since their last reset.
int& Paid(SimpleEnchantWindowType tab);
int64_t ResetPrice(SimpleEnchantWindowType tab);
}
