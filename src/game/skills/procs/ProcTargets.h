#pragma once

#include <cstddef>

// What every form of proc shares: whom a row's skill type hits, and how far.
namespace ProcTargets
{
// The values of a row's m_iSkillType.
enum TargetRule
{
    NoSkill = -1,
    TargetAndAround,
    TargetAlone,
    FirstFour,
    Chain
};

constexpr int StrongGrade = 3, TopGrade = 7;
constexpr size_t MostMarked = 4;
constexpr float AroundRange = 500, MarkRange = 1200, ChainRange = 300;
constexpr float DamageDelay = 0.5f;
}
