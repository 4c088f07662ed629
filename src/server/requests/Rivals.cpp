// The computer rivals that give a lone player someone to rank against.

#include "server/requests/Rivals.h"

#include "server/Request.h"
#include "server/requests/Rankings.h"
#include "server/requests/World.h"

#include <cmath>

namespace
{
// From the beginner to the one furthest ahead.
constexpr const char* Names[] = {
    "Pebble",  "Sprout",  "Minnow",  "Acorn",  "Button",  "Tadpole", "Clover", "Thimble",  "Puddle",  "Biscuit",
    "Wicket",  "Nettle",  "Cricket", "Barley", "Toffee",  "Bobbin",  "Sorrel", "Rusty",    "Juniper", "Pike",
    "Hazel",   "Cobble",  "Teasel",  "Otter",  "Bracken", "Tinder",  "Willow", "Badger",   "Rowan",   "Anvil",
    "Heron",   "Thistle", "Marten",  "Copper", "Alder",   "Kestrel", "Slate",  "Foxglove", "Lynx",    "Garnet",
    "Osprey",  "Bramble", "Quartz",  "Raven",  "Cobalt",  "Stag",    "Ember",  "Onyx",     "Falcon",  "Glacier",
    "Tempest", "Basalt",  "Griffin", "Aurora", "Titan",   "Meteor",  "Wyvern", "Eclipse",  "Phoenix", "Zenith"};
constexpr int RivalCount = std::size(Names);
constexpr int FirstStage = 5, LastStage = 24000, StagesPerFloor = 100, Castles = 5;
// About what a run of thirty seconds lands, critical hits and companions included.
constexpr double BlowsInARun = 90;

// A run of table rows, from humble to grand.
struct Rows
{
    int first, count;

    int At(int rival) const { return first + rival * count / RivalCount; }
};
constexpr Rows Jobs{0, 8}, Dresses{1, 22}, LeftWeapons{31, 41}, RightWeapons{81, 41}, FloatingSwords{1, 15};
constexpr Rows Weapons{0, 32}, Armours{32, 32}, Necklaces{64, 32};

// The attack of a player who keeps up, by the stages of docs/tables.md.
double AttackAt(int stage)
{
    constexpr std::pair<double, double> curve[] = {{1, 100},     {20, 3e3},     {50, 2e5},    {200, 3e8},
                                                   {1250, 4e17}, {10000, 4e39}, {25000, 1e54}};
    const auto* high = curve + 1;
    while (high->first < stage)
        ++high;
    const auto* low = high - 1;
    const double share = std::log(stage / low->first) / std::log(high->first / low->first);
    return std::round(low->second * std::pow(high->second / low->second, share));
}

struct Rival
{
    explicit Rival(int place);

    int stage;
    double attack;
    std::string costume, battleInfo;
};

Rival::Rival(int place)
    : stage(int(FirstStage * std::pow(double(LastStage) / FirstStage, double(place) / (RivalCount - 1))) + place),
      attack(AttackAt(stage))
{
    // Every third wears the clothes of the job; the others stride through the dresses, so that neighbours differ.
    const int dress = place % 3 == 2 ? 0 : Dresses.first + place * 7 % Dresses.count;
    const std::string worn =
        Format("{0},{1},{2},{3}", Jobs.At(place), dress, LeftWeapons.At(place), RightWeapons.At(place));
    // The stronger half carries floating swords, one more for every six places.
    std::string swords;
    for (int slot = 0; slot < 5; ++slot)
        swords += Format(",{0}", place >= RivalCount / 2 + 6 * slot ? FloatingSwords.At(place) - slot : 0);
    costume = worn + swords;

    const std::string figures = Join({WireText(attack), WireText(attack * 10), WireText(attack / 5)}, ',');
    const std::string speedsAndCriticals = Format("9750,7800,{0},{1}", 5 + place, 150 + 5 * place);
    const std::string gear = Format("{0},{1},{2}", Weapons.At(place), Armours.At(place), Necklaces.At(place));
    const std::string noHeroes = Join(std::vector<std::string>(15, "0"), ',');
    battleInfo = Join({figures, figures, speedsAndCriticals, worn, gear + swords, noHeroes}, ',');
}

template <class... Values>
void Insert(Statement& statement, const Values&... values)
{
    int index = 0;
    (statement.bind(++index, values), ...);
    statement.exec();
    statement.reset();
}

void Seed(Database& database)
{
    // Once for the world, even when several processes start on it at once.
    if (!World::ClaimTurn(database, "rivals") ||
        database.execAndGet("SELECT count(*) FROM accounts WHERE number = 1").getInt() > 0)
        return;
    Statement account(database, "INSERT INTO accounts (number, user_id, server, sign_in_id, code, nickname) "
                                "VALUES (?, ?, ?, ?, 0, ?)"_sql);
    Statement save(database, "INSERT INTO saves VALUES (?, 0, ?, ?, ?, ?, ?, '{}')"_sql);
    Statement score(database, "INSERT INTO scores VALUES (?, ?, ?, ?, ?, ?)"_sql);
    int number = 0;
    for (int place = 0; place < RivalCount; ++place)
    {
        const Rival rival(place);
        // Each is better at some things than at others, so the boards differ in their order.
        const double damage = std::round(rival.attack * BlowsInARun * (0.4 + place * 5 % 7 * 0.3));
        const std::pair<int, double> scores[] = {{Rankings::Stage, rival.stage},
                                                 {Rankings::Dps, damage},
                                                 {Rankings::Infinity, 1 + rival.stage / StagesPerFloor + place % 2},
                                                 {Rankings::FirstCastle + place % Castles, damage}};
        for (const char* server : {"Varnex", "Varnex_Global"})
        {
            // A login refuses a sign-in id with "&", and no player's name can hold "[".
            ++number;
            Insert(account, number, UserIdOf(number), server, Format("rival&{0}", place),
                   Format("[CPU] {0}", Names[place]));
            Insert(save, number, Rankings::EveryWeek, rival.stage, rival.attack, rival.costume, rival.battleInfo);
            for (const auto& [board, value] : scores)
                Insert(score, number, board, server, Rankings::EveryWeek, value, rival.costume);
        }
    }
    Rankings::Recount(database);
}

const RequestArea area("", {}, nullptr, Seed);
}

void SeedRivals(Database& database)
{
    Seed(database);
}
