/*
 * Covers the hero and sword collections: the rules for filling a preset, the cards and buttons on
 * their pages, grades and options, evolution and equipment marks. Most of the state is numbered
 * cells reached through SelValue; a CollectionItem knows which cells belong to its row. Tests
 * write those cells directly and then open or tap a page so that it shows them.
 */
#include "game/growth/equipment/NewEquipManager.h"
#include "game/heroes/collection/CollectionWindow.h"
#include "game/heroes/collection/SummonCharSlot.h"
#include "support/ArenaTest.h"

namespace
{
using CollectionTest = ArenaTest;
using enum CollectionKind;

TEST_F(CollectionTest, APresetTakesEachItemOnceAndOnlyIntoItsFillableCells)
{
    // For each kind: the first cell of preset 1 and how many of its cells Insert may fill.
    for (auto [kind, firstCell, cells] :
         {std::tuple{StatHero, 215, 2}, {SkillHero, 351, 2}, {SuperSkillHero, 1140, 2}, {FloatSword, 458, 5}})
    {
        const CollectionRules& rules = CollectionRules::Of(kind);
        for (int row = 1; row <= cells; ++row)
        {
            EXPECT_TRUE(rules.Insert(1, row));
            EXPECT_FALSE(rules.Insert(1, row));
            EXPECT_EQ(SelValue(firstCell + row - 1), row);
        }
        // The preset is full now, so even a new item is refused. Preset 0 has stayed untouched.
        EXPECT_FALSE(rules.Insert(1, 9));
        EXPECT_FALSE(rules.Holds(0, 1));

        // A gap is filled where it is, and not by an item that stands behind it.
        SelValue(firstCell) = 0;
        // Item 2 still stands in the second cell and must not be entered twice, though the first
        // is free.
        EXPECT_FALSE(rules.Insert(1, 2));
        EXPECT_TRUE(rules.Insert(1, 9));
        EXPECT_EQ(SelValue(firstCell), 9);
    }
}

TEST_F(CollectionTest, AStatHeroInTheThirdCellIsShownAndCanBeTakenOut)
{
    const CollectionItem hero(StatHero, 1);
    SelValue(hero.ownedCell) = 1;
    // Insert fills two cells for this kind, so the third is written by hand. Its hero can be taken
    // out, but equipping it again uses the first cell.
    SelValue(Sel::StatHeroDeck + 2) = hero.row;
    Run("open MainYongsaWindow\nwait 0.6\nexpect shown Cell2/Out\nexpect text Equipped\ntap Cell2/Out");
    EXPECT_EQ(SelValue(Sel::StatHeroDeck + 2), 0);
    Run("expect not shown Cell2\nexpect not text Equipped\ntap Card1/Equip\nexpect not shown Cell2");
    EXPECT_EQ(SelValue(Sel::StatHeroDeck), hero.row);
}

TEST_F(CollectionTest, TheLastGradeRollsOnlyTheSecondOptionAndARerollBothForOnePrice)
{
    const CollectionItem hero(StatHero, 1);
    SelValue(hero.ownedCell) = SelValue(Sel::StatHeroDeck) = 1;
    hero.Grade() = 6;
    hero.Level() = 700;
    SelValue(hero.optionCells[0]) = 1;
    // No roll gives -1, so a value that still reads -1 was not rolled.
    SelValue(hero.valueCells[0]) = -1;
    // Enough for the grade-up and one reroll of 2500. The check for 0 afterwards shows that
    // rerolling both options costs no more than that.
    Tables().m_INV[Inv::HeroGradeStone].m_iValue = Tables().m_GRD[6].m_YongSaGradeUpNeedStone + 2500;

    Run("open MainYongsaWindow\nwait 0.6\ntap ClickGradeUpBtn\nexpect not shown ClickGradeUpBtn");
    EXPECT_EQ(hero.Grade(), 7);
    EXPECT_EQ(SelValue(hero.valueCells[0]), -1);
    EXPECT_GT(SelValue(hero.valueCells[1]), 0);

    SelValue(hero.valueCells[1]) = -1;
    Run("tap ClickOptionChangeBtn\nexpect inv 159 == 0");
    EXPECT_GT(SelValue(hero.valueCells[0]), 0);
    EXPECT_GT(SelValue(hero.valueCells[1]), 0);

    const double before = Stat().m_CurATK;
    // The level is changed behind the page's back; tapping the preset makes the page notice that
    // the top is reached.
    hero.Level() = 800;
    Run("tap Preset0\nexpect not shown ClickLevelUpBtn\ntap Heroes/Close");
    EXPECT_GT(Stat().m_CurATK, before);
}

TEST_F(CollectionTest, AListCardFollowsItsDeckCardAndTheLastTabLosesItsPadlockAsItOpens)
{
    const CollectionItem hero(StatHero, 1);
    SelValue(hero.ownedCell) = SelValue(Sel::StatHeroDeck) = 1;
    Run("set inv 158 500\nopen MainYongsaWindow\nwait 0.6\ntap ClickLevelUpBtn\nexpect shown Heroes/Tab2/Lock");
    // The button belongs to the deck card, yet the list card of the same hero must show the new
    // level too.
    EXPECT_EQ(Scene::Find<YongSaWindow>()->CardOf(1)->m_LevelLabel->Text(), "Lv.1 / Lv.100");

    // Owning all skill heroes is what opens the last tab.
    for (const CollectionItem& skillHero : CollectionItem::All(SkillHero))
        SelValue(skillHero.ownedCell) = 1;
    Run("wait 5\ntap Heroes/Tab2\nexpect open SuperSkillYongSaWindow\nexpect not shown Heroes/Tab2/Lock");
}

TEST_F(CollectionTest, OnlyASkillHerosTargetAboveAHundredCrossesToTheSuperHeroes)
{
    // A skill hero's target of 103 means row 3 of the super heroes. A target of 3 stays within the
    // hero's own kind.
    for (auto [kind, target, targetKind] :
         {std::tuple{SkillHero, 103, SuperSkillHero}, {SkillHero, 3, SkillHero}, {SuperSkillHero, 3, SuperSkillHero}})
    {
        CollectionItem hero(kind, 1);
        hero.evolveTarget = target;
        EXPECT_EQ(hero.EvolvesInto()->kind, targetKind);
        EXPECT_EQ(hero.EvolvesInto()->row, 3);
    }
    EXPECT_FALSE(CollectionItem(SuperSkillHero, 15).EvolvesInto());
}

TEST_F(CollectionTest, AHeroThatIsFoundElsewhereSaysWhereInPlaceOfAPrice)
{
    Tables().m_YST[1].m_iGetMethodText = "Story shop";
    Run("open MainYongsaWindow\nwait 0.6\nexpect text \"Story shop\"\nexpect not shown Card1/Buy");
    // Once the hero is owned, the place where it is found gives way to the equip button.
    SelValue(Tables().m_YST[1].m_BuySelIndex) = 1;
    Run("tap Preset0\nexpect not text \"Story shop\"\nexpect shown Card1/Equip");
}

TEST_F(CollectionTest, ASuperHerosSlotIsMarkedWhileABetterPieceLiesUnworn)
{
    SelValue(Sel::SuperSkillHeroDeck) = 1;
    Window& page = *Scene::Find<SuperSkillYongSaWindow>();
    // The page is opened again for each question, so that the mark is worked out from the pieces
    // as they are now.
    const auto marked = [&](int body) {
        page.OpenWindow();
        return page.GetNode().GetInChildren<DeckListSlot>()->m_NewEquipMarkObj.at(body)->ActiveSelf();
    };
    NewEquipManager& pieces = *Main::m_NewEquipManager;
    NewEquipTable &worn = Tables().m_NEQP[1], &spare = Tables().m_NEQP[2];
    // Both kinds are put on the same body slot, so that they compete for it.
    const int body = spare.m_iEquipType = worn.m_iEquipType;
    EXPECT_FALSE(marked(body));
    pieces.CreateNewEquip(worn.m_Index);
    EXPECT_TRUE(marked(body));
    EXPECT_FALSE(marked((body + 1) % 4));

    // The piece is dressed by writing its wearer, which reaches the hero's slot only through
    // UpdateSetEquipChar. It must happen before the spare is created, since back() would then be
    // the spare.
    pieces.m_NewEquipInven.back().m_YSTType = YSTTYPE::SSYST;
    pieces.m_NewEquipInven.back().m_YSTIndex = 1;
    pieces.UpdateSetEquipChar();
    pieces.CreateNewEquip(spare.m_Index);
    // An equal value earns no mark; one point more does.
    spare.m_iBUFValue = worn.m_iBUFValue;
    EXPECT_FALSE(marked(body));
    ++spare.m_iBUFValue;
    EXPECT_TRUE(marked(body));
}

TEST_F(CollectionTest, ASummonCardShinesInItsHerosRarityAlone)
{
    auto& card = *Scene::Root().Find("UI")->Instantiate("SummonCharCard").Get<SummonCharSlot>();
    // The card is filled twice, so a shine left over from the first hero would be caught.
    card.SetData(Tables().m_SYST[1]);
    card.SetData(Tables().m_SSYST[15]);
    EXPECT_EQ(card.m_NameLabel->PlainText(), "Celestial Celeste");
    for (int grade = 0; grade < 8; ++grade)
        EXPECT_EQ(card.m_GradeEffect.at(grade)->ActiveSelf(), grade == 7);
}
}
