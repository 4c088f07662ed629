/*
 * Writes the current values of BUF rows into labels, for the character's stat panel and for lists
 * that also name the source of a bonus. Lines hold an index or a pointer to the row and read the
 * value at each draw, so a change in the table shows at the next redraw. The panel redraws all its
 * lines or a single one by its position, which is how an enhancement refreshes just the figures it
 * touched.
 */
#include "game/growth/character/StatLines.h"

#include "game/shell/Game.h"

COMPONENT(MainCharStatLine, Component, FIELDS(m_StatLabel, m_iBUFIndex, m_AutoUpdate));
COMPONENT(MainCharStatLine2, ListCell, FIELDS(m_StatLabel, m_SourceLabel));
COMPONENT(MainCharStatInfoPanel, Window, FIELDS(m_MainCharStatLine), HANDLERS(ClickStatDeepInfo));

namespace
{
struct Source
{
    int windowType;
    const char *korean, *english;
};

// Searched by window type, so the order of the rows is free. A type without a row gets an empty
// caption.
constexpr Source Sources[] = {
    {BuffWindow::Base, "기본", "Base"},
    {BuffWindow::Enhancement, "강화", "Enhancement"},
    {BuffWindow::Job, "직업", "Job"},
    {BuffWindow::Artifact, "고대 유물", "Ancient artifacts"},
    {BuffWindow::StarDust, "별가루", "Star dust"},
    {BuffWindow::Blessing, "축복", "Blessing"},
    {BuffWindow::RubyArtifact, "유물", "Artifacts"},
    {BuffWindow::Lab, "연구소", "Lab"},
    {BuffWindow::AccessoryOption, "장신구", "Accessories"},
    {BuffWindow::StatHero, "영웅", "Heroes"},
    {BuffWindow::StatHeroOption, "영웅 옵션", "Hero options"},
    {BuffWindow::GodMode, "광전사 모드 중", "While berserk"},
    {BuffWindow::SkillHero, "스킬 영웅", "Skill heroes"},
    {BuffWindow::OwnedCount, "보유 효과", "Ownership"},
    {BuffWindow::FloatSwordOption, "비검 옵션", "Sword options"},
    {BuffWindow::FloatSword, "비검", "Floating swords"},
    {BuffWindow::CostumeWorn, "의상 착용 시간", "Costume wear"},
    {BuffWindow::Rune, "룬", "Runes"},
    {BuffWindow::Weapon, "장비", "Gear"},
    {BuffWindow::WeaponEnchant, "장비 강화", "Gear enhancement"},
    {BuffWindow::Costume, "의상", "Costumes"},
    {BuffWindow::SuperSkillHero, "초월 영웅", "Super heroes"},
    {BuffWindow::Collection, "수집", "Collections"},
    {BuffWindow::CostumeSpecial, "의상", "Costumes"},
    {BuffWindow::NewEquip, "영웅 장비", "Hero equipment"},
    {BuffWindow::Title, "칭호", "Titles"},
    {BuffWindow::GearSet, "장비 세트", "Gear sets"},
};

std::string StatText(const BuffTable& buff)
{
    // MP recovery is too small a number to lose its decimals.
    if (buff.m_Index == Buf::MPRegen)
        return Format("{0} {1:0.##}", buff.m_ShowText.Get(), buff.m_CurValue);
    return CommonFuctions::GetBuffTextAndValueType0(buff);
}
}

// Draws the row chosen by m_iBUFIndex and ignores the record from SetData, which UpdateWindow2
// draws. At -1 the label keeps its text.
void MainCharStatLine::UpdateWindow()
{
    if (m_iBUFIndex != -1)
        m_StatLabel->SetText(StatText(Tables().m_BUF[m_iBUFIndex]));
}

void MainCharStatLine::SetData(const BuffTable& buff)
{
    m_pBUF = &buff;
    UpdateWindow2();
}

void MainCharStatLine::UpdateWindow2()
{
    if (m_pBUF)
        m_StatLabel->SetText(StatText(*m_pBUF));
}

void MainCharStatLine::OnUpdate()
{
    // The countdown is asked only when automatic updating is on. The refresh goes through
    // m_iBUFIndex, so a line filled by SetData alone is not redrawn by it.
    if (m_AutoUpdate && m_fUpdateTime.Due())
        UpdateWindow();
}

void MainCharStatLine2::SetData(const BuffTable& buff)
{
    m_pBUF = &buff;
    UpdateWindow();
}

void MainCharStatLine2::UpdateWindow()
{
    if (!m_pBUF)
        return;
    const double value = m_pBUF->m_CurValue;
    // MP recovery is tested first, so it gets no percent sign even if the row is marked as a
    // percentage. A value of 12.5 reads "12.5%" in a percentage row.
    const std::string number = m_pBUF->m_BuffType == BuffType::MPRegen ? Format("{0:0.##}", value)
                               : m_pBUF->m_isPercent == 1              ? Format("{0:0.##}%", value)
                                                                       : CommonFuctions::GetMoneyString(value);
    m_StatLabel->SetText(Format("{0}   [00BFF3]{1}[-]", m_pBUF->m_ShowText.Get(), number));

    const Source* source = std::ranges::find(Sources, m_pBUF->m_iWindowType, &Source::windowType);
    if (source != std::end(Sources))
        m_SourceLabel->SetCaption(source->korean, source->english);
    else
        m_SourceLabel->SetText("");
}

void MainCharStatInfoPanel::OpenWindow()
{
    Show();
    UpdateWindow();
}

void MainCharStatInfoPanel::UpdateWindow()
{
    for (const auto& line : m_MainCharStatLine)
        line->UpdateWindow();
}

void MainCharStatInfoPanel::UpdateLine(int line)
{
    // The position must exist in the panel. A negative one becomes a huge size_t, so at() throws
    // for it just as for one past the end.
    m_MainCharStatLine.at(size_t(line))->UpdateWindow();
}

void MainCharStatInfoPanel::ClickStatDeepInfo()
{
    Window::Of(Main::m_BuffDeepInfoWindow)->OpenWindow();
}
