/*
 * Turns one column of a table into comma-separated text for a save, and reads such text back into
 * the rows. The public methods hand a table and a small accessor to Write, Texts or Read. A value
 * is known only by its position in the list, which is its row number, so a text may leave no row
 * out. The accessors return references, which lets the same one serve both directions.
 */
#include "engine/core/Log.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/tables/SavedRows.h"
#include "platform/Wire.h"

namespace
{
// The first weapon, equipment and necklace, which every player owns.
constexpr int StarterGear[] = {0, 32, 64};

// Returning auto& keeps the exact type of m_iValue, by which Read tells a BigInt column from the
// others.
const auto Value = [](auto& record) -> auto&
{
    return record.m_iValue;
};
const auto BuffLevel = [](BuffTable& buff) -> int& { return buff.m_iCurLevel; };
const auto WeaponLevel = [](WeaponTable& weapon) -> int& { return weapon.m_CurLevel; };
const auto WeaponEnchant = [](WeaponTable& weapon) -> int& { return weapon.m_CurEnchantCnt; };
const auto NormalClaim = [](auto& reward) -> int& { return reward.m_ServerGetState[0]; };
const auto PremiumClaim = [](auto& reward) -> int& { return reward.m_ServerGetState[1]; };
const auto KillClaim = [](MonsterKillRewardTable& reward) -> int& { return reward.m_ServerGetState; };

// A blank row keeps its place, as 0.
template <class Row, class Cell>
std::vector<std::string> Texts(Table<Row>& table, Cell cell)
{
    std::vector<std::string> texts;
    for (int row = 0; row < table.size(); ++row)
        texts.push_back(table.Has(row) ? WireText(cell(table[row])) : "0");
    return texts;
}

template <class Row, class Cell>
std::string Write(Table<Row>& table, Cell cell)
{
    return Join(Texts(table, cell), ',');
}

// Returns how many rows the list reached.
template <class Row, class Cell>
int Read(Table<Row>& table, Cell cell, std::string_view text)
{
    // The 0 also tells LoadWeaponCurLevelState that there was nothing to load.
    if (text.empty())
        return 0;
    constexpr bool big = std::is_same_v<std::invoke_result_t<Cell, Row&>, BigInt&>;
    const Record list(text, ',');
    // No entry past the last row is stored, and rows past the end of a short list keep what they
    // had. Three entries for a table of five rows reach 3.
    const int reached = std::min(int(list.Size()), table.size());
    // Every entry to be stored is checked before the first cell is written, so a bad one cannot
    // leave the table half loaded.
    list.Check(std::string(size_t(reached), big ? 'b' : 'i'));
    for (int row = 0; row < reached; ++row)
    {
        if (!table.Has(row))
            continue;
        if constexpr (big)
            cell(table[row]) = list.Big(size_t(row));
        else
            cell(table[row]) = list.Int(size_t(row));
    }
    return reached;
}

// Stops at the first blank row, so the notice appears once however many are missing.
bool IsWhole(const TableBase& table, const char* complaint)
{
    for (int row = 0; row < table.size(); ++row)
    {
        if (!table.Has(row))
        {
            ShowNotice(complaint);
            return false;
        }
    }
    return true;
}
}

std::string UserData::CreateInvenCntState()
{
    // The empty text makes SaveMembers give up the whole save, where Write alone would have put 0
    // for the missing row.
    return IsWhole(Tables().m_INV, "inven 테이블 이상") ? Write(Tables().m_INV, Value) : "";
}

std::string UserData::CreateSelectedState()
{
    if (!IsWhole(Tables().m_SEL, "Sel 테이블 이상"))
        return "";
    std::vector<std::string> texts = Texts(Tables().m_SEL, Value);
    // The login refuses a row that does not exist, so saving one would lock the account out.
    for (const SavedRow& saved : SavedRow::All())
    {
        const int value = SelValue(saved.selRow);
        if (saved.Allows(value))
            continue;
        Log::Error(Format("selected value {0} is out of range: {1}", saved.selRow, value));
        // Only the text is corrected, not the table's row. With a count of 5, a value of 7 is
        // saved as 4 and -1 as 0.
        texts.at(size_t(saved.selRow)) = WireText(std::max(0, std::min(value, saved.count - 1)));
    }
    return Join(texts, ',');
}

std::string UserData::CreateBufLevelState()
{
    return Write(Tables().m_BUF, BuffLevel);
}

std::string UserData::CreateWeaponCurLevelState()
{
    return Write(Tables().m_WPT, WeaponLevel);
}

std::string UserData::CreateWeaponCurEnchantState()
{
    return Write(Tables().m_WPT, WeaponEnchant);
}

std::string UserData::CreateGRTNormalState()
{
    return Write(Tables().m_GRT, NormalClaim);
}

std::string UserData::CreateGRTPremiumState()
{
    return Write(Tables().m_GRT, PremiumClaim);
}

std::string UserData::CreateSRTNormalState()
{
    return Write(Tables().m_SRT, NormalClaim);
}

std::string UserData::CreateSRTPremiumState()
{
    return Write(Tables().m_SRT, PremiumClaim);
}

std::string UserData::CreateMKRTGetState()
{
    return Write(Tables().m_MKRT, KillClaim);
}

void UserData::LoadInvenCurCntState(std::string_view text)
{
    Read(Tables().m_INV, Value, text);
}

void UserData::LoadSelectedState(std::string_view text)
{
    Read(Tables().m_SEL, Value, text);
}

void UserData::LoadBufLevelStateString(std::string_view text)
{
    const int reached = Read(Tables().m_BUF, BuffLevel, text);
    // Only rows that the list reached are raised: a saved 0 with a default level of 1 becomes 1,
    // and a saved 3 stays 3.
    for (int row = 0; row < reached; ++row)
    {
        if (BuffTable* buff = Tables().m_BUF.Slot(row))
            buff->m_iCurLevel = std::max(buff->m_iCurLevel, buff->m_DefaultLevel);
    }
}

void UserData::LoadWeaponCurLevelState(std::string_view text)
{
    if (Read(Tables().m_WPT, WeaponLevel, text) == 0)
        return;
    // Runs even when the list was too short to reach row 64. After an empty text the levels stay
    // as they were.
    for (const int row : StarterGear)
    {
        if (int& level = Tables().m_WPT[row].m_CurLevel; level == 0)
            level = 1;
    }
}

void UserData::LoadWeaponCurEnchantState(std::string_view text)
{
    Read(Tables().m_WPT, WeaponEnchant, text);
}

void UserData::LoadGRTNormalGetState(std::string_view text)
{
    Read(Tables().m_GRT, NormalClaim, text);
}

void UserData::LoadGRTPremiumGetState(std::string_view text)
{
    Read(Tables().m_GRT, PremiumClaim, text);
}

void UserData::LoadSRTNormalGetState(std::string_view text)
{
    Read(Tables().m_SRT, NormalClaim, text);
}

void UserData::LoadSRTPremiumGetState(std::string_view text)
{
    Read(Tables().m_SRT, PremiumClaim, text);
}

void UserData::LoadMKRTGetState(std::string_view text)
{
    Read(Tables().m_MKRT, KillClaim, text);
}
