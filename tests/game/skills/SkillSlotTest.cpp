/*
 * Checks the skills that fire by chance from the slots of the HUD: whom each rule strikes, how
 * grade changes chance and damage, and what keeps a slot from firing. The fixture enters the
 * normal stage, clears it and sets the attack to 10, and its helpers pick a slot, give it a hero's
 * row and force the random roll. A shot lands half a second after it fires, so a test has to step
 * the battle between firing and reading a loss. Rows and save cells are shared, so a rule or grade
 * set once applies until it is set again.
 */
#include "game/skills/procs/SkillSlot.h"

#include "game/battle/DummyChar.h"
#include "game/skills/procs/UserHandStageSkill.h"
#include "game/stage/StageWindow.h"
#include "game/stage/hud/NormalCharDamageSlot.h"
#include "support/ArenaTest.h"

#include <gmock/gmock.h>

namespace
{
using testing::ElementsAre;

// Shows the normal stage's HUD over an empty field.
class SkillSlotTest : public ArenaTest
{
protected:
    void SetUp() override
    {
        ArenaTest::SetUp();
        // The first stage would wait for its prologue.
        SelValue(Sel::CurrentStage) = 1;
        Enter(StageType::Normal);
        Enemies().RemoveInstant();
        Steps(40);
        Stat().m_CurATK = 10;
        Stat().m_CurMP = Stat().m_MaxMP = 1e9;
    }

    template <class Slot>
    static Slot& Shown(const std::vector<Ref<SkillSlot>>& slots)
    {
        // Takes the first slot whose whole chain of parents is shown. If that slot is not a Slot,
        // the cast to a reference throws instead of handing out a wrong object.
        for (const Ref<SkillSlot>& slot : slots)
            if (slot->ActiveInHierarchy())
                return dynamic_cast<Slot&>(*slot);
        throw std::logic_error("No slot is shown");
    }

    // Whether it fires when the next roll is the given one.
    static bool FiresOn(SkillSlot& slot, int roll)
    {
        // Tries seeds from 0 up until one gives the wanted number as its first draw, then seeds
        // the game's generator with it. This works because the chance is the first thing
        // SkillAttack draws; the roll must be one that Range(0, 100) can give, or the search finds
        // nothing.
        int seed = 0;
        while (Rng(seed).Range(0, 100) != roll)
            ++seed;
        Random.Seed(seed);
        // The cool-down is cleared so that it cannot block the shot, and a cool-down above zero
        // afterwards is the sign that the slot fired.
        slot.m_fLeftCoolTime = 0;
        slot.SkillAttack();
        return slot.m_fLeftCoolTime > 0;
    }

    // Fires at the first of a row of monsters, and tells how many times the player's attack each has lost.
    static std::vector<double> Losses(SkillSlot& slot, std::initializer_list<float> places)
    {
        Enemies().RemoveInstant();
        Steps(40);
        std::vector<MonsterCharManager*> monsters;
        // A hero's slot aims by its own character's target, a weapon's slot has no such character
        // and aims by the player's. The list of places must not be empty, since its first monster
        // is the target.
        for (float x : places)
            monsters.push_back(&Dummy({x, 0}));
        (slot.m_DummyChar ? slot.m_DummyChar->m_CurTarget : Player().m_CurTarget) = monsters[0];
        EXPECT_TRUE(FiresOn(slot, 0));
        // Half a second is 15 steps: after 13 nothing may have landed, after 17 it must have.
        Steps(13);
        EXPECT_EQ(monsters[0]->m_Stat->m_CurHP, 1e6) << "the damage comes half a second later";
        Steps(4);
        std::vector<double> losses;
        for (MonsterCharManager* monster : monsters)
            losses.push_back((1e6 - monster->m_Stat->m_CurHP) / 10);
        return losses;
    }

    template <class Slot, class Row>
    static Slot& HeroSlot(DummyChar& owner, Row& hero, int skillType)
    {
        Slot& slot = Shown<Slot>(owner.m_SkillSlots);
        hero.m_iSkillType = skillType;
        hero.m_SkillDamage = 100;
        slot.SetData(&hero);
        return slot;
    }
};

TEST_F(SkillSlotTest, EachRuleHitsItsTargets)
{
    SkillYongSaTable& hero = Tables().m_SYST[1];
    auto& slot = HeroSlot<SkillSlot_Yongsa>(*Player().m_SkillYongSa[0], hero, 0);
    // The results fit one blow for the target plus one for whoever is within 500 of the origin:
    // the monster at 400 gets both, 500 is on the edge and 501 is outside. Below, the target at
    // 600 gets its own blow alone.
    EXPECT_THAT(Losses(slot, {400, 500, 501}), ElementsAre(2, 1, 0));
    // The counter adds up what all monsters lost: 20 + 10 + 0.
    EXPECT_EQ(slot.m_DummyChar->m_DPSCharDamageSlot->m_SkillDamage, 30);
    EXPECT_THAT(Losses(slot, {600, 100}), ElementsAre(1, 1));
    hero.m_iSkillType = 1;
    EXPECT_THAT(Losses(slot, {400, 100}), ElementsAre(1, 0));
    hero.m_iSkillType = 2;
    // Reach is 1200, and even the target is spared at 1201. Of the five within reach four are hit,
    // and the one left out is the nearest, so the limit does not favour the closest.
    EXPECT_THAT(Losses(slot, {1201, 1200, 4, 3, 2, 1}), ElementsAre(0, 1, 1, 1, 1, 0));
    hero.m_iSkillType = 3;
    EXPECT_THAT(Losses(slot, {400}), ElementsAre(0));

    SuperSkillYongSaTable& super = Tables().m_SSYST[1];
    auto& chain = HeroSlot<SkillSlot_SuperSkillYongsa>(*Player().m_SuperSkillYongSa[0], super, 3);
    // From a target at 1150 the chain also reaches monsters on the far side of the origin, strikes
    // each victim once, and leaves out those at 1650 and 0.
    EXPECT_THAT(Losses(chain, {1150, 1200, -900, -800, 1400, 1650, -600, 0}), ElementsAre(1, 1, 1, 1, 1, 0, 1, 0));
    // The numbers of the rules belong to the kind of slot: 2 strikes up to four monsters in the
    // slot above and nobody in this one.
    super.m_iSkillType = 2;
    EXPECT_THAT(Losses(chain, {400}), ElementsAre(0));
}

TEST_F(SkillSlotTest, TheGradeRaisesChanceAndDamageByTheForm)
{
    GameTableManager& t = Tables();
    auto& skill = HeroSlot<SkillSlot_Yongsa>(*Player().m_SkillYongSa[0], t.m_SYST[1], 1);
    auto& stat = HeroSlot<SkillSlot_BuffYongsa>(*Player().m_StatYongSa[0], t.m_YST[1], 1);
    auto& super = HeroSlot<SkillSlot_SuperSkillYongsa>(*Player().m_SuperSkillYongSa[0], t.m_SSYST[1], 3);
    auto& weapon = Shown<SkillSlot_Weapon>(Player().m_SkillSlot_Weapon);
    t.m_WPT[1].m_iSkillType = 1;
    t.m_WPT[1].m_SkillDamage = 400;
    weapon.SetData(&t.m_WPT[1]);

    const struct
    {
        SkillSlot& slot;
        int grade, chance;
        double factor;
    } cases[] = {{skill, 2, 20, 1}, {skill, 3, 20, 2}, {skill, 7, 30, 2}, {stat, 7, 20, 1},
                 {super, 2, 20, 1}, {super, 6, 20, 3}, {super, 7, 40, 3}, {weapon, 7, 10, 4}};
    for (const auto& c : cases)
    {
        // The difference of the pointers is the number of the case, which works only while the
        // loop takes its elements by reference.
        SCOPED_TRACE(&c - cases);
        for (int cell : {t.m_SYST[1].m_GradeSelIndex, t.m_YST[1].m_GradeSelIndex, t.m_SSYST[1].m_GradeSelIndex})
            SelValue(cell) = c.grade;
        EXPECT_THAT(Losses(c.slot, {700}), ElementsAre(c.factor));
        // The chance itself still fires and the next number does not, so a chance of 20 covers the
        // rolls from 0 to 20.
        EXPECT_TRUE(FiresOn(c.slot, c.chance));
        EXPECT_FALSE(FiresOn(c.slot, c.chance + 1));
    }
}

TEST_F(SkillSlotTest, ItNeedsItsManaItsCoolDownAndAShownPanel)
{
    DummyChar& owner = *Player().m_SkillYongSa[0];
    SkillYongSaTable& hero = Tables().m_SYST[1];
    auto& slot = HeroSlot<SkillSlot_Yongsa>(owner, hero, 1);
    MonsterCharManager& monster = Dummy({400, 0});
    owner.m_CurTarget = &monster;

    // Half a point too little refuses the shot; exactly the price is enough and leaves 0.
    Stat().m_CurMP = hero.m_NeedMP - 0.5;
    EXPECT_FALSE(FiresOn(slot, 0));
    Stat().m_CurMP = hero.m_NeedMP;
    EXPECT_TRUE(FiresOn(slot, 0));
    EXPECT_EQ(Stat().m_CurMP, 0);
    EXPECT_EQ(monster.m_fSkillEffectDontMoveLeftTime, 2);
    EXPECT_TRUE(owner.m_SkillNameRoot->ActiveSelf());

    Stat().m_CurMP = 1e6;
    // The slot is cooling from the shot above. A hundred tries are made so that unchanged mana can
    // hardly be the work of failed rolls.
    for (int i = 0; i < 100; ++i)
        slot.SkillAttack();
    EXPECT_EQ(Stat().m_CurMP, 1e6);

    // No step has run since the shot, so its blow is still on the way when the skill is taken out;
    // 20 steps then go past the moment it would land.
    slot.SetData(nullptr);
    Steps(20);
    EXPECT_EQ(monster.m_Stat->m_CurHP, 1e6) << "a skill that was taken away deals nothing";

    slot.SetData(&hero);
    slot.SetActive(false);
    EXPECT_FALSE(FiresOn(slot, 0));
}

TEST_F(SkillSlotTest, AHeroThatIsBoundAgainShowsACounterOfZero)
{
    SkillYongSaTable& hero = Tables().m_SYST[1];
    auto& slot = HeroSlot<SkillSlot_Yongsa>(*Player().m_SkillYongSa[0], hero, 1);
    NormalCharDamageSlot& counter = *slot.m_DummyChar->m_DPSCharDamageSlot;
    counter.AddDamage(500, 0);
    // Taking the hero out hides the counter, and binding the same row again must not bring back
    // the 500.
    slot.SetData(nullptr);
    EXPECT_FALSE(counter.ActiveSelf());
    slot.SetData(&hero);
    EXPECT_EQ(counter.m_DamageLabel->Text(), CommonFuctions::GetMoneyString(0));
}

TEST_F(SkillSlotTest, TenKillsGiveAChargeAndATapSpendsItEvenOutsidePlay)
{
    UserHandStageSkill& tap = *Main::m_StageWindow->m_UserHandStageSkill;
    Run("set inv 39 0");
    tap.m_fUserHandAttack = 0;
    MonsterCharManager& target = Dummy({400, 0});
    for (int kills = 1; kills <= 20; ++kills)
    {
        Dummy({900, 0}).Die();
        // Whole division: still 0 at nine kills, 1 from the tenth, 2 at the twentieth. The other
        // monster lives throughout, so it adds no kill.
        EXPECT_EQ(InvCount(Inv::TapCharge), kills / 10);
    }

    Player().m_CurTarget = nullptr;
    tap.ClickBtn();
    // A tap with nobody to hit keeps its charge.
    EXPECT_EQ(InvCount(Inv::TapCharge), 2);
    Player().m_CurTarget = &target;
    tap.ClickBtn();
    Stage().m_StageState = STAGESTATE::INTRO;
    tap.ClickBtn();
    // The two taps with a target, one in play and one in the intro, take 1 in total, and the label
    // shows that both charges are gone.
    EXPECT_NEAR(target.m_Stat->m_CurHP, 1e6 - 1, 1e-6);
    EXPECT_EQ(tap.m_LeftCntLabel->Text(), "0");
}
}
