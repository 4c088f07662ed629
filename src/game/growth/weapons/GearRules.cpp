/*
 * Works out gear names, prices and effects from a piece's table row, without changing it.
 */
#include "game/growth/weapons/GearRules.h"

#include "game/tables/GameTableManager.h"

const std::string& GearRules::Name(const WeaponTable& piece)
{
    return Language::Index() == Language::Korean ? piece.m_pINV->m_Name.Get() : piece.m_SubName;
}

int64_t GearRules::LevelUpPrice(const WeaponTable& piece)
{
    // Widened before the product, which could outgrow an int. At 20 stones, level 4 costs 20 * 5 =
    // 100.
    return piece.m_iStat1NeedLevelUpStoneCnt * (int64_t(piece.m_CurLevel) + 1);
}

GearRules::GradeUpPrice GearRules::PriceOfGradeUp(const WeaponTable& piece)
{
    constexpr FixedArray<int, 10> Stones{{1000, 2000, 10000, 20000, 40000, 80000, 160000, 320000, 320000, 320000}};
    constexpr FixedArray<int, 10> Copies{{1024, 128, 64, 32, 16, 8, 4, 1, 1, 1}};
    // The grade is the index, so it must be 0 to 9: grade 4 costs 40000 stones and 16 copies.
    return {Stones[piece.m_iGrade], Copies[piece.m_iGrade]};
}

bool GearRules::HasGradeUps(const WeaponTable& piece)
{
    return piece.m_iEnchantBuffType[0] != NoEffect;
}

bool GearRules::CanGradeUp(const WeaponTable& piece)
{
    return HasGradeUps(piece) && piece.m_CurEnchantCnt < MaxGradeUps;
}

float GearRules::OwnedEffect(const WeaponTable& piece)
{
    // A default of 5 with 0.5 per level gives 10 at level 10.
    return piece.m_fBUFDefaultValue[0] + piece.m_fStat1LevelUpValue * float(piece.m_CurLevel);
}
