/*
 * Keeps the player's pieces of new equipment, turns them into the saved text and back, and tells
 * the heroes of m_SSYST what they wear. OnStart hooks the two conversions into the user data. The
 * heroes hold pointers to pieces in the inventory, so UpdateSetEquipChar must run after pieces are
 * loaded or removed, and the container must keep its elements in place as others are added.
 */
#include "game/growth/equipment/NewEquipManager.h"

#include "engine/core/Strings.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"

#include <algorithm>

COMPONENT(NewEquipManager, Component);

namespace
{
// Six numbers of the piece itself and three groups of three for its options: 6 + 9 = 15.
constexpr size_t NumbersPerPiece = 15;
constexpr int BodySlots = 4;

bool WearerExists(const NewEquipInvenData& piece)
{
    switch (piece.m_YSTType)
    {
    case YSTTYPE::NONE: return true;
    case YSTTYPE::YST: return Tables().m_YST.Has(piece.m_YSTIndex);
    case YSTTYPE::SYST: return Tables().m_SYST.Has(piece.m_YSTIndex);
    case YSTTYPE::SSYST: return Tables().m_SSYST.Has(piece.m_YSTIndex);
    }
    // Reached when the saved type number matches none of the enum's values, which then counts as a
    // missing wearer.
    return false;
}

// Gives nothing if a number cannot be read, the count is not 15 or the equipment row does not
// exist.
std::optional<NewEquipInvenData> ReadPiece(std::string_view record)
{
    std::vector<int> n;
    for (std::string_view text : Split(record, ','))
    {
        const std::optional<int> number = Parse<int>(text);
        if (!number)
            return {};
        n.push_back(*number);
    }
    // The count is tested first, so n[1] is not read from a record that is too short.
    if (n.size() != NumbersPerPiece || !Tables().m_NEQP.Has(n[1]))
        return {};

    // The order must match the one in which CreateNewEquipInvenState writes the numbers.
    NewEquipInvenData piece{
        n[0], n[1], YSTTYPE(n[2]), n[3], n[4], n[5], {n[6], n[7], n[8]}, {n[9], n[10], n[11]}, {n[12], n[13], n[14]}};
    // The piece itself is sound, so the player keeps it and can put it on again.
    if (!WearerExists(piece) || piece.m_EquipSlotType < 0 || piece.m_EquipSlotType >= BodySlots)
    {
        piece.m_YSTType = YSTTYPE::NONE;
        piece.m_YSTIndex = 0;
        piece.m_EquipSlotType = Tables().m_NEQP[piece.m_NEQPIndex].m_iEquipType;
    }
    return piece;
}

int BuffValue(const NewEquipInvenData& piece)
{
    return Tables().m_NEQP[piece.m_NEQPIndex].m_iBUFValue;
}
}

void NewEquipManager::OnStart()
{
    SavedList& saved = Main::m_UserData->m_NewEquipInfo;
    // Both hooks keep the address of this manager, so it has to live as long as they can be
    // called.
    saved.load = [this](const std::string& state) { LoadNewEquipInvenState(state); };
    saved.write = [this] { return CreateNewEquipInvenState(); };
}

void NewEquipManager::CreateNewEquip(int neqpIndex)
{
    NewEquipInvenData piece;
    piece.m_NEQPIndex = neqpIndex;
    piece.m_EquipSlotType = Tables().m_NEQP[neqpIndex].m_iEquipType;
    // The counter is saved apart from the list, so removing a piece does not hand its id to the
    // next one. With 7 stored, the counter and the new piece both become 8.
    piece.m_id = SelValue(Sel::LastNewEquipId) = SaturatingAdd(SelValue(Sel::LastNewEquipId), 1);
    m_NewEquipInven.push_back(piece);
}

NewEquipInvenData* NewEquipManager::FindNewEquip(int id)
{
    for (NewEquipInvenData& piece : m_NewEquipInven)
        if (piece.m_id == id)
            return &piece;
    return nullptr;
}

void NewEquipManager::RemoveNewEquip(int id)
{
    const NewEquipInvenData* found = FindNewEquip(id);
    // For an unknown id the pointer is null and matches no element, so nothing is removed.
    m_NewEquipInven.remove_if([found](const NewEquipInvenData& piece) { return &piece == found; });
    // A hero may still point at the removed piece, and rebuilding drops that pointer.
    UpdateSetEquipChar();
}

bool NewEquipManager::GetExistEmptyEquip(int equipSlotType) const
{
    return std::any_of(m_NewEquipInven.begin(), m_NewEquipInven.end(),
                       [&](const auto& piece) { return !piece.Worn() && piece.m_EquipSlotType == equipSlotType; });
}

bool NewEquipManager::GetExistBetterEquip(const NewEquipInvenData& worn) const
{
    return std::any_of(m_NewEquipInven.begin(), m_NewEquipInven.end(), [&](const auto& piece) {
        // Compares the value from the equipment table alone, so experience and options do not
        // count. An equal value is not better.
        return !piece.Worn() && piece.m_EquipSlotType == worn.m_EquipSlotType && BuffValue(piece) > BuffValue(worn);
    });
}

void NewEquipManager::UpdateSetEquipChar()
{
    Table<SuperSkillYongSaTable>& heroes = Tables().m_SSYST;
    // Clears all heroes first, so that one whose piece was taken off or removed does not keep the
    // old pointer.
    for (SuperSkillYongSaTable& hero : heroes)
        hero.m_NewEquipInvenData = {};
    for (NewEquipInvenData& piece : m_NewEquipInven)
        if (piece.m_YSTType == YSTTYPE::SSYST)
            heroes[piece.m_YSTIndex].m_NewEquipInvenData[piece.m_EquipSlotType] = &piece;
}

std::string NewEquipManager::CreateNewEquipInvenState() const
{
    std::string state;
    for (const NewEquipInvenData& piece : m_NewEquipInven)
    {
        state += Format(state.empty() ? "{0},{1},{2},{3},{4},{5}" : "|{0},{1},{2},{3},{4},{5}", piece.m_id,
                        piece.m_NEQPIndex, int(piece.m_YSTType), piece.m_YSTIndex, piece.m_EquipSlotType, piece.m_iExp);
        // Types, then values, then lock states, three numbers each. ReadPiece relies on this
        // order.
        for (const auto& options : {piece.m_OptionType, piece.m_OptionValue, piece.m_OptionLockState})
            state += Format(",{0},{1},{2}", options[0], options[1], options[2]);
    }
    return state;
}

void NewEquipManager::LoadNewEquipInvenState(std::string_view state)
{
    // Loading replaces the inventory instead of adding to it. A bad record is skipped by itself
    // and the others are kept; an empty text gives an empty inventory.
    m_NewEquipInven.clear();
    for (std::string_view record : Split(state, '|'))
        if (const std::optional<NewEquipInvenData> piece = ReadPiece(record))
            m_NewEquipInven.push_back(*piece);
    UpdateSetEquipChar();
}
