/*
 * Draws the collection of summoned artifacts on top of the shared merge window. Cards and the
 * panel of the chosen artifact hold only a row number and read the ART table whenever they are
 * drawn. A choice runs from the right panel through the group of bonuses to one line per bonus,
 * and each line words its own figure. Opening the window refreshes the stat lines and the list
 * before a first artifact is chosen.
 */
#include "game/growth/character/StatLines.h"
#include "game/growth/merging/MergeWindow.h"
#include "game/shell/Game.h"

// The card of a summoned artifact.
class ArtifactListSlot : public MergeCard
{
public:
    void UpdateWindow() override
    {
        // One number picks both the collection entry and the ART row, so the two must keep the
        // same order.
        const ArtifactTable& artifact = Tables().m_ART[m_Row];
        ShowLevelled(MergeCollection::Artifacts.at(m_Row), artifact.m_IconFileName, artifact.m_iGrade,
                     artifact.m_Name.Get());
    }
};

// One of the four bonuses for owning an artifact.
class ArtifactActiveBuffLine : public Component
{
public:
    enum class Bonus
    {
        Attack,
        MP,
        HP,
        PvPHP
    };

    void SetData(const ArtifactTable& artifact) { m_BuffLabel->SetText(Text(artifact)); }

    Ref<Label> m_BuffLabel;
    // Read each time the line is worded; a line that is given no other bonus shows the attack one.
    Bonus m_SlotIndex = Bonus::Attack;

private:
    std::string Text(const ArtifactTable& artifact) const;
};

// All four bonuses.
class ArtifactActiveEffectUI : public Component
{
public:
    void SetData(const ArtifactTable& artifact)
    {
        for (const auto& line : m_ArtifactActiveBuffLine)
            line->SetData(artifact);
    }

    std::vector<Ref<ArtifactActiveBuffLine>> m_ArtifactActiveBuffLine;
};

// The chosen artifact.
class ArtifactRightUI : public MergePanel
{
public:
    void UpdateWindow() override { m_ArtifactActiveEffectUI->SetData(Tables().m_ART[m_Row]); }

    Ref<ArtifactActiveEffectUI> m_ArtifactActiveEffectUI;
};

// The collection of summoned artifacts, with what they add up to.
class MyArtifactWindow : public MergeWindow
{
public:
    MyArtifactWindow() : MergeWindow(MergeCollection::Artifacts) {}

    void OpenWindow() override;

    std::vector<Ref<MainCharStatLine>> m_MainCharStatLine;

protected:
    std::vector<int> Rows() const override { return RowsFrom(0, Tables().m_ART.size()); }
};

COMPONENT(ArtifactListSlot, MergeCard);
COMPONENT(ArtifactActiveBuffLine, Component, FIELDS(m_BuffLabel, m_SlotIndex));
COMPONENT(ArtifactActiveEffectUI, Component, FIELDS(m_ArtifactActiveBuffLine));
COMPONENT(ArtifactRightUI, MergePanel, FIELDS(m_ArtifactActiveEffectUI));
COMPONENT(MyArtifactWindow, MergeWindow, FIELDS(m_MainCharStatLine));

// The names of the bonuses are shown as they are written, in either language.
std::string ArtifactActiveBuffLine::Text(const ArtifactTable& artifact) const
{
    // Only the attack bonus grows with the level: a default of 5 and 0.5 per level give 5 + 0.5 *
    // 10 = 10 at level 10. The other three stay the same at every level.
    const float level = float(SelValue(artifact.m_iLevel_Sel));
    switch (m_SlotIndex)
    {
    case Bonus::Attack:
        return Format("{0} +{1:0.##}%", "보유시 공격력",
                      artifact.m_fBUFDefaultValue + artifact.m_fStat1LevelUpValue * level);
    case Bonus::MP: return Format("{0} +{1:0}", "보유시 MP", artifact.m_fHaveMP);
    // This figure comes from the BUF row that the artifact names, so m_HPBufIndex must be a valid
    // row there.
    case Bonus::HP: return Format("{0} +{1}%", "보유시 HP", Tables().m_BUF[artifact.m_HPBufIndex].m_fDefaultValue);
    case Bonus::PvPHP: return Format("{0} +{1:0.#}%", "보유시 PvP HP", artifact.m_fPvPHPPer);
    }
    return {};
}

void MyArtifactWindow::OpenWindow()
{
    for (const auto& line : m_MainCharStatLine)
        line->UpdateWindow();
    UpdateList();
    // A negative row means that nothing has been chosen yet; on later openings the earlier choice
    // stays.
    if (m_RightUI->m_Row < 0)
        Select(0);
    // Switched off before the window shows, so an effect left active by an earlier merge does not
    // appear with it.
    m_MergeAllEffectObj->SetActive(false);
    Show();
}
