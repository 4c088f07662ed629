/*
 * Links a mission type to the place where its action is done, and passes each counted action on to
 * both mission trackers. One table, indexed by the type, serves GoTo, IconOf and ButtonOf, so a
 * type's window, button and icon are changed in a single row.
 */
#include "game/shop/missions/Missions.h"

#include "game/growth/character/MainCharWindow.h"
#include "game/growth/summons/SummonWindow.h"
#include "game/growth/weapons/MainGearWindow.h"
#include "game/modes/dungeons/DungeonEnterWindow.h"
#include "game/shell/Game.h"
#include "game/shop/missions/NewMissionWindow.h"
#include "game/shop/missions/StageMissionPanel.h"
#include "game/stage/StageWindow.h"

namespace
{
void OpenCharacter(int tab)
{
    Main::m_MainCharWindow->OpenOnTab(tab);
}

void OpenGear(int tab)
{
    Main::m_MainGearWindow->OpenOnTab(tab);
}

void OpenSummon(int tab)
{
    Main::m_SummonWindow->OpenOnTab(tab);
}

// Here the number is a row of DGT, not a tab, and it is used as an index without a test.
void OpenDungeon(int row)
{
    Main::m_DungeonEnterWindow->OpenWindow(Tables().m_DGT[row]);
}

// Where the action of a mission type is done: a window, and its tab or DGT row.
struct Place
{
    // Null means that the type has no place, which GoTo checks before the call.
    void (*open)(int) = nullptr;
    int at = 0;
    std::string_view button, icon;
};

// The position of a row is its mission type, so rows can't be reordered or inserted without the
// same change to the MissionType values. Types may share a place: 3 and 6 both open gear tab 1 and
// differ only in their icon.
constexpr Place Places[] = {
    {OpenCharacter, 0, "CharacterBtn", "icon:two-coins:gold"},
    {OpenCharacter, 1, "CharacterBtn", "icon:upgrade:green"},
    {OpenGear, 0, "GearBtn", "icon:sparkling-sabre:blue"},
    {OpenGear, 1, "GearBtn", "icon:breastplate:blue"},
    {OpenGear, 2, "GearBtn", "icon:gem-pendant:blue"},
    {OpenGear, 0, "GearBtn", "icon:sword-smithing:orange"},
    {OpenGear, 1, "GearBtn", "icon:breastplate:orange"},
    {OpenGear, 2, "GearBtn", "icon:gem-pendant:orange"},
    {OpenSummon, 0, "SummonBtn", "icon:sparkling-sabre:pink"},
    {OpenSummon, 1, "SummonBtn", "icon:breastplate:pink"},
    {OpenSummon, 2, "SummonBtn", "icon:gem-pendant:pink"},
    {OpenSummon, 3, "SummonBtn", "icon:three-friends:pink"},
    {OpenDungeon, Dgt::FirstDungeon, "DungeonBtn", "icon:dungeon-gate:gold"},
    {OpenDungeon, Dgt::FirstDungeon + 1, "DungeonBtn", "icon:dungeon-gate:blue"},
    {OpenDungeon, Dgt::FirstDungeon + 2, "DungeonBtn", "icon:dungeon-gate:orange"},
    {OpenDungeon, Dgt::FirstDungeon + 3, "DungeonBtn", "icon:dungeon-gate:red"},
    {OpenDungeon, Dgt::FirstDungeon + 4, "DungeonBtn", "icon:dungeon-gate:violet"},
    {OpenDungeon, Dgt::FirstDungeon + 5, "DungeonBtn", "icon:dungeon-gate:teal"},
    {OpenDungeon, Dgt::PvP, "MenuBtn", "icon:sword-clash:red"},
    {OpenDungeon, Dgt::Infinity, "MenuBtn", "icon:infinity:violet"},
    {OpenDungeon, Dgt::Dps, "MenuBtn", "icon:target-dummy:orange"},
    {OpenDungeon, Dgt::Follow, "MenuBtn", "icon:shaking-hands:orange"},
};
// This fails the build when the number of rows and the last type drift apart. It can't notice two
// rows that were swapped.
static_assert(std::size(Places) == MissionType::Follow + 1);

Place PlaceOf(int type)
{
    // A type outside the table, such as -1, yields an empty Place: no function to call, and empty
    // names for the button and the icon.
    return type >= 0 && type < std::ssize(Places) ? Places[type] : Place{};
}
}

void Missions::Count(int type)
{
    // The two trackers count separately, so an action counted here reaches the stage mission and
    // the period missions alike.
    Main::m_StageWindow->m_StageMissionPanel->AddMissionCnt(type);
    Main::m_NewMissionWindow->AddMissionCnt(type);
}

void Missions::GoTo(int type)
{
    if (const Place place = PlaceOf(type); place.open)
        place.open(place.at);
}

std::string_view Missions::IconOf(int type)
{
    // The Place is a temporary copy, but its view points at a string literal, so the result stays
    // valid after the return.
    return PlaceOf(type).icon;
}

std::string_view Missions::ButtonOf(int type)
{
    return PlaceOf(type).button;
}
