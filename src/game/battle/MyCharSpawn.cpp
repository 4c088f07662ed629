// The player's character at the start and the end of a stage: its model, its companions and its revival.

#include "game/battle/MyCharManager.h"

#include "engine/animation/Figure.h"
#include "engine/physics/Physics.h"
#include "game/battle/DummyChar.h"
#include "game/battle/FollowChar.h"
#include "game/battle/MyStat.h"
#include "game/net/CharModelBuilder.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/stage/StageManager.h"
#include "game/stage/hud/Bars.h"
#include "game/stage/hud/DamageRankingWindow.h"
#include "game/stage/hud/NormalCharDamageSlot.h"
#include "game/stage/map/CameraFollowChar.h"

namespace
{
// Fills one deck from the chosen preset. The cell is firstCell + stride * preset + i, so with a
// first cell of 100, a stride of 5 and preset 2, place 3 reads cell 113. Row 0 stands for an empty
// place, whose companion is disabled so that nobody from an earlier deck remains.
template <class Hero>
void SpawnDeck(const std::vector<Ref<DummyChar>>& companions, const Table<Hero>& heroes, int presetCell, int firstCell,
               int stride)
{
    for (int i = 0; i < int(companions.size()); ++i)
        if (const int row = SelValue(firstCell + stride * SelValue(presetCell) + i))
            companions[i]->SetData(heroes[row].m_ModelFileName, false, i);
        else
            companions[i]->Disable();
}

// Runs the action on the companions of all three decks. The allies in m_FollowChar are not among
// them, which is why DisableChar handles those itself.
template <class Action>
void ForEachCompanion(const MyCharManager& player, Action action)
{
    for (const auto* deck : {&player.m_StatYongSa, &player.m_SkillYongSa, &player.m_SuperSkillYongSa})
        for (const Ref<DummyChar>& companion : *deck)
            action(*companion);
}
}

const std::vector<NewYongSaTable*>& MyCharManager::NewCharList()
{
    // The list is built on the first call and then kept. It holds pointers into the table, so the
    // rows of m_NYST must not move afterwards.
    if (m_NewCharList.empty())
        for (NewYongSaTable& character : Tables().m_NYST)
            if (character.InRoster())
                m_NewCharList.push_back(&character);
    return m_NewCharList;
}

// Builds the model and then shows or hides it to suit the stage. ChangeSkinBuff and UpdateBuffs
// call it again in mid-battle, and they set the tint afterwards because the figure may be a new
// one.
void MyCharManager::SpawnMyChar()
{
    CharModelBuilder::Options options;
    options.mode = CharModelBuilder::Mode::Battle;
    // The character's hits are timed by its battle step, not by the clip.
    options.relay = [this](std::string_view event) {
        // While this flag is set, JoyStickMove keeps the character turned to its target, so the
        // end of the clip hands the direction back to the stick.
        if (event == "AttackEndEvent")
            m_AttackAni = false;
    };
    // Both members must change together: SetAnimation plays on the figure and Face mirrors its
    // node.
    if (Figure* body = CharModelBuilder::Build(*m_ModelingRoot, Appearance::Mine(), options))
    {
        m_Animator = body;
        m_ModelingObj = &body->GetNode();
    }

    // The PvP fighters stand in for the player.
    const StageType type = Main::m_StageManager->m_StageType;
    // The step dungeon builds a climber of its own.
    const bool fights = !IsPvPMatch(type) && type != StageType::TotalPvP && type != StageType::StepDungeon;
    // Where the player does not fight in person, the model is still built, but model, collider and
    // health bar are switched off together.
    m_Collider2D->SetEnabled(fights);
    if (m_ModelingObj)
        m_ModelingObj->SetActive(fights);
    m_HPBar->SetActive(fights);
    Main::m_CameraFollowChar->m_fLerpValue = 0.5f;
}

void MyCharManager::DisableChar()
{
    ForEachCompanion(*this, [](DummyChar& companion) { companion.Disable(); });
    for (const Ref<FollowChar>& ally : m_FollowChar)
        ally->Disable();
}

void MyCharManager::SpawnFollowMemberChar(const FriendList& list)
{
    m_DamageRankingSlot->SetMyData(Main::m_UserData->m_NickName);
    // An ally keeps the place of its list entry, with no closing up: if the second of three
    // entries is not loaded, places 0 and 2 are filled. Place 1 is left as it was, so clearing old
    // allies is up to DisableChar.
    for (size_t j = 0; j < list.size() && j < m_FollowChar.size(); ++j)
        if (list[j] && list[j]->m_BattleInfoLoaded)
            m_FollowChar[j]->SetData(list[j]);
}

void MyCharManager::SpawnStatYongSaChar()
{
    SpawnDeck(m_StatYongSa, Tables().m_YST, Sel::StatHeroPreset, Sel::StatHeroDeck, Sel::StatHeroDeckStride);
}

void MyCharManager::SpawnSkillYongSaChar()
{
    SpawnDeck(m_SkillYongSa, Tables().m_SYST, Sel::SkillHeroPreset, Sel::SkillHeroDeck, Sel::SkillHeroDeckStride);
}

void MyCharManager::SpawnSuperSkillYongSaChar()
{
    SpawnDeck(m_SuperSkillYongSa, Tables().m_SSYST, Sel::SuperSkillHeroPreset, Sel::SuperSkillHeroDeck,
              Sel::SuperSkillHeroDeckStride);
}

void MyCharManager::ResetBuff()
{
    m_LastAniName = "idle";
    m_DPSCharDamageSlot->Init("ui_icon_hero19");
    m_RunOnce = true;
    // The field attack and tornado values, the returned share and the shield's size stay as they were.
    PlayerBuffs& buffs = *this;
    // This has to be a copy, because buffs refers to this very object and the next line wipes it.
    // Assigning through the base reference clears only the PlayerBuffs part, not the rest of the
    // character.
    const PlayerBuffs kept = buffs;
    buffs = {};
    // Whatever is not copied back here is reset, so a new field in PlayerBuffs starts from its
    // default unless it gets a line of its own.
    m_FieldAttackBuffValue = kept.m_FieldAttackBuffValue;
    m_MakeTornadoBuffTime = kept.m_MakeTornadoBuffTime;
    m_MakeTornadoBuffValue = kept.m_MakeTornadoBuffValue;
    m_DamageReturnValue = kept.m_DamageReturnValue;
    // Only the shield's maximum returns. Its current strength stays cleared, so AddDamage sees no
    // shield, and the bar is hidden below to match.
    m_MaxShieldHP = kept.m_MaxShieldHP;
    m_SkillCastingNoMove = kept.m_SkillCastingNoMove;
    m_SkillCastingNoDirChange = kept.m_SkillCastingNoDirChange;
    m_IdleOnce = kept.m_IdleOnce;
    m_TurretCount = kept.m_TurretCount;
    m_TurretCountResetTime = kept.m_TurretCountResetTime;
    if (m_HPShieldBar)
        m_HPShieldBar->SetActive(false);
    for (const Ref<Node>& effect : {m_SkillHitEffect, m_HitEffect, m_HitEffectBoss})
        effect->SetActive(false);
}

void MyCharManager::Revival()
{
    // Without a target, the next SearchNearTarget looks for a new one at once.
    m_CurTarget = nullptr;
    m_isAttacking = m_SkillCastingNoMove = m_SkillCastingNoDirChange = false;
    m_AttackEndTime = 0;
    m_RunOnce = true;
    m_AbnormalRoot->DestroyChildren();
    // The stats come first, since ResetHP copies the maximum that they set. The bars follow
    // because ResetHP does not redraw them.
    m_Stat->CalcuateCharStat_NewTable();
    m_Stat->ResetHP();
    Main::m_MyHPBar->UpdateHPBar();
    Main::m_MyMPBar->UpdateMPBar();
    m_HPBar->SetValue(1);
}

void MyCharManager::BattleEndIdleAni()
{
    // SetAnimation refuses this for a dead character, which therefore keeps its last pose.
    // Companions that are not enabled are passed over below.
    SetAnimation("idle");
    ForEachCompanion(*this, [](DummyChar& companion) {
        if (companion.m_Enable)
            companion.SetAnimation("idle");
    });
}
