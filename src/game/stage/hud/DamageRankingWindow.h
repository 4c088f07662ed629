#pragma once

#include "game/net/FriendData.h"
#include "game/shell/Window.h"

class FollowChar;
class SkillSlot_Weapon_FollowDungeon;

// One row of the party damage meter: the player's, or an ally's with the ally's three weapon procs.
class DamageRankingSlot : public Component
{
public:
    Ref<Label> m_RankingLabel, m_UserNameLabel, m_DamageLabel;
    std::vector<Ref<SkillSlot_Weapon_FollowDungeon>> m_SkillSlot_Weapon_FollowDungeon;
    double m_TotalDamage = 0;
    Ref<FollowChar> m_FollowChar;

    void SetData(FollowChar* ally, const std::string& name, const FixedArray<int, 3>& weapons);
    void SetMyData(const std::string& name);
    void SkillAttack();
    // Adds to the total, then ranks and redraws the row.
    void AddDamage(double damage);
    void UpdateDamageLabel();
    // The rank among the rows that take part in this battle: 1 and one more for each greater total.
    int Rank() const;
    // The player's row, and the allies' rows that hold an ally in this battle.
    bool TakesPart() const;
};

// The party damage meter of the battles fought beside other players, re-ranked every second.
class DamageRankingWindow : public Window
{
public:
    Ref<Node> m_Grid;
    std::vector<Ref<DamageRankingSlot>> m_SlotList;
    const FriendList* m_pList = nullptr;
    float m_fLeftListUpdateTime = 0;

    void OpenWindow(const FriendList& list);
    void CloseWindow() override;
    void UpdateList();

    void OnUpdate() override;
};
