/*
 * Raises one of three blessings per purchase and shows their levels and grades. OpenWindow hands
 * each slot its BLS row, and has to run before UpdateWindow or ClickUpgrade, which follow that
 * pointer without a test. A blessing's level lives in the BUF rows it names, while its grade and
 * the draw counter are reached through SelValue, so a slot keeps no progress itself. An upgrade
 * checks the price, draws the blessing, raises it, pays, and then rolls for a promotion. Closing
 * the window brings the HUD's label up to date.
 */
#include "game/growth/blessings/BlessWindow.h"

#include "game/battle/MyStat.h"
#include "game/growth/summons/SeededDraw.h"
#include "game/shell/Game.h"
#include "game/shell/widgets/BtnNeedItem.h"
#include "game/shell/widgets/CommonBuffLine.h"

namespace
{
constexpr int BlessingCount = 3, TopGrade = 7, UpgradePrice = 2000;

// The effect whose level is the blessing's.
const BuffTable& LeadOf(const BlessTable& blessing)
{
    // The first index must be a real BUF row; the -1 that marks an empty place is not tested for
    // here.
    return Tables().m_BUF[blessing.m_iBUFindex[0]];
}
}

// The card of one blessing.
class BlessBuffListSlot : public Component
{
public:
    void SetData(const BlessTable& blessing) { m_pBLS = &blessing; }

    void UpdateWindow()
    {
        // Taken by reference, so the cap is written back: a promotion from grade 7 to 8 in
        // ClickUpgrade is returned to 7 here, before the GRD row is read.
        int& gradeRow = SelValue(m_pBLS->m_iGrade_Sel);
        gradeRow = std::min(gradeRow, TopGrade);
        const GradeTable& grade = Tables().m_GRD[gradeRow];
        m_NameLabel->SetText(
            Format("[{0}][{1}] {2}", grade.m_GradeColorCode, grade.m_GradeText.Get(), m_pBLS->m_Name.Get()));
        m_GradeSprite->SetSprite(grade.m_IconBGFileName);
        m_LevelLabel->SetText(Format("Lv.{0}", LeadOf(*m_pBLS).m_iCurLevel));
        // The number of lines decides how many indexes are read, so a slot must not have more
        // lines than the row has indexes.
        for (size_t i = 0; i < m_CommonBuffLine.size(); ++i)
        {
            m_CommonBuffLine[i]->m_BuffIndex = m_pBLS->m_iBUFindex[int(i)];
            m_CommonBuffLine[i]->UpdateWindow();
        }
        // The column holds a one-in-N chance and must not be zero: 50 shows as 100 / 50 = 2.00%,
        // matching the roll in ClickUpgrade.
        m_EnchantPercentLabel->SetText(Tr("강화시 승급 확률 : {0:0.00}%", 100.f / float(grade.m_BlessGradeUpPercent)));
    }

    void OnEnable() override
    {
        // Keeps the effects of an earlier upgrade from showing when the slot is enabled again.
        m_EnchantEffectObj->SetActive(false);
        m_GradeUpEffectObj->SetActive(false);
    }

    const BlessTable* m_pBLS = nullptr;
    Ref<Label> m_NameLabel, m_LevelLabel, m_EnchantPercentLabel;
    Ref<Sprite> m_GradeSprite;
    std::vector<Ref<CommonBuffLine>> m_CommonBuffLine;
    Ref<Node> m_EnchantEffectObj, m_GradeUpEffectObj;
};

void BlessWindow::OpenWindow()
{
    Show();
    m_NeedJemulLabel->SetData(Inv::BlessStone, UpgradePrice);
    // Slots are matched by m_Index and not by table order; at() throws if an index has no slot.
    for (const BlessTable& blessing : Tables().m_BLS)
        m_BlessDustListSlot.at(size_t(blessing.m_Index))->SetData(blessing);
    UpdateWindow();
}

void BlessWindow::UpdateWindow()
{
    for (const auto& slot : m_BlessDustListSlot)
        slot->UpdateWindow();
}

void BlessWindow::ClickUpgrade()
{
    if (!m_NeedJemulLabel->EnoughValueCheck())
        return;
    // The counter moves even when the draw is refused, or a blessing at its top would be drawn for ever.
    int& counter = SelValue(Sel::BlessDraws);
    // One generator, made from the counter, gives both the blessing and the later promotion roll.
    // Another draw placed between them would change the second result.
    Rng draw = SeededDraw(counter);
    counter = SaturatingAdd(counter, 1);
    BlessBuffListSlot& slot = *m_BlessDustListSlot[size_t(draw.Range(0, BlessingCount))];
    const BlessTable& blessing = *slot.m_pBLS;
    // Leaves before Pay, so drawing a finished blessing costs nothing.
    if (LeadOf(blessing).m_iCurLevel >= LeadOf(blessing).m_MaxLevel)
        return Toast("최대레벨입니다");

    // Every effect of the blessing rises with the lead one; -1 marks an unused place.
    for (const int row : blessing.m_iBUFindex)
        if (row != -1)
            ++Tables().m_BUF[row].m_iCurLevel;
    slot.m_EnchantEffectObj->Restart();
    m_NeedJemulLabel->Pay();

    int& grade = SelValue(blessing.m_iGrade_Sel);
    // Rolled with the grade held before the promotion. With 50 in the column the roll gives 0 to
    // 49, and only 0 promotes.
    const bool promoted = draw.Range(0, Tables().m_GRD[grade].m_BlessGradeUpPercent) == 0;
    if (promoted)
    {
        ++grade;
        slot.m_GradeUpEffectObj->Restart();
    }
    PlaySfx(promoted ? "LevelUp" : "Upgrade");
    UpdateWindow();
}

void BlessWindow::CloseWindow()
{
    UpdateBlessLabel();
    Main::m_MyStat->ShowBPAddWindow();
    Hide();
}

void BlessWindow::UpdateBlessLabel()
{
    // Reads the tables and not the slots, so the label can be set before OpenWindow has given the
    // slots their blessings.
    const auto level = [](int row) { return LeadOf(Tables().m_BLS[row]).m_iCurLevel; };
    m_StageWindowBlessLvLabel->SetText(Format("Lv.{0}, {1}, {2}", level(0), level(1), level(2)));
}

COMPONENT(BlessBuffListSlot, Component,
          FIELDS(m_NameLabel, m_LevelLabel, m_EnchantPercentLabel, m_GradeSprite, m_CommonBuffLine, m_EnchantEffectObj,
                 m_GradeUpEffectObj));
COMPONENT(BlessWindow, Window, FIELDS(m_BlessDustListSlot, m_NeedJemulLabel, m_StageWindowBlessLvLabel),
          HANDLERS(ClickUpgrade));
