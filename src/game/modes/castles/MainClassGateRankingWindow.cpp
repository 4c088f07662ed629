/*
 * Shows the castle map, the damage ranking of a chosen castle and the player's option lines for
 * it, which are drawn and raised for castle stones. The map draws from the castle table at once
 * and again when the server has sent lords and taxes; a click there opens the castle's window by
 * row index. That window sets m_CurGateIndex before it opens the ranking, since the request and
 * the stored standing both depend on it. GateSlotList decides cost and grade, while each
 * GateOptionList draws and stores its own line.
 */
#include "game/modes/castles/MainClassGateRankingWindow.h"

#include "game/battle/MyStat.h"
#include "game/growth/summons/SeededDraw.h"
#include "game/modes/dungeons/DungeonEnterWindow.h"
#include "game/net/PHPServerLayer.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/shell/widgets/BtnNeedItem.h"
#include "game/stage/StageManager.h"

COMPONENT(GateOptionList, Component, FIELDS(m_BuffLabel, m_LockObj, m_OptionLockToggle, m_Gauge, m_iGrade),
          HANDLERS(ClickLockBtn));
COMPONENT(GateSlotList, Component, FIELDS(m_GateOptionList, m_OptionChangeNeedItem, m_GradeUpNeedItem, m_GradeUpBtnObj),
          HANDLERS(ClickOptionChangeBtn, ClickGradeUpBtn));
COMPONENT(ClassGateRankingWindow, RankingListWindow,
          FIELDS(m_SpriteIcon, m_CastleNameLabel, m_CastleTaxLabel, m_CastleBufNameLabel, m_CastleOwnerNameLabel,
                 m_GateSlotList),
          HANDLERS(ClickEnterBtn));
COMPONENT(ClassGateIcon, Component, FIELDS(m_NameLabel, m_OwnerNameLabel, m_IconSprite), HANDLERS(ClickBtn));
COMPONENT(ClassGateDungeonWindow, Window, FIELDS(m_ClassGateIcon));
COMPONENT(MainClassGateRankingWindow, TabHostWindow, FIELDS(m_ClassGateRankingWindow, m_ClassGateDungeonWindow));
REPLY("gateranking", ClassGateRankingWindow, RES_ranking);
REPLY("getgatetableinfo", ClassGateDungeonWindow, RES_getgatetableinfo);

namespace
{
constexpr int KindDraws = 3, DropDraws = 100;

ClassGateRankingWindow& CastleWindow()
{
    return *Main::m_MainClassGateRankingWindow->m_ClassGateRankingWindow;
}

int ChosenCastle()
{
    return CastleWindow().m_CurGateIndex;
}

RankingKind::Standing LoadStanding(const UserData& user)
{
    // No castle is passed in, so the standing belongs to the castle that the window holds at the
    // time of the call.
    return {user.m_iMyGateDPS_Max[ChosenCastle()], user.m_iMyGateDPSRanking[ChosenCastle()]};
}

void StoreStanding(UserData& user, RankingKind::Standing own)
{
    user.m_iMyGateDPS_Max[ChosenCastle()] = own.score;
    user.m_iMyGateDPSRanking[ChosenCastle()] = own.rank;
}

constexpr RankingKind CastleRanking{
    .request = "gateranking", .score = RankingKind::Score::Amount, .load = LoadStanding, .store = StoreStanding};

bool SiegeRuns()
{
    return Main::m_StageManager->m_StageType == StageType::GATEDungeon;
}
}

CastleOptions::Offer CastleOptions::Draw(int grade, int& counter)
{
    Rng draw = SeededDraw(counter);
    // The counter moves by one for a drawn line, however many attempts the loop below makes, and
    // stops at its limit instead of overflowing.
    counter = SaturatingAdd(counter, 1);
    const JewelEquipRandomBuff& option = Tables().m_JER[Kind];
    // The tables promise a chance above 0, so the attempts end.
    for (;;)
    {
        // The result is dropped, but the call moves the generator on. Without it the same counter
        // would give other options.
        draw.Range(0, KindDraws);
        if (draw.Range(0, DropDraws) < option.m_DropPer)
            break;
    }
    // The upper bound is exclusive, hence the + 1: for a row from 5 to 10 the draw covers 5 up to
    // and including 10.
    return {option.m_Index, draw.Range(option.m_iMinValue[size_t(grade)], option.m_iMaxValue[size_t(grade)] + 1)};
}

bool GateOptionList::Locked() const
{
    return m_OptionLockToggle->Value();
}

void GateOptionList::SetData(GateTable& castle)
{
    m_GATE = &castle;
    UpdateWindow();
}

void GateOptionList::UpdateWindow()
{
    const int grade = SelValue(m_GATE->m_Grade_SEL);
    if (grade < m_iGrade)
    {
        m_Gauge->SetActive(false);
        m_BuffLabel->SetText({});
        m_LockObj->SetActive(true);
        m_OptionLockToggle->SetActive(false);
        return;
    }
    const int kind = SelValue(m_GATE->m_BufIndex_SEL + m_iGrade);
    // Zero marks a line that has not drawn an option yet.
    if (kind == 0)
    {
        m_BuffLabel->SetText({});
        m_Gauge->SetActive(false);
        return;
    }
    const int value = SelValue(m_GATE->m_BufValue_SEL + m_iGrade);
    const GradeTable& row = Tables().m_GRD[m_iGrade];
    const JewelEquipRandomBuff& option = Tables().m_JER[kind];
    m_BuffLabel->SetText(
        Format("[{0}][{1}] ", row.m_GradeColorCode, row.m_GradeText.Get()) +
        CommonFuctions::GetBuffTextAndValueType1_CustomValue(Tables().m_BUF[option.m_BufIndex], value));
    const int most = option.m_iMaxValue[size_t(m_iGrade)];
    // The gauge shows the share of the best possible value: 30 of 40 gives 0.75. The test keeps a
    // maximum of 0 from dividing.
    m_Gauge->SetValue(most > 0 ? float(value) / float(most) : 0);
    m_Gauge->SetActive(true);
    m_OptionLockToggle->SetActive(true);
    m_LockObj->SetActive(false);
}

void GateOptionList::ClickLockBtn()
{
    const int grade = m_ParentGateSlotList->Grade();
    int locked = 0;
    for (const Ref<GateOptionList>& line : m_ParentGateSlotList->m_GateOptionList)
        locked += line->m_iGrade <= grade && line->Locked();
    if (locked == grade + 1)
    {
        m_OptionLockToggle->SetValue(false, false);
        Toast("모두 잠글수는 없습니다.");
    }
    // Locked lines cost nothing, so the price follows each click.
    m_ParentGateSlotList->UpdateNeedStone();
}

void GateOptionList::OptionChange()
{
    // Draw moves the stored counter through the reference. The lines share this one counter, so
    // two lines changed by one click draw from different seeds.
    const CastleOptions::Offer offer = CastleOptions::Draw(m_iGrade, SelValue(Sel::CastleOptionDraws));
    SelValue(m_GATE->m_BufIndex_SEL + m_iGrade) = offer.row;
    SelValue(m_GATE->m_BufValue_SEL + m_iGrade) = offer.value;
    UpdateWindow();
}

int GateSlotList::Grade() const
{
    return SelValue(m_GATE->m_Grade_SEL);
}

void GateSlotList::SetData(GateTable& castle)
{
    m_GATE = &castle;
    int grade = 0;
    for (const Ref<GateOptionList>& line : m_GateOptionList)
    {
        line->m_GATE = &castle;
        // The order in the list decides the grade of a line, and ClickGradeUpBtn relies on it when
        // it looks up a line by grade.
        line->m_iGrade = grade++;
        // Locks are not stored: opening a castle or redrawing its texts comes through here and
        // clears them.
        line->m_OptionLockToggle->SetValue(false, false);
        line->m_ParentGateSlotList = this;
    }
    UpdateWindow();
}

void GateSlotList::UpdateWindow()
{
    const int grade = Grade();
    m_GradeUpBtnObj->SetActive(grade < CastleOptions::TopGrade);
    // The price stands in the row of the grade being left: rising from 2 to 3 reads row 2. At the
    // top grade the price is not set.
    if (grade < CastleOptions::TopGrade)
        m_GradeUpNeedItem->SetData(Inv::CastleGradeStone, Tables().m_GRD[grade].m_CastleGradeUpNeedStone);
    for (const Ref<GateOptionList>& line : m_GateOptionList)
        line->UpdateWindow();
    UpdateNeedStone();
}

void GateSlotList::UpdateNeedStone()
{
    int64_t cost = 0;
    for (const Ref<GateOptionList>& line : m_GateOptionList)
        if (line->m_iGrade <= Grade() && !line->Locked())
            cost += Tables().m_GRD[line->m_iGrade].m_CastleOptionChangeNeedStone;
    m_OptionChangeNeedItem->SetData(Inv::CastleOptionStone, cost);
}

void GateSlotList::ClickOptionChangeBtn()
{
    if (!m_OptionChangeNeedItem->EnoughValueCheck(true))
        return;
    m_OptionChangeNeedItem->Pay();
    // The condition must stay the same as in UpdateNeedStone, so that the lines changed are the
    // lines paid for.
    for (const Ref<GateOptionList>& line : m_GateOptionList)
        if (line->m_iGrade <= Grade() && !line->Locked())
            line->OptionChange();
    Toast("옵션이 변경되었습니다.");
}

void GateSlotList::ClickGradeUpBtn()
{
    // The grade is tested first, because at the top grade the price item holds no price for a next
    // step.
    if (Grade() >= CastleOptions::TopGrade || !m_GradeUpNeedItem->EnoughValueCheck(true))
        return;
    m_GradeUpNeedItem->Pay();
    int& grade = SelValue(m_GATE->m_Grade_SEL);
    ++grade;
    m_GateOptionList.at(size_t(grade))->OptionChange();
    UpdateWindow();
    Toast("승급되었습니다.");
}

ClassGateRankingWindow::ClassGateRankingWindow() : RankingListWindow(CastleRanking) {}

void ClassGateRankingWindow::OpenWindow(int gateIndex)
{
    GateTable& castle = Tables().m_GATE[gateIndex];
    // Must be set before RankingListWindow::OpenWindow below, as RequestMembers and the standing
    // functions read it.
    m_CurGateIndex = gateIndex;
    if (!SiegeRuns())
        m_SiegeGateIndex = gateIndex;
    m_SpriteIcon->SetSprite(castle.m_IconFileName);
    m_CastleNameLabel->SetText(castle.m_Name.Get());
    m_CastleTaxLabel->SetText(Format("{0}", castle.m_Tax));
    m_CastleBufNameLabel->SetText(Tr("{0} 전용버프", castle.m_Name.Get()));
    m_CastleOwnerNameLabel->SetLiteral(castle.m_OwnerUserName);
    m_GateSlotList->SetData(castle);
    RankingListWindow::OpenWindow();
}

void ClassGateRankingWindow::ClickEnterBtn()
{
    // A window that was opened during a siege left m_SiegeGateIndex alone, so it is brought up to
    // date here if that siege has ended since.
    if (!SiegeRuns())
        m_SiegeGateIndex = m_CurGateIndex;
    Main::m_DungeonEnterWindow->OpenWindow(Tables().m_DGT[Dgt::Gate]);
}

void ClassGateIcon::SetData(GateTable& castle)
{
    m_pGATE = &castle;
    UpdateWindow();
}

void ClassGateIcon::UpdateWindow()
{
    m_NameLabel->SetText(m_pGATE->m_Name.Get());
    m_IconSprite->SetSprite(m_pGATE->m_IconFileName);
    // The lord's name is another player's text.
    m_OwnerNameLabel->SetLiteral(Tr("성주 : {0}", m_pGATE->m_OwnerUserName));
}

void ClassGateIcon::SetDefault()
{
    m_NameLabel->SetText({});
}

void ClassGateIcon::ClickBtn()
{
    // An icon that was never given a castle ignores the click.
    if (m_pGATE)
        CastleWindow().OpenWindow(m_pGATE->m_Index);
}

void ClassGateDungeonWindow::OpenWindow()
{
    m_FirstOpen = false;
    Show();
    // Shows what the table already holds; the reply redraws the icons with fresh names.
    UpdateGateList();
    LoadGateInfo();
}

void ClassGateDungeonWindow::LoadGateInfo()
{
    Start(REQ_getgatetableinfo());
}

Task ClassGateDungeonWindow::REQ_getgatetableinfo()
{
    return Main::m_PHPServerLayer->Send("getgatetableinfo");
}

std::string ClassGateDungeonWindow::RES_getgatetableinfo(const std::string& result, const std::string& payload)
{
    if (!PHPServerLayer::Succeeded(result))
        return result;
    for (const Record& record : Records(payload, "tttti"))
    {
        // The row number is read as text and parsed here, so a malformed or unknown number skips
        // its record and the others still apply.
        const std::optional<int> row = Parse<int>(record.Text(0));
        if (!row || !Tables().m_GATE.Has(*row))
            continue;
        GateTable& castle = Tables().m_GATE[*row];
        castle.m_OwnerUserID = record.Text(1);
        castle.m_OwnerUserName = record.Text(2);
        castle.m_OldUserName = record.Text(3);
        castle.m_Tax = record.Int(4);
    }
    UpdateGateList();
    return result;
}

void ClassGateDungeonWindow::UpdateGateList()
{
    size_t icon = 0;
    // Icons beyond the number of castles stay hidden. More castles than icons would make at throw.
    for (const Ref<ClassGateIcon>& castle : m_ClassGateIcon)
        castle->SetActive(false);
    for (GateTable& castle : Tables().m_GATE)
    {
        ClassGateIcon& place = *m_ClassGateIcon.at(icon++);
        place.SetData(castle);
        place.SetActive(true);
    }
}

void MainClassGateRankingWindow::OpenTab(int tab)
{
    TabHostWindow::OpenTab(tab);
    // A change of tab closes the castle's window, which opens again from the map.
    m_ClassGateRankingWindow->CloseWindow();
}
