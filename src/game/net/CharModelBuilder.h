#pragma once

#include "game/tables/Cells.h"

#include <functional>
#include <optional>

class Figure;
class Node;
struct FriendData;

// How a main character looks: a JOB row, three COS rows and five FST rows. But for the job, 0 is none.
struct Appearance
{
    int job = 0, dress = 0, leftWeapon = 0, rightWeapon = 0;
    FixedArray<int, 5> floatingSwords;

    static Appearance Mine();
    static Appearance Of(const FriendData& other);
    // From a ranking costume list; nothing unless it is nine rows that exist.
    static std::optional<Appearance> Read(std::string_view list);
    std::string Write() const;
    bool IsValid() const;
    const std::string& BodyName() const;
};

// Puts a main character's model together: its body, two weapon costumes with their effects, and floating swords.
namespace CharModelBuilder
{
enum class Mode
{
    // Follows the game's time scale.
    Battle,
    // Moves in unscaled time.
    Interface
};

struct Options
{
    Mode mode = Mode::Interface;
    bool floatingSwords = true;
    bool swordEffects = true;
    // Gets the clips' "AttackEvent" and "AttackEndEvent" in battle mode.
    std::function<void(std::string_view)> relay;
};

// Replaces the root's children with the model, feet on the root's origin and about 300 units tall, and returns its
// body. A piece without a figure is left out. For an appearance that is not valid it returns null and changes nothing.
Figure* Build(Node& root, const Appearance& appearance, const Options& options = {});
// One COS row alone, for the interface; a weapon comes with its effect.
Figure* BuildCostume(Node& root, int costumeRow);
}
