/*
 * Books gains and expenses of inventory items along with what follows from them: new equipment,
 * running totals, notices and level-ups. AddInvenItem is the entry. It changes the held amount
 * first, and for experience it ends in LevelUp, which reads the new amount and calls AddInvenItem
 * again for the level points.
 */
#include "game/growth/character/MainCharWindow.h"
#include "game/growth/equipment/NewEquipManager.h"
#include "game/growth/items/GetItemInfoWindow.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/stage/windows/SleepModeWindow.h"

namespace
{
constexpr int MaxTapCharges = 99;
constexpr int MaxLevelUpsAtOnce = 100;

template <class T>
void AddTo(T& total, std::type_identity_t<T> value)
{
    total = SaturatingAdd(total, value);
}
}

void UserData::AddInvenItem(int index, int64_t addValue, bool showGetWindow)
{
    InvenTable& item = Tables().m_INV[index];
    item.m_iValue += addValue;
    if (item.m_iValue < 0)
        item.m_iValue = 0;
    if (index == Inv::TapCharge && item.m_iValue > MaxTapCharges)
        item.m_iValue = MaxTapCharges;

    if (item.m_iType == Inv::TypeNewEquip && Tables().m_NEQP.Has(item.m_iSubIndex))
    {
        for (int64_t piece = 0; piece < addValue; ++piece)
            Main::m_NewEquipManager->CreateNewEquip(Tables().m_NEQP[item.m_iSubIndex].m_Index);
    }
    // Receives the amount asked for, not what the limits above left of it: a gain of 5 at 97 tap
    // charges holds 99 but counts 5.
    CountInTotals(index, addValue);

    if (addValue >= 1 && showGetWindow)
        Main::m_GetItemInfoWindow->OpenWindow(index, addValue);
    if (addValue >= 1 && Main::m_SleepModeWindow->m_isVisible)
        Main::m_SleepModeGetItemInfoWindow->AddItem(index, addValue);

    if (index == Inv::Exp)
    {
        LevelUp();
        if (Window::IsShown(Main::m_MainCharWindow))
            Main::m_MainCharWindow->m_MainCharLeftCharInfoPanel->UpdateExpGauge();
    }
}

void UserData::CountInTotals(int index, int64_t addValue)
{
    const bool gain = addValue >= 1;
    switch (index)
    {
    case Inv::Gold:
        AddTo(m_InvenGoldSum, addValue);
        (gain ? m_GetGold : m_UseGold) += double(addValue);
        break;
    case Inv::Ruby:
        AddTo(m_InvenRubySum, addValue);
        AddTo(gain ? m_GetRuby : m_UseRuby, addValue);
        if (gain)
        {
            // Reading the source resets it, so it labels a single gain. A later gain that sets
            // none counts as RubyFromOther.
            const int source = std::exchange(m_GetRubyMethod, 0);
            AddTo(SelValue(source != 0 ? source : Sel::RubyFromOther), ToInt(double(addValue)));
        }
        break;
    case Inv::Exp: AddTo(m_InvenExpSum, addValue); break;
    default: AddTo(m_InvenOtherSum, addValue);
    }
}

void UserData::LevelUp()
{
    BigInt& experience = Tables().m_INV[Inv::Exp].m_iValue;
    int& level = SelValue(Sel::PlayerLevel);
    // After this many levels, the rest of the experience stays held until the next call.
    for (int round = 0; round < MaxLevelUpsAtOnce; ++round)
    {
        const int stage = std::clamp(level / Sst::LevelsPerRow, 0, Tables().m_SST.size() - 1);
        const int64_t need = Tables().m_SST[stage].m_NeedLevelUpExp;
        // The amount must exceed the price: with 100 needed, 100 stays put, while 101 gives a
        // level and leaves 1.
        if (experience <= need)
            return;
        experience -= need;
        AddTo(level, 1);
        AddInvenItem(Inv::LevelPoint, 1, false);
    }
}
