#pragma once

#include "engine/scene/Component.h"

struct FloatingSwordTable;
struct YongSaTable;

// The player's stat block: the figures the character fights with, rebuilt from the BUF rows on demand.
class MyStat : public Component
{
public:
    // Written only by the recomputation. Speeds are in units of which 6500 make 1.
    double m_CurATK = 0, m_MaxHP = 0, m_HPRecSec = 0;
    float m_AttackSpeed = 0, m_CurMoveSpeed = 0;
    float m_CriPer = 0, m_CriDam = 0, m_GoldX = 0, m_ExpX = 0;
    double m_CurATK_PvP = 0, m_MaxHP_PvP = 0, m_HPRecSec_PvP = 0;
    double m_MaxMP = 0, m_MPRecSec = 0;

    double m_CurHP = 0, m_CurMP = 0;
    float m_LeftAttackInterval = 0;

    // Settings of the scene.
    float m_CurAttackInterval = 1;
    float m_AttackRange = 300, m_AttackRange_Skin = 0, m_AttackRange_Pet = 0, m_AttackRange_Gun = 0;
    float m_DodgePercent = 0;

    void CalcuateCharStat_NewTable();
    // Measures battle power and shows its change.
    void ShowBPAddWindow();
    // Runs `read` on the figures without god mode and star dust, and then restores the fighting figures.
    void MeasureWithoutTimedBuffs(const std::function<void()>& read);

    void UpdateAllBuffValue();
    double GetBuffSumValue(int buffType) const;
    // Each percent row multiplies the running result.
    double GetBuffMultipleValue(double value, int buffType) const;
    // The percent rows are added up and applied once.
    double GetBuffMultipleValuePvP(double value, int buffType) const;

    void SetActiveBuff(int windowType);
    void SetUnActiveBuff(int windowType);
    void SaveCurBuffState(int windowType);
    void LoadBuffState(int windowType);
    void ResetActiveBuffDefaultValue(int windowType);

    void ResetHP();
    // A fallen character is neither healed nor hurt.
    void AddHP(double amount);
    void AddMP(double amount);
    double GetRealAttackStr() const { return m_CurATK; }
    bool isCritical() const;

    // Roll the option of tier 0 or 1 anew. The stats follow at the next recomputation.
    void ResetYongSaRandomBuff(int tier, const YongSaTable& hero);
    void ResetFloatSwordRandomBuff(int tier, const FloatingSwordTable& sword);

    void Update_TownStat();

private:
    void RunSources();
    void ClearBuffs(int windowType);
    void Update_YongSaBuff();
    void Update_SkillYongSaBuff();
    void Update_SuperSkillYongSaBuff();
    void Update_JobBuff();
    void Update_FloatSwordRandomBuff();
    void Update_Rune();
    void Update_AccRandomBuff();
    void Update_StoryDungeonBuff();
    void Update_NewEquipBuff();
    void UpdateDefaultValue_WeaponBuff();
    void Update_XGRTBuff();
    void Update_CostumeBuff();
    void Update_AncientArtifactBuff();
    void Update_BlessBuff();
    void Update_TitleBuff();
    void Update_GateBuff();
    void Update_GearSetBuff();
    void Update_NewCharStat();
    void Update_StarDust();

    bool m_measuring = false;
};
