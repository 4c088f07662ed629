/*
 * Builds the table of chores, in which a row pairs a route of taps with the work to do on the page
 * that they open. Small makers return these works with their target, row or kind captured, so that
 * one body serves several rows. The works act on the screen through the Hands they are given and
 * read the game's tables to decide what is worth a tap. The caller sets the ruby allowance before
 * a visit, and of the works only Summoning rewrites it. A work may stop at any point with windows
 * open, because the caller backs out of them.
 */
#include "drive/autoplay/Chores.h"

#include "drive/Targets.h"
#include "drive/autoplay/Hands.h"
#include "game/heroes/collection/CollectionItem.h"
#include "game/heroes/town/TownRules.h"
#include "game/shell/Game.h"
#include "game/shop/missions/Missions.h"
#include "game/stage/StageWindow.h"

#include <algorithm>

namespace
{
using Work = std::function<void(Hands&)>;

// The pieces of all types lie in one table, type after type: piece 5 of type 2 is row 2 * 32 + 5 =
// 69.
constexpr int GearTypes = 3, PiecesOfAType = 32;
// In seconds: a run that is not over after a quarter of an hour is no longer waited for.
constexpr double LongestRun = 900;

Work Tapping(std::string target)
{
    // The target is captured by value, since the work lives on in the table of chores after this
    // call has returned.
    return [=](Hands& hands) { hands.TapEach(target); };
}

// The share is the part of the purse that one visit may use, whatever the currency. It is not the
// chore's share of the rubies, which limits ruby prices on top of it.
Work Spending(std::string target, double share = 1)
{
    return [=](Hands& hands) { hands.Spend(target, share); };
}

void Claim(Hands& hands)
{
    hands.ClaimBadges();
}

// The menu shuts whenever one of its buttons is tapped.
void ClaimInMenu(Hands& hands)
{
    for (const char* button : {"OnlineReward", "LevelReward", "StageReward", "KillReward", "Collection", "Ranking"})
    {
        if (Targets::Matching("SideMenu/Outside").empty())
            hands.Tap("ClickMenuBtn");
        // A button without a badge has nothing to claim, so its page is not opened and the menu
        // stays up for the next name.
        if (Targets::Matching(Format("{0}Btn/Badge", button)).empty() || !hands.Tap(Format("{0}Btn", button)))
            continue;
        if (Targets::FrontPopUp())
            hands.ClaimBadges();
        hands.BackTo(nullptr);
    }
}

// Buy looks up the prices anew each time, so the cheapest button that can be paid goes first even
// while prices rise. It ends when nothing more can be bought.
void BuyAll(Hands& hands, const std::string& target)
{
    while (hands.Buy(target))
        ;
}

// A long list holds only the cells that are in view.
void BuyDownTheList(Hands& hands)
{
    // Nothing here tells when the list has ended, so the number of pages bounds the walk. A chore
    // with no ruby allowance left does not even look at the first page.
    constexpr int Pages = 12;
    for (int page = 0; page < Pages && hands.rubyAllowance > 0; ++page)
    {
        BuyAll(hands, "Character/Buy");
        hands.Scroll(5);
    }
}

void BuyCostumes(Hands& hands)
{
    // The kinds draw on one allowance, so an early kind can use up what the later ones would have
    // had.
    constexpr int Kinds = 3;
    for (int kind = 0; kind < Kinds; ++kind)
        if (hands.Tap(Format("Costumes/Kind{0}", kind)))
            BuyDownTheList(hands);
}

void OpenKeyBoxes(Hands& hands)
{
    const auto box = std::ranges::find(Tables().m_INV, Inv::TypeFirstBox, &InvenTable::m_iType);
    const int boxes = ToInt(box->m_iValue);
    if (boxes == 0 || !hands.Tap("ClickInventoryBtn") || !hands.Tap("Bag/text=" + box->m_Name.Get()))
        return;
    // The boxes are dealt round the dungeons in turn, one key for each box, so that no two kinds
    // of key end up more than one apart.
    for (int key = 0; key < boxes; ++key)
        hands.Tap(Format("Content/More#{0}", key % Dgt::ResourceDungeonCount));
    hands.Tap("BoxOpening/Open");
}

// A mission asks for one batch at a time, whatever the budget says.
Work Summoning(std::optional<int> mission)
{
    return [=](Hands& hands) {
        // An empty `mission` equals no type at all, so a banner without a mission takes the path
        // of the free visit.
        const bool asked = OpenMission() == mission;
        // With an allowance of 0 a ruby price is refused, so this first pass uses only what can be
        // paid in other items. The rubies come into play after the allowance is put back.
        const double allowance = std::exchange(hands.rubyAllowance, 0);
        BuyAll(hands, "Summon30");
        const bool summoned = hands.Buy("Summon10");
        hands.rubyAllowance = allowance;
        if (!asked)
        {
            // Larger batches go first, and the smaller ones use up what is left of the ruby
            // allowance.
            BuyAll(hands, "Summon30");
            BuyAll(hands, "Summon10");
        }
        else if (!summoned)
        {
            // For a mission the whole purse is opened, but only for a single batch of ten. The
            // chore's log still books these rubies, so its later visits have less to spend until
            // the earnings catch up. The allowance need not be put back, as it is set anew before
            // the next chore.
            hands.rubyAllowance = ToDouble(InvCount(Inv::Ruby));
            hands.Buy("Summon10");
        }
    };
}

Work TendingGear(int type)
{
    return [=](Hands& hands) {
        hands.Tap("Pieces/MergeAll");
        // The search runs down from the last piece to the first one that has a level. If none has,
        // it stops at 0 and the first piece is picked.
        int best = PiecesOfAType - 1;
        while (best > 0 && Tables().m_WPT[type * PiecesOfAType + best].m_CurLevel == 0)
            --best;
        hands.Tap(Format("Pieces/Pick#{0}", best));
        hands.Tap("Pieces/Equip");
        // The types are tended in order, and the shares of 1/3, 1/2 and 1 give each an equal part
        // of the same stones: of 900, the first takes 300, the second half of the remaining 600,
        // and the third the last 300.
        hands.Spend("Pieces/LevelUp", 1.0 / (GearTypes - type));
        // A press counts even when the stones are short.
        for (int press = 0; press < 5 && OpenMission() == MissionType::GearLevelUp + type; ++press)
            hands.Tap("Pieces/LevelUp");
    };
}

// Only what is in the deck can be levelled, so the deck goes to those who are furthest behind.
Work TendingDeck(CollectionKind kind)
{
    return [=](Hands& hands) {
        BuyAll(hands, "YongSaListSlot/Buy");
        std::vector<CollectionItem> owned = CollectionItem::All(kind);
        std::erase_if(owned, [](const CollectionItem& item) { return !item.Owned(); });
        // The lowest levels come to the front, and equals keep their order. With levels 5, 1 and 3
        // and two cells, those at 1 and 3 go in.
        std::ranges::stable_sort(owned, {}, [](const CollectionItem& item) { return item.Level(); });
        // Taking the smaller number keeps resize from adding blank items when fewer are owned than
        // there are cells.
        owned.resize(std::min(owned.size(), size_t(CollectionRules::Of(kind).fillableCells)));
        // Everyone is taken out first, so that no cell is still held by one who is further ahead
        // than those chosen.
        hands.TapEach("DeckListSlot/Out");
        for (const CollectionItem& item : owned)
            hands.Tap(Format("Card{0}/Equip", item.row));
        // Levels may use half of the purse, spread over the deck, while the grade gets one
        // purchase a visit.
        hands.Spend("DeckListSlot::ClickLevelUpBtn", 0.5);
        hands.Buy("DeckListSlot::ClickGradeUpBtn");
        if (kind == CollectionKind::SkillHero)
            BuyAll(hands, "YongSaListSlot/Evolve");
    };
}

void SetRunes(Hands& hands)
{
    hands.Tap("RuneSettings/MergeAll");
    hands.TapEach("RuneSettings/Out");
    // The runes are counted after the merge and after the deck is emptied, since the places used
    // below must be those of the list as it then stands.
    const int listed = int(Targets::Matching("RuneSettings/Pick").size());
    // The walk goes back from the end of the list for at most one deck: with 20 listed and a
    // stride of 8 it would try places 19 down to 12. With fewer listed than that it stops at 0.
    for (int place = listed - 1; place >= std::max(listed - Sel::RuneDeckStride, 0); --place)
        if (hands.Tap(Format("RuneSettings/Pick#{0}", place)))
            hands.Tap("RuneSettings/Equip");
}

void TendAccessories(Hands& hands)
{
    BuyAll(hands, "Accessory/Promote");
    hands.TapEach("Accessory/Reroll");
}

// Half of the holy water is left for the blessings.
void RaiseStarDust(Hands& hands)
{
    // The limit is fixed before the first tap; taken anew in the loop, half of a shrinking amount
    // would never hold anything back.
    const BigInt kept = InvCount(Inv::BlessStone) / 2;
    // This has to be a reference, because the loop watches the level change under it.
    const int& level = Tables().m_BUF[Buf::GodBlessing].m_iCurLevel;
    // A tap that leaves the level as it was ends the loop, whether the top is reached or the
    // button could not be tapped. Starting from -1 lets the first tap happen.
    for (int before = -1; before != level && InvCount(Inv::BlessStone) > kept;)
    {
        before = level;
        hands.Tap("StarDust/Upgrade");
    }
}

void Research(Hands& hands)
{
    const Node* lab = Targets::FrontPopUp();
    // Half of what is left goes to each research in turn, so the earlier rows get more: of 800, at
    // most 400 and then 200. Those at their top level are not opened.
    for (const LabTable& research : Tables().m_LAB)
        if (const BuffTable& buff = Tables().m_BUF[research.m_iBUFIndex];
            buff.m_iCurLevel < buff.m_MaxLevel && hands.Tap(Format("Research{0}", research.m_Index)))
        {
            hands.Spend("LabUpgradeWindow::ClickLevelUpBtn", 0.5);
            hands.BackTo(lab);
        }
}

void TendTown(Hands& hands)
{
    const Node* town = Targets::FrontPopUp();
    hands.TapEach("Town/Collect");
    // The wait gives the closing window of the building a chance to appear, and whether it did or
    // not, BackTo returns to the town.
    if (hands.Tap("Town/Build"))
        hands.WaitFor("BuildingDone/Ok", 5);
    hands.BackTo(town);
    for (const TownTable& building : Tables().m_TOWN)
        if (hands.Tap(Format("Plot{0}/Building", building.m_Index)))
        {
            // It hires the staff that the next level asks for, with small change.
            const TownLeveUpTable& next = Tables().m_TLT[std::min(building.m_iBuildingLevel + 1, Town::TopLevel)];
            // Both sides are read again while the button is held, so hiring stops when the staff
            // is complete or the gold runs low. At a cost of 50 the gold has to be above 5000. The
            // row of the next level is capped at the top one, so it stays inside the table.
            hands.HoldWhile("ClickEmployBtn", [&] {
                return building.m_iEmployCnt < next.m_iNeedEmployCnt &&
                       building.m_iNeedEmployCost * 100 < ToDouble(InvCount(Inv::Gold));
            });
            if (hands.Tap("TownUpgradeWindow::ClickLevelUpBtn"))
                hands.Tap("BuildingLevelUpWindow::ClickLevelUp");
            hands.BackTo(town);
        }
}

// `wayBack` is both the sign that the run is over and the button that leaves it. If the entry
// cannot be paid or the wait runs out, the later steps are skipped and the caller closes what is
// open.
void RunOnce(Hands& hands, const std::string& wayBack)
{
    if (hands.Buy("DungeonEntry/Enter") && hands.WaitFor(wayBack, LongestRun) && hands.Tap(wayBack))
        hands.BackTo(nullptr);
}

// Fights for the next step once the stages have caught up with it, and sweeps with the keys that are left.
Work Raiding(int row)
{
    return [=](Hands& hands) {
        const DungeonTable& dungeon = Tables().m_DGT[row];
        const bool asked = OpenMission() == MissionType::Dungeon + row;
        const int step = SelValue(dungeon.m_MaxStage_Sel);
        // `!asked` counts as 1 on a free visit and as 0 for a mission, so a mission is fought one
        // step sooner. If a step had 10 rows and step 4 was reached, a free fight would wait for
        // stage 50 and an asked one would need only 40.
        const bool fights = (step + !asked) * Sst::RowsPerDungeonStep <= SelValue(Sel::HighestStage);
        // One key is kept for the next mission.
        const auto keys = [&] { return ToInt(InvCount(dungeon.m_NeedTicketINV)) - !asked; };
        const auto open = [&] {
            return keys() > 0 && hands.Tap("ClickDungeonBtn") && hands.Tap(Format("Dungeons/Open#{0}", row));
        };
        if (fights && open())
            RunOnce(hands, "DungeonResult/Back");
        // The window is opened anew, because a fight has used a key and backed out of everything.
        // The keys are counted once after the first sweep: 4 keys on a free visit make one sweep
        // and two repeats, if each takes one key, and the last is kept.
        if (open() && hands.Tap("DungeonEntry/Sweep"))
            for (int left = keys(); left > 0; --left)
                hands.Tap("Sweeping/Again");
    };
}

void TryAgain(Hands& hands)
{
    // Both taps flip a switch, so its state is looked at first; a blind tap on every visit would
    // undo the one before.
    if (Main::m_StageWindow->m_StageRepeatToggle->Value())
        hands.Tap("Repeat");
    if (SelValue(Sel::AutoGodMode) == 0)
        hands.Tap("Berserker/Auto");
}
}

int OpenMission()
{
    // The table has to be asked before the row is read, as the position has no row once the chain
    // is over. A mission whose count is full also gives NoMission: it needs no more work, only its
    // reward.
    const int position = SelValue(Sel::StageMission);
    if (!Tables().m_MST.Has(position) || SelValue(Sel::StageMissionProgress) >= Tables().m_MST[position].m_SuccessCnt)
        return Chore::NoMission;
    return Tables().m_MST[position].m_MissionType;
}

// A chore's name is also its mark in the diary, so renaming one breaks the `reached` conditions
// that ask for it. A row that leaves out its share has no rubies to spend, and one without
// missions waits for its own pause.
std::vector<Chore> AllChores()
{
    using namespace MissionType;
    using enum CollectionKind;
    const std::string menu = "ClickMenuBtn", character = "ClickMainCharBtn", gear = "ClickMainGearBtn",
                      heroes = "ClickMainYongsaBtn", summon = "ClickSummonBtn", artifacts = "ClickMainArtifactBtn";
    // A target can name a method with its argument: window SummonWindow and index 2 give
    // `SummonWindow::ClickTab(2)`.
    const auto tab = [](const char* window, int index) { return Format("{0}::ClickTab({1})", window, index); };
    const auto page = [&](int index) { return tab("MainCharWindow", index); };
    // Banner 0 belongs to mission type Summon, banner 1 to Summon + 1 and so on, so the two
    // numbers in a row of the table must move together.
    const auto banner = [&](int index) { return tab("SummonWindow", index); };
    // clang-format off
    return {
        // name, from stage, minutes, route, work, share of the rubies, missions
        {"gold lines",        0,  1, {character, page(0)}, Spending("Enhance/Raise", 0.9), 0, {GoldEnhance}},
        {"level lines",       0,  3, {character, page(1)}, Spending("Enhance/Raise"), 0, {LevelEnhance}},
        {"events",            2, 60, {"ClickEventBtn"}, Claim},
        {"gifts",             2, 60, {"ClickShopBtn"}, Claim},
        {"missions",          2,  8, {"ClickNewMissionBtn"}, Claim},
        {"rewards",           2,  4, {menu}, ClaimInMenu},
        {"offline reward",   30, 60, {"OfflineBtn"}, Tapping("OfflineRewards/Claim")},
        {"key boxes",        20, 20, {}, OpenKeyBoxes},
        {"weapon summons",    5,  5, {summon, banner(0)}, Summoning(Summon), 0.17, {Summon}},
        {"armour summons",    5,  5, {summon, banner(1)}, Summoning(Summon + 1), 0.13, {Summon + 1}},
        {"necklace summons",  5,  5, {summon, banner(2)}, Summoning(Summon + 2), 0.1, {Summon + 2}},
        {"hero summons",     20, 10, {summon, banner(3)}, Summoning(Summon + 3), 0.12, {Summon + 3}},
        {"weapons",           5,  5, {gear, "GearTabs/Tab0"}, TendingGear(0), 0, {GearLevelUp, GearMerge}},
        {"armour",            5,  5, {gear, "GearTabs/Tab1"}, TendingGear(1), 0, {GearLevelUp + 1, GearMerge + 1}},
        {"necklaces",         5,  5, {gear, "GearTabs/Tab2"}, TendingGear(2), 0, {GearLevelUp + 2, GearMerge + 2}},
        {"gear sets",        10, 15, {gear, "GearTabs/Tab5"}, Tapping("Sets/Activate")},
        {"accessories",      20, 30, {gear, "GearTabs/Tab3"}, TendAccessories},
        {"rune summons",   2500, 30, {gear, "GearTabs/Tab4", "RuneTabs/Tab1"}, Summoning(std::nullopt), 0.05},
        {"runes",          2500, 30, {gear, "GearTabs/Tab4", "RuneTabs/Tab0"}, SetRunes},
        {"stat heroes",      20, 10, {heroes, "Heroes/Tab0"}, TendingDeck(StatHero), 0.3},
        {"skill heroes",     20, 10, {heroes, "Heroes/Tab1"}, TendingDeck(SkillHero)},
        {"super heroes",    200, 30, {heroes, "Heroes/Tab2"}, TendingDeck(SuperSkillHero)},
        {"floating swords", 1250, 30, {character, page(4)}, TendingDeck(FloatSword), 0.1},
        {"jobs",             10, 10, {character, page(2)}, Spending("Character/Promote")},
        {"berserker lines",  20, 20, {character, page(2)}, Spending("Enhance/Raise", 0.15)},
        {"costumes",         30, 20, {character, page(3)}, BuyCostumes, 0.12},
        {"titles",          200, 60, {character, page(5)}, BuyDownTheList, 0.08},
        {"star dust",        10, 10, {menu, "StarDustBtn"}, RaiseStarDust},
        {"blessings",        10, 10, {"ClickBlessBtn"}, Spending("Blessings/Upgrade")},
        {"broken artifacts", 50, 20, {menu, artifacts, "ArtifactTabs/Tab0"}, Spending("Relic/Restore")},
        {"perfect artifacts", 200, 30, {menu, artifacts, "ArtifactTabs/Tab1"}, Spending("Relic/Restore")},
        {"artifact summons", 500, 30, {menu, artifacts, "ArtifactTabs/Tab2"}, Summoning(std::nullopt), 0.15},
        {"artifacts",       500, 30, {menu, artifacts, "ArtifactTabs/Tab3"}, Tapping("MyArtifacts/MergeAll")},
        {"lab",             200, 30, {menu, "ClickLabBtn"}, Research},
        {"town",              3,  8, {"ClickTownBtn"}, TendTown},
        {"class rank",       10, 20, {"ClickClassBtn"}, Tapping("ClassRank/RankUp")},
        {"gold dungeon",     20, 10, {}, Raiding(0), 0, {Dungeon}},
        {"EXP dungeon",      20, 10, {}, Raiding(1), 0, {Dungeon + 1}},
        {"gear dungeon",     20, 10, {}, Raiding(2), 0, {Dungeon + 2}},
        {"job dungeon",      20, 10, {}, Raiding(3), 0, {Dungeon + 3}},
        {"hero dungeon",     50, 20, {}, Raiding(4), 0, {Dungeon + 4}},
        {"sword dungeon",    50, 20, {}, Raiding(5), 0, {Dungeon + 5}},
        {"endless rift",    200, 240, {menu, "ClickInfinityDungeonBtn", "InfinityHub/Tab1", "InfinityHub/Open"},
         [](Hands& hands) { RunOnce(hands, "InfinityResult/Back"); }, 0, {Infinity}},
        {"next stage",        0,  1, {}, TryAgain},
    };
    // clang-format on
}
