/*
 * Narrows the BUF table to the effects that feed one figure of the character. A category button
 * sets a pair of effect kinds, and the list is refilled with the rows that count and are of either
 * kind. The pair outlives closing, so the window opens again on the last category, and on attack
 * the first time.
 */
#include "game/growth/character/StatLines.h"
#include "game/shell/Game.h"

namespace
{
// The two kinds of effect that each category button lists.
constexpr FixedArray<std::pair<int, int>, 14> Categories = {{
    {BuffType::AttackPercent, BuffType::AttackPercent},
    {BuffType::HPPercent, BuffType::HPPercent},
    {BuffType::RegenPercent, BuffType::RegenPercent},
    {BuffType::AttackSpeed, BuffType::AttackSpeedPercent},
    {BuffType::MoveSpeed, BuffType::MoveSpeedPercent},
    {BuffType::CritChance, BuffType::CritChance},
    {BuffType::CritDamage, BuffType::CritDamage},
    {BuffType::Gold, BuffType::Gold},
    {BuffType::Exp, BuffType::ExpPercent},
    {BuffType::MP, BuffType::MP},
    {BuffType::MPRegen, BuffType::MPRegen},
    {BuffType::Attack, BuffType::Attack},
    {BuffType::HP, BuffType::HP},
    {BuffType::Regen, BuffType::Regen},
}};

// Star dust, blessings and god mode are listed even while they are switched off.
bool Counts(const BuffTable& buff)
{
    const int source = buff.m_iWindowType;
    const bool always =
        source == BuffWindow::StarDust || source == BuffWindow::Blessing || source == BuffWindow::GodMode;
    // A value of zero is left out whatever its source. With m_Use at 0 and a value of 5, a star
    // dust row is listed and a row from an ordinary source is not.
    return (always || buff.m_Use != 0) && buff.m_CurValue != 0;
}
}

// Lists everything that adds to one of the character's figures.
class BuffDeepInfoWindow : public Window
{
public:
    void OpenWindow() override
    {
        Show();
        UpdateList();
        m_MainCharStatInfoPanel->OpenWindow();
    }

    void RedrawTexts() override { OpenWindow(); }

    void Click(int category)
    {
        // The category is a position in Categories, 0 to 13, and is not checked. Position 3 gives
        // flat and percent attack speed; a category with a single kind names it twice, so the
        // filter needs no special case.
        std::tie(m_ShowBUFType0, m_ShowBUFType1) = Categories[category];
        m_Grid->ScrollToTop();
        UpdateList();
    }

    void UpdateList()
    {
        FillList(*m_Grid, Tables().m_BUF, [this](const BuffTable& buff) {
            return Counts(buff) && (buff.m_BuffType == m_ShowBUFType0 || buff.m_BuffType == m_ShowBUFType1);
        });
        // Must follow the filling, since it goes by the number of rows now in the grid.
        m_EmptyObj->SetActive(m_Grid->Count() == 0);
    }

    Ref<RecyclingList> m_Grid;
    Ref<Node> m_EmptyObj;
    Ref<MainCharStatInfoPanel> m_MainCharStatInfoPanel;
    int m_ShowBUFType0 = BuffType::Attack, m_ShowBUFType1 = BuffType::Attack;
};

COMPONENT(BuffDeepInfoWindow, Window, FIELDS(m_Grid, m_EmptyObj, m_MainCharStatInfoPanel), HANDLERS(Click));
