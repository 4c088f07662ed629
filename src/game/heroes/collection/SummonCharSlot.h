#pragma once

#include "game/heroes/collection/CollectionCards.h"

struct SkillYongSaTable;
struct SuperSkillYongSaTable;

// A hero as the result of a summon, with the light of its rarity.
class SummonCharSlot : public CollectionFace
{
public:
    void SetData(const SkillYongSaTable& hero);
    void SetData(const SuperSkillYongSaTable& hero);

    std::vector<Ref<Node>> m_GradeEffect;

private:
    void Reveal(const CollectionItem& hero);
};
