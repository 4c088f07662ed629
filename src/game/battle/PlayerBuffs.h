#pragma once

// The player's timed effects from the active skills: seconds left, with a value where the effect has one. Each
// setter replaces what runs; the character counts them down while the stage is in play.
struct PlayerBuffs
{
    float m_ShieldBuffTime = 0;
    float m_MoveBuffTime = 0, m_MoveBuffValue = 0;
    float m_FieldAttackBuffTime = 0, m_FieldAttackBuffValue = 0;
    float m_MakeTornadoBuffTime = 0, m_MakeTornadoBuffValue = 0;
    float m_NormalAttackHitInBuffTime = 0;
    float m_NormalAttackBuffTime = 0, m_NormalAttackBuffValue = 0;
    float m_NormalAttackSpeedBuffTime = 0, m_NormalAttackSpeedBuffValue = 0;
    float m_NormalAttackRangeBuffTime = 0, m_NormalAttackRangeBuffValue = 0;
    float m_DamageReturnTime = 0, m_DamageReturnValue = 0;
    float m_SkinChangeTime = 0;
    int m_SkinChaneIndex = -1;
    float m_ElacBallBuffTime = 0, m_ElacBallBuffValue = 0;
    float m_EnemyHItBackTime = 0, m_EnemyHItBackValue = 1;
    // Takes whole hits before the health does.
    double m_CurShieldHP = 0, m_MaxShieldHP = 0;

    // A cast runs; it forbids walking; it forbids turning.
    bool m_isAttacking = false, m_SkillCastingNoMove = false, m_SkillCastingNoDirChange = false;
    // The next standing step restarts the idle animation.
    bool m_IdleOnce = true;
    // Where the next carried turret goes, back to the first place ten seconds after the last one.
    int m_TurretCount = 0;
    float m_TurretCountResetTime = 0;

    void ShieldBuff(float time) { m_ShieldBuffTime = time; }
    void MoveBuff(float time, float value) { m_MoveBuffTime = time, m_MoveBuffValue = value; }
    void FieldAttackBuff(float time, float value) { m_FieldAttackBuffTime = time, m_FieldAttackBuffValue = value; }
    void MakeTornadoBuff(float time, float percent) { m_MakeTornadoBuffTime = time, m_MakeTornadoBuffValue = percent; }
    void NormalAttackHitInBuff(float time, float) { m_NormalAttackHitInBuffTime = time; }
    void NormalAttackBuff(float time, float value) { m_NormalAttackBuffTime = time, m_NormalAttackBuffValue = value; }
    void NormalAttackSpeedBuff(float time, float value)
    {
        m_NormalAttackSpeedBuffTime = time, m_NormalAttackSpeedBuffValue = value;
    }
    void NormalAttackRangeBuff(float time, float value)
    {
        m_NormalAttackRangeBuffTime = time, m_NormalAttackRangeBuffValue = value;
    }
    void DamageReturnBuff(float time, float value) { m_DamageReturnTime = time, m_DamageReturnValue = value; }
    void ElacballBuff(float time, float value) { m_ElacBallBuffTime = time, m_ElacBallBuffValue = value; }
    void EnemyHItBackBuff(float time, float value) { m_EnemyHItBackTime = time, m_EnemyHItBackValue = value; }
};
