/*
 * Keeps a damage total for each row of a party meter, ranks the rows against each other and writes
 * rank and total to their labels. The player's row is held by the character manager and not by the
 * window, so ranking and refreshing handle it apart from m_SlotList. A row redraws itself as soon
 * as damage is added to it. The window also redraws the whole set on a timer, because one row's
 * gain can lower the rank of another.
 */
#include "game/stage/hud/DamageRankingWindow.h"

#include "game/battle/FollowChar.h"
#include "game/battle/MyCharManager.h"
#include "game/shell/Game.h"
#include "game/skills/procs/SkillSlot.h"
#include "game/stage/StageWindow.h"

COMPONENT(DamageRankingSlot, Component,
          FIELDS(m_RankingLabel, m_UserNameLabel, m_DamageLabel, m_SkillSlot_Weapon_FollowDungeon));
COMPONENT(DamageRankingWindow, Window, FIELDS(m_Grid, m_SlotList));

namespace
{
constexpr float RerankSeconds = 1;

DamageRankingSlot& PlayersRow()
{
    return *Main::m_MyCharManager->m_DamageRankingSlot;
}

void Clear(DamageRankingSlot& slot, const std::string& name)
{
    slot.m_UserNameLabel->SetLiteral(name);
    slot.m_DamageLabel->SetLiteral("");
    slot.m_RankingLabel->SetLiteral("");
    slot.m_TotalDamage = 0;
}
}

// An index that m_WPT does not have gives its slot a null row instead of a failed lookup. The loop
// stops at the shorter of the two lists, so the number of slots in the layout need not be three.
void DamageRankingSlot::SetData(FollowChar* ally, const std::string& name, const FixedArray<int, 3>& weapons)
{
    m_FollowChar = ally;
    Clear(*this, name);
    const auto& rows = Tables().m_WPT;
    for (int i = 0; i < int(m_SkillSlot_Weapon_FollowDungeon.size()) && i < weapons.size(); ++i)
        m_SkillSlot_Weapon_FollowDungeon[size_t(i)]->SetData(ally, rows.Has(weapons[i]) ? &rows[weapons[i]] : nullptr);
}

// Sets no ally: TakesPart knows the player's row by its address and not by m_FollowChar.
void DamageRankingSlot::SetMyData(const std::string& name)
{
    Clear(*this, name);
}

void DamageRankingSlot::SkillAttack()
{
    for (const auto& proc : m_SkillSlot_Weapon_FollowDungeon)
        proc->SkillAttack();
}

void DamageRankingSlot::AddDamage(double damage)
{
    m_TotalDamage += damage;
    UpdateDamageLabel();
}

bool DamageRankingSlot::TakesPart() const
{
    // A row kept from an earlier, larger battle would rank with its old total.
    return this == &PlayersRow() || (m_FollowChar && m_FollowChar->m_Enable);
}

// Equal totals share a rank and the next rank is skipped: 500, 300, 300 and 100 rank 1, 2, 2 and
// 4.
int DamageRankingSlot::Rank() const
{
    int rank = 1;
    if (this != &PlayersRow() && PlayersRow().m_TotalDamage > m_TotalDamage)
        ++rank;
    for (const auto& other : Main::m_StageWindow->m_DamageRankingWindow->m_SlotList)
        if (other.Get() != this && other->TakesPart() && other->m_TotalDamage > m_TotalDamage)
            ++rank;
    return rank;
}

void DamageRankingSlot::UpdateDamageLabel()
{
    const int rank = Rank();
    m_RankingLabel->SetLiteral(Format("{0}", rank));
    // The list lays its rows out by name; two digits keep the tenth after the ninth.
    GetNode().name = Format("{0:00}", rank);
    m_DamageLabel->SetLiteral(CommonFuctions::GetMoneyString(m_TotalDamage));
}

void DamageRankingWindow::OpenWindow(const FriendList& list)
{
    m_pList = &list;
    Show(false);
}

void DamageRankingWindow::CloseWindow()
{
    Hide();
}

void DamageRankingWindow::UpdateList()
{
    for (const auto& slot : m_SlotList)
        slot->UpdateDamageLabel();
    PlayersRow().UpdateDamageLabel();
}

void DamageRankingWindow::OnUpdate()
{
    // The timer stands still while the window is hidden, so the rows keep their last ranks until
    // it shows again or they take damage.
    if (!m_isVisible)
        return;
    m_fLeftListUpdateTime -= Time::Delta();
    if (m_fLeftListUpdateTime >= 0)
        return;
    m_fLeftListUpdateTime = RerankSeconds;
    UpdateList();
}
