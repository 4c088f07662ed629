/*
 * Pops numbers and short texts over a fighter, taking each one from the pool. The public calls
 * choose a kind, Show styles, places and starts the number, and the caller then fills in its
 * label. m_PanelSortCnt drives both the place and the draw order, until Disable sets it back.
 */
#include "game/battle/DamageTextManager.h"

#include "game/battle/Battlefield.h"
#include "game/shell/Game.h"
#include "game/stage/StageManager.h"

COMPONENT(DamageText, FloatingText, FIELDS(m_CriImgObj));
COMPONENT(DamageTextManager, FloatingTextPool, FIELDS(m_Ally));

namespace
{
// The same value that m_PanelSortCnt starts with. The count must not fall below it, as the
// difference is cast to size_t to pick a place.
constexpr int FirstSortOrder = 10;
// Criticals draw over the plain numbers of every fighter.
constexpr int CriticalLayer = FieldLayer::Numbers + 1;

constexpr FloatingMotion Pop{.rise = 60,
                             .riseSeconds = 0.25f,
                             .riseEase = Ease::Linear,
                             .fromScale = 1,
                             .toScale = 40.f / 60,
                             .fadeStart = 0.25f,
                             .lifeSeconds = 2,
                             .unscaled = false};

// The size and colours of one kind of number.
struct Look
{
    float fontSize;
    Color top, bottom, outline;
};

// Indexed by Kind, so the rows must keep its order.
constexpr Look Looks[] = {
    {56, {}, Color::Hex(0xff7c6d), Color::Hex(0x592121)},
    {80, Color::Hex(0xfff65a), Color::Hex(0xff7c6d), Color::Hex(0x592121)},
    {46, {}, Color::Hex(0x00e0ff), Color::Hex(0x212e59)},
};

// Numbers that follow each other take these places in turn, so that each can be read.
constexpr Vec2 Places[] = {{0, 0}, {-30, 56}, {30, 112}, {30, -56}, {-20, 168}, {-30, -112}};
}

DamageText& DamageTextManager::Show(Kind kind)
{
    auto& number = static_cast<DamageText&>(Take());
    const Look& look = Looks[int(kind)];
    Label& label = *number.m_Label;
    // A reused number may come from another kind; the layout is redone only when the size differs.
    if (std::exchange(label.fontSize, look.fontSize) != look.fontSize)
        label.GetNode().Relayout();
    // The flat ally colour is taken from `bottom`, the one colour that every row sets.
    label.color = m_Ally ? look.bottom : look.top;
    label.color2 = m_Ally ? Color{0, 0, 0, 0} : look.bottom;
    label.outlineColor = look.outline;

    number.m_CriImgObj->SetActive(kind == Kind::Critical);
    if (kind == Kind::Critical)
        number.m_CriImgObj->position = {CosmeticRandom.Range(-30.f, 30.f), CosmeticRandom.Range(-30.f, 30.f)};

    // Counts 10 to 15 take the six places in order, and 16 starts again at the first.
    const Vec2 place = Places[size_t(m_PanelSortCnt - FirstSortOrder) % std::size(Places)];
    // Stops at the largest value instead of overflowing. Raised before the sorting, so a later
    // number lies over an earlier one in its layer.
    m_PanelSortCnt = SaturatingAdd(m_PanelSortCnt, 1);
    number.GetNode().SetSorting(kind == Kind::Critical ? CriticalLayer : FieldLayer::Numbers, m_PanelSortCnt);
    number.Begin(Pop, place);
    return number;
}

void DamageTextManager::AddDamageText(double damage, bool isCritical)
{
    DamageText& number = Show(isCritical ? Kind::Critical : Kind::Hit);
    // The label still holds the text for this value, so only the pop had to start again.
    if (std::exchange(number.m_LastDamage, damage) == damage)
        return;
    // Formatted texts are shared through the stage manager; an empty result means that this value
    // has none yet.
    std::string text = Main::m_StageManager->FindDamageNumText(damage);
    if (text.empty())
    {
        text = CommonFuctions::GetMoneyString(damage);
        Main::m_StageManager->AddDamgeText(damage, text);
    }
    number.m_Label->SetText(std::move(text));
}

void DamageTextManager::ShowText(Kind kind, const std::string& text)
{
    DamageText& number = Show(kind);
    // Forgets the last value. Otherwise 500, then a text, then 500 again on the same number would
    // leave the text standing.
    number.m_LastDamage = -1;
    number.m_Label->SetText(text);
}

void DamageTextManager::AddDamageText(const std::string& text)
{
    ShowText(Kind::Hit, text);
}

void DamageTextManager::AddHPText(const std::string& text)
{
    ShowText(Kind::Heal, text);
}

void DamageTextManager::Disable()
{
    FloatingTextPool::Disable();
    m_PanelSortCnt = FirstSortOrder;
}
