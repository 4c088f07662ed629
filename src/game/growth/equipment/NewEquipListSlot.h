#pragma once

#include "engine/Engine.h"

class NewEquipInvenData;
struct SkillYongSaTable;
struct SuperSkillYongSaTable;
struct YongSaTable;

// What a tap on a piece's widget does.
enum class NewEquipListSlotType
{
    NONE = -1,
    CharSlot = 1,
    ChangeInven = 2
};

// A piece of new equipment on its frame, with the face of its wearer.
class NewEquipListSlot : public Component
{
public:
    void SetChar(const YongSaTable* statHero, const SkillYongSaTable* skillHero,
                 const SuperSkillYongSaTable* superSkillHero);
    // Null is an empty slot.
    void SetData(NewEquipInvenData* piece);
    void ClickBtn();

    Ref<Sprite> m_GradeBG, m_IconSprite, m_MasterSprite;
    // The plus of an empty slot, and the plate under the wearer's face.
    Ref<Node> m_EmptyObj, m_MasterObj;
    NewEquipInvenData* m_pInven = nullptr;
    NewEquipListSlotType m_iSlotType = NewEquipListSlotType::NONE;
    // The body slot that it stands for.
    int m_iSlotIndex = -1;
    const YongSaTable* m_pYST = nullptr;
    const SkillYongSaTable* m_pSYST = nullptr;
    const SuperSkillYongSaTable* m_pSSYST = nullptr;
};
