#pragma once

#include "engine/scene/Component.h"

#include <array>
#include <list>

// The kind of hero that wears a piece.
enum class YSTTYPE
{
    NONE = -1,
    YST,
    SYST,
    SSYST
};

// One piece of new equipment.
class NewEquipInvenData
{
public:
    int m_id = 0;
    int m_NEQPIndex = 0;
    YSTTYPE m_YSTType = YSTTYPE::NONE;
    int m_YSTIndex = 0;
    // Head, body, arms or legs.
    int m_EquipSlotType = 0;
    int m_iExp = 0;
    std::array<int, 3> m_OptionType{}, m_OptionValue{}, m_OptionLockState{};
    // Not saved.
    int m_iLevel = 0;

    bool Worn() const { return m_YSTType != YSTTYPE::NONE; }
};

// The pieces of new equipment that the player owns, and who wears them.
class NewEquipManager : public Component
{
public:
    // A list, because the heroes point at its pieces.
    std::list<NewEquipInvenData> m_NewEquipInven;

    void CreateNewEquip(int neqpIndex);
    NewEquipInvenData* FindNewEquip(int id);
    void RemoveNewEquip(int id);
    bool GetExistEmptyEquip(int equipSlotType) const;
    bool GetExistBetterEquip(const NewEquipInvenData& worn) const;
    // Rebuilds the super-skill heroes' slots from the pieces' wearers.
    void UpdateSetEquipChar();

    std::string CreateNewEquipInvenState() const;
    // Takes the place of the pieces held. A malformed record is skipped, and a piece with no such wearer is taken off.
    void LoadNewEquipInvenState(std::string_view state);

    void OnStart() override;
};
