/*
 * Drives the clan war over territories from the player's side, from the map through one
 * territory's details to the battle and its result. Each window sends a named request, and the
 * REPLY entries tie that name to the RES_ method that checks the records, stores them and redraws.
 * Three stores are shared: the rows of m_AZT hold owners, MyClan() holds the clan's registration
 * and boss HP, and the map window holds the war id, period and times. The icons and the info
 * window read the last through Map(), so the table reply has to arrive before their registration
 * marks mean anything.
 */
#include "game/modes/clans/TerritoryWindows.h"

#include "game/battle/MyCharManager.h"
#include "game/modes/clans/ClanWindows.h"
#include "game/net/OtherUsers.h"
#include "game/net/PHPServerLayer.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/shell/widgets/BtnNeedItem.h"
#include "game/stage/StageManager.h"
#include "game/stage/decks/Decks.h"
#include "game/stage/decks/StageDeckWindow.h"
#include "game/stage/hud/DamageRankingWindow.h"

#include <cmath>

COMPONENT(AzitIcon, Component, FIELDS(m_NameLabel, m_OwnerClanNameLabel, m_ClanStateLabel, m_BallonTipRoot),
          HANDLERS(ClickBtn));
COMPONENT(AzitInfoWindow, Window,
          FIELDS(m_AzitStateLabel, m_AzitNameLabel, m_AzitHPPercent, m_AzitBossATKLabel, m_AzitBossHPLabel,
                 m_OwnerClanNameLabel, m_PastOwnerClanNameLabel, m_RegClanCntLabel, m_AzitImageSprite, m_MyClanHPBarObj,
                 m_AzitPercentGauge, m_RegBtnPriceLabel, m_AttackBtnPriceLabel, m_DeckWindow),
          HANDLERS(ClickUpdateConquerState, ClickRegBtn, ClickAttackBtn));
COMPONENT(AzitMapWindow, Window, FIELDS(m_AzitMapIcons, m_LeftBattleTimeLabel, m_StateLabel, m_AzitInfoWindow));
COMPONENT(AzitEndWindow, Window,
          FIELDS(m_MyConquerPercentageLabel, m_MyAttackCntLabel, m_ConquerPercentLabel, m_ConquerProgressGauge),
          HANDLERS(OpenWindow, ClickClose));

// The names must equal those passed to Send below, since the name is what joins a request to its
// handler.
REPLY("getazittableinfo", AzitMapWindow, RES_getazittableinfo);
REPLY("getazitinfo", AzitInfoWindow, RES_getazitinfo);
REPLY("regazitattack", AzitInfoWindow, RES_regazitattack);
REPLY("startazit", AzitInfoWindow, RES_startazit);
REPLY("endazit", AzitEndWindow, RES_endazit);

namespace
{
// The map schedules its member request with the longer delay, so the territory table is asked for
// first.
constexpr float LoadDelay = 0.1f, MemberDelay = 0.2f;
constexpr Color Yellow{1, 1, 0, 1}, White{1, 1, 1, 1};
// Period, war id, start, end, the clan's war id, the clan's territory.
constexpr std::string_view MapHeadShape = "iittii";
// Row, period, start, end, owner index, owner name, registered clans, previous owner.
constexpr std::string_view TerritoryHeadShape = "iittitit";
// Index, name, master nick, level, rank, members, left HP, max HP, attackers.
constexpr std::string_view RegisteredShape = "ittiiiddi";

// Gives a reference, so the reply handlers write straight into the user's clan data and each
// window reads the same values.
ClanData& MyClan()
{
    return Main::m_UserData->m_MyClanData;
}

// Null as long as the main clan window doesn't exist.
AzitMapWindow* Map()
{
    return Main::m_MainClanWindow ? Main::m_MainClanWindow->m_AzitMapWindow.Get() : nullptr;
}

// A territory number from another player's reply, when it is a row.
AzitTable* RowOf(int territory)
{
    // An index such as -1, or one equal to the row count, gives null, and the reply handlers then
    // skip the row instead of writing outside the table.
    auto& rows = Tables().m_AZT;
    return territory >= 0 && territory < rows.size() ? &rows[territory] : nullptr;
}

const DungeonTable& Battlefield()
{
    return Tables().m_DGT[Dgt::Territory];
}
}

// Both numbers have to match, because a registration from an earlier war keeps its territory but
// has another war id. With war 11 and territory 3 stored, asking for war 12 and territory 3 gives
// false.
bool TerritoryRules::IsRegisteredFor(int warId, int territory)
{
    return MyClan().m_CurRegAzitBattleUniqueIndex == warId && MyClan().m_CurRegAttackAzitIndex == territory;
}

// With 250 of 1000 HP left the result is 1 - 0.25 = 0.75. The test on the maximum avoids a
// division by zero before a reply has filled in the boss. The result isn't clamped, so more left
// than the maximum gives a negative share.
double TerritoryRules::Conquered(double leftHP, double maxHP)
{
    return maxHP > 0 ? 1 - leftHP / maxHP : 0;
}

std::string TerritoryRules::CountdownText(double now, int start, int end)
{
    // Both ends belong to the battle, so the running text already shows at the exact start second
    // and still at the end second.
    if (now >= start && now <= end)
        return Tr("점령전 진행중");
    // The fraction of a second is cut off, so the last moment before the start reads 00:00:00. A
    // start 3661 seconds away gives 3661 / 3600 = 1, 61 % 60 = 1 and 3661 % 60 = 1, shown as
    // 01:01:01.
    const int s = int(double(start) - now);
    // Pads the magnitude and puts the sign in front: 7 becomes 07 and -5 becomes -05. Division and
    // remainder both round toward zero, so after the end all nonzero parts carry the minus, as in
    // -01:-01:-01 for -3661. Hours above 99 keep all their digits.
    const auto two = [](int value) {
        return value < 0 ? Format("-{0}", std::abs(value) < 10 ? Format("0{0}", -value) : Format("{0}", -value))
                         : (value < 10 ? Format("0{0}", value) : Format("{0}", value));
    };
    return Format("{0}:{1}:{2}", two(s / 3600), two(s / 60 % 60), two(s % 60));
}

// Keeps a pointer to the table row, not a copy, so owner names that a later reply writes into the
// row appear at the next UpdateWindow.
void AzitIcon::SetData(AzitTable& row)
{
    m_pAZT = &row;
    UpdateWindow();
}

void AzitIcon::SetDefault()
{
    m_NameLabel->SetLiteral("");
    m_OwnerClanNameLabel->SetLiteral("");
}

void AzitIcon::UpdateWindow()
{
    if (!m_pAZT)
        return;
    const AzitMapWindow& map = *Map();
    m_NameLabel->SetLiteral(m_pAZT->m_Name.Get());
    m_OwnerClanNameLabel->SetLiteral(m_pAZT->m_OwnerClanName);
    // The test for an empty name keeps an unowned territory from counting as the player's own when
    // the player's clan name is empty too.
    m_OwnerClanNameLabel->color =
        !m_pAZT->m_OwnerClanName.empty() && m_pAZT->m_OwnerClanName == Main::m_UserData->m_MyClanName ? Yellow : White;
    // Hidden first, so the early return below leaves no balloon from an earlier war or territory.
    m_BallonTipRoot->SetActive(false);
    if (!TerritoryRules::IsRegisteredFor(map.m_AzitBattleUniqueIndex, m_pAZT->m_Index))
        return;
    m_BallonTipRoot->SetActive(true);
    if (map.m_AzitBattleState == TerritoryRules::Registration)
        m_ClanStateLabel->SetLiteral(Tr("등록됨"));
    else if (map.m_AzitBattleState == TerritoryRules::Battle)
    {
        // An owner index of -1 means that nobody holds the territory. Once it has an owner during
        // the battle period, the balloon goes away even for the registered clan.
        if (m_pAZT->m_OwnerClanIndex != -1)
            m_BallonTipRoot->SetActive(false);
        else
            m_ClanStateLabel->SetLiteral(Tr("전투중"));
    }
}

// An icon that has not been given a row yet ignores the click.
void AzitIcon::ClickBtn()
{
    if (m_pAZT)
        Map()->m_AzitInfoWindow->OpenWindow(*m_pAZT);
}

void AzitMapWindow::OpenWindow()
{
    // The exchange clears the flag as it reads it, so the texts are blanked on the first opening
    // only. Later openings keep showing the previous data until the reply comes.
    if (std::exchange(m_FirstOpen, false))
        for (const Ref<AzitIcon>& icon : m_AzitMapIcons)
            icon->SetDefault();
    // The clan index is read after the delay, not captured at opening, so the request carries the
    // value current at that time.
    Tween::Call(GetNode(), LoadDelay, [this] {
        Start(Main::m_PHPServerLayer->Send("getazittableinfo", [] {
            return Fields{{"ClanIndex", Main::m_UserData->m_MyClanIndex}};
        }));
    });
    Tween::Call(GetNode(), MemberDelay, [this] { Start(OtherUsers::Ask("", FriendType::ClanMember)); });
    Show();
}

// Icons and rows are paired by position, and the loop stops at the shorter of the two, so a spare
// icon or row is left alone.
void AzitMapWindow::UpdateWindow()
{
    auto& rows = Tables().m_AZT;
    for (size_t i = 0; int(i) < rows.size() && i < m_AzitMapIcons.size(); ++i)
        m_AzitMapIcons[i]->SetData(rows[i]);
    // Any state other than Registration reads as the battle period.
    m_StateLabel->SetLiteral(m_AzitBattleState == TerritoryRules::Registration ? Tr("등록 기간 (매일 10시 이전)")
                                                                               : Tr("전투 기간"));
    UpdateLeftBattleTimeLabel();
}

// Redraws the countdown about once per unit of m_UpdatTime instead of on each frame. Resetting to
// 1 drops the overshoot, which does no harm because the text is worked out anew from the server
// time and not from this counter.
void AzitMapWindow::OnUpdate()
{
    m_UpdatTime -= Time::Delta();
    if (m_UpdatTime > 0)
        return;
    m_UpdatTime = 1;
    UpdateLeftBattleTimeLabel();
}

void AzitMapWindow::UpdateLeftBattleTimeLabel()
{
    m_LeftBattleTimeLabel->SetLiteral(
        TerritoryRules::CountdownText(Main::m_ServerTime, m_NextAzitBattleTime, m_NextAzitBattleEndTime));
}

// The first record describes the war, and each further one names a territory with its owner index
// and owner name. The result is handed back unchanged on every path.
std::string AzitMapWindow::RES_getazittableinfo(const std::string& result, const std::string& payload)
{
    if (!PHPServerLayer::Succeeded(result))
        return result;
    const std::vector<Record> records = Records(payload);
    if (records.empty())
        return result;
    // The shape letters follow the accessors used below: i for Int, t for Text, d for Double. All
    // records are checked before the first value is stored, so a bad one is met while the old
    // state is still whole.
    records[0].Check(MapHeadShape);
    for (size_t i = 1; i < records.size(); ++i)
        records[i].Check("iit");
    m_AzitBattleState = records[0].Int(0);
    m_AzitBattleUniqueIndex = records[0].Int(1);
    m_NextAzitBattleTime = CommonFuctions::strToTime(records[0].Text(2));
    m_NextAzitBattleEndTime = CommonFuctions::strToTime(records[0].Text(3));
    // A clan index of -1 means no clan, and the stored registration then stays untouched.
    if (Main::m_UserData->m_MyClanIndex != -1)
    {
        MyClan().m_CurRegAzitBattleUniqueIndex = records[0].Int(4);
        MyClan().m_CurRegAttackAzitIndex = records[0].Int(5);
    }
    for (size_t i = 1; i < records.size(); ++i)
        if (AzitTable* row = RowOf(records[i].Int(0)))
        {
            row->m_OwnerClanIndex = records[i].Int(1);
            row->m_OwnerClanName = records[i].Text(2);
        }
    // Has to follow the writes above, because the icons compare the new war id with the new
    // registration.
    UpdateWindow();
    return result;
}

// Texts are cleared and the HP bar hidden before the request goes out, so figures of the
// previously opened territory aren't taken for this one's while the reply is pending.
void AzitInfoWindow::OpenWindow(AzitTable& row)
{
    m_pCurAZT = &row;
    ClearWindow();
    m_MyClanHPBarObj->SetActive(false);
    LoadSoon();
    // The decks that the battle takes are chosen here, as at a dungeon's entry.
    for (const Ref<StageDeckWindow>& picker : m_DeckWindow)
        picker->OpenWindow(Tables().m_DGT[Dgt::Territory]);
    // The buttons keep the price that is set here, and the click and reply methods below check and
    // deduct exactly that amount.
    m_RegBtnPriceLabel->SetData(Inv::Ruby, row.m_RegNeedRuby);
    m_AttackBtnPriceLabel->SetData(Inv::Ruby, row.m_EnterNeedRuby);
    Show();
}

// The territory number is copied into the call, so opening another row during the delay doesn't
// change what this request asks for. The reply names its own row, so its owner data lands in the
// right place.
void AzitInfoWindow::LoadSoon()
{
    const int territory = m_pCurAZT->m_Index;
    Tween::Call(GetNode(), LoadDelay, [this, territory] {
        Start(Main::m_PHPServerLayer->Send("getazitinfo", [territory] { return Fields{{"AzitIndex", territory}}; }));
    });
}

// Leaves the picture and the two price buttons as they are.
void AzitInfoWindow::ClearWindow()
{
    for (const Ref<Label>& label :
         {m_AzitStateLabel, m_AzitNameLabel, m_AzitHPPercent, m_AzitBossATKLabel, m_AzitBossHPLabel,
          m_OwnerClanNameLabel, m_PastOwnerClanNameLabel, m_RegClanCntLabel})
        label->SetLiteral("");
    m_AzitPercentGauge->SetValue(0);
}

// Runs after a reply and also through RedrawTexts, which may come before any territory was opened,
// hence the null test.
void AzitInfoWindow::UpdateWindow()
{
    if (!m_pCurAZT)
        return;
    const AzitTable& row = *m_pCurAZT;
    const AzitMapWindow& map = *Map();
    m_AzitBossATKLabel->SetLiteral(CommonFuctions::GetMoneyString(row.m_BossATK));
    m_AzitBossHPLabel->SetLiteral(CommonFuctions::GetMoneyString(row.m_BossHP));
    m_AzitNameLabel->SetLiteral(row.m_Name.Get());
    m_AzitImageSprite->SetSprite(row.m_IconFileName);
    m_OwnerClanNameLabel->SetLiteral(row.m_OwnerClanName.empty() ? "-" : row.m_OwnerClanName);
    m_RegClanCntLabel->SetLiteral(Format("{0}", row.m_RegClanCnt));
    m_PastOwnerClanNameLabel->SetLiteral(row.m_OldOwnerClanName.empty() ? "-" : row.m_OldOwnerClanName);
    m_AzitStateLabel->SetLiteral(map.m_AzitBattleState == TerritoryRules::Registration ? Tr("등록 기간")
                                                                                       : Tr("전투 기간"));
    // The HP in MyClan() belongs to the registered territory only, so the bar would show a foreign
    // boss on any other one.
    const bool current = TerritoryRules::IsRegisteredFor(map.m_AzitBattleUniqueIndex, row.m_Index);
    m_MyClanHPBarObj->SetActive(current);
    if (current)
    {
        // With 2500 of 10000 HP left the share is 0.75: the gauge gets 0.75 and the label
        // 75.00000%, followed by the member count in brackets.
        const double share =
            TerritoryRules::Conquered(MyClan().m_CurRegAttackAzitLeftHP, MyClan().m_CurRegAttackAzitMaxHP);
        m_AzitPercentGauge->SetValue(share);
        m_AzitHPPercent->SetLiteral(
            Format("{0:0.00000}% ({1})", float(share * 100), MyClan().m_CurRegAzitAttackMemberCnt));
    }
}

// Reloads without clearing, so the old figures stay readable until the new ones arrive.
void AzitInfoWindow::ClickUpdateConquerState()
{
    if (m_pCurAZT)
        LoadSoon();
}

// The first record is the territory's, and the rest are one for each registered clan.
std::string AzitInfoWindow::RES_getazitinfo(const std::string& result, const std::string& payload)
{
    if (!PHPServerLayer::Succeeded(result))
        return result;
    const std::vector<Record> records = Records(payload);
    if (records.empty())
        return result;
    records[0].Check(TerritoryHeadShape);
    for (size_t i = 1; i < records.size(); ++i)
        records[i].Check(RegisteredShape);
    AzitTable* row = RowOf(records[0].Int(0));
    AzitMapWindow& map = *Map();
    // These go to the map even when the row is unknown. The reply has no war id, so the map keeps
    // the one from its table reply. The map isn't redrawn here: its countdown picks up the new
    // times at its next tick, its icons at their next update.
    map.m_AzitBattleState = records[0].Int(1);
    map.m_NextAzitBattleTime = CommonFuctions::strToTime(records[0].Text(2));
    map.m_NextAzitBattleEndTime = CommonFuctions::strToTime(records[0].Text(3));
    if (row)
    {
        row->m_OwnerClanIndex = records[0].Int(4);
        row->m_OwnerClanName = records[0].Text(5);
        row->m_RegClanCnt = records[0].Int(6);
        row->m_OldOwnerClanName = records[0].Text(7);
    }
    // The own clan's record carries its boss, which the bar and the battle use.
    for (size_t i = 1; i < records.size(); ++i)
        if (records[i].Int(0) == Main::m_UserData->m_MyClanIndex && Main::m_UserData->m_MyClanIndex != -1)
        {
            // The second test in the condition keeps a player without a clan from taking over a
            // record whose index is also -1.
            MyClan().m_CurRegAttackAzitLeftHP = records[i].Double(6);
            MyClan().m_CurRegAttackAzitMaxHP = records[i].Double(7);
            MyClan().m_CurRegAzitAttackMemberCnt = records[i].Int(8);
        }
    m_RegisteredClans = int(records.size()) - 1;
    UpdateWindow();
    return result;
}

// Rank and price are checked here first, while the period and the limit of one territory per clan
// are left to the server, which answers with the codes handled in RES_regazitattack.
void AzitInfoWindow::ClickRegBtn()
{
    if (!m_pCurAZT)
        return;
    if (!ClanRules::IsMaster())
    {
        ShowNotice(TrEach("길드장만 등록 가능합니다."));
        return;
    }
    if (!m_RegBtnPriceLabel->EnoughValueCheck())
        return;
    const int territory = m_pCurAZT->m_Index;
    Start(Main::m_PHPServerLayer->Send("regazitattack", [territory] {
        return Fields{{"AttackAzitIndex", territory},
                      {"ClanIndex", Main::m_UserData->m_MyClanIndex},
                      {"ClanSecurityCode", MyClan().m_ClanSecurityCode}};
    }));
}

std::string AzitInfoWindow::RES_regazitattack(const std::string& result, const std::string&)
{
    // A failed result without an entry here returns with no notice from this method.
    static const std::map<std::string, const char*, std::less<>> refusals = {
        {"2", "등록 시간이 아닙니다."}, {"3", "점령전은 길드당 한곳만 등록 가능합니다."}, {"4", "재료가 부족합니다."}};
    if (const auto refusal = refusals.find(result); refusal != refusals.end())
        ShowNotice(TrEach(refusal->second));
    if (!PHPServerLayer::Succeeded(result))
        return result;
    LoadSoon();
    // The price comes off only after the server has accepted, as a negative amount, so a refusal
    // costs nothing.
    Main::m_UserData->AddInvenItem(m_RegBtnPriceLabel->m_InvType, -m_RegBtnPriceLabel->m_NeedCnt, false);
    ShowNotice(TrEach("등록되었습니다."));
    return result;
}

// Only clan membership and the price are tested here. Battle time, registration, earlier attacks
// and the limit on attackers come back as refusal codes 2 to 7.
void AzitInfoWindow::ClickAttackBtn()
{
    if (!m_pCurAZT)
        return;
    if (Main::m_UserData->m_MyClanIndex == -1)
    {
        ShowNotice(TrEach("매일 10시이전 전투를 등록한 길드의 길드원만 공격 가능합니다."));
        return;
    }
    if (!m_AttackBtnPriceLabel->EnoughValueCheck())
        return;
    const int territory = m_pCurAZT->m_Index;
    Start(Main::m_PHPServerLayer->Send("startazit", [territory] {
        return Fields{{"AttackAzitIndex", territory}, {"ClanIndex", Main::m_UserData->m_MyClanIndex}};
    }));
}

std::string AzitInfoWindow::RES_startazit(const std::string& result, const std::string&)
{
    static const std::map<std::string, const char*, std::less<>> refusals = {
        {"2", "전투시간이 아닙니다."},
        {"3", "이미 점령되었습니다."},
        {"4", "길드가 등록한 점령지가 아닙니다."},
        {"5", "점령전은 하루 한번만 참여 가능합니다."},
        {"6", "골드가 부족합니다."},
        {"7", "길드 인원수 이상 공격할 수 없습니다."}};
    if (const auto refusal = refusals.find(result); refusal != refusals.end())
        ShowNotice(TrEach(refusal->second));
    if (!PHPServerLayer::Succeeded(result))
        return result;
    // The order matters from here on: pay, close the clan screen and this window, choose the
    // decks, then switch the stage.
    Main::m_UserData->AddInvenItem(m_AttackBtnPriceLabel->m_InvType, -m_AttackBtnPriceLabel->m_NeedCnt, false);
    Main::m_MainClanWindow->CloseWindow();
    Hide();
    // This is the row that the deck pickers were opened with, so the battle takes the presets
    // chosen there.
    Decks::UsePresetsOf(Battlefield());
    // Calls still pending for the current stage would otherwise run after the switch.
    Main::m_StageManager->CancelDelayedCalls();
    Main::m_StageManager->LoadStage(StageType::AzitBattle);
    return result;
}

void AzitEndWindow::OpenWindow()
{
    Show();
    for (const Ref<Label>& label : {m_MyConquerPercentageLabel, m_MyAttackCntLabel, m_ConquerPercentLabel})
        label->SetLiteral("");
    m_ConquerProgressGauge->SetValue(0);
    // Read once into a local and captured by value, so the request reports the damage as it stood
    // when this window opened.
    const double damage = Main::m_MyCharManager->m_DamageRankingSlot->m_TotalDamage;
    Start(Main::m_PHPServerLayer->Send("endazit", [damage] {
        return Fields{{"ClanIndex", Main::m_UserData->m_MyClanIndex}, {"CurAttackPoint", damage}};
    }));
}

std::string AzitEndWindow::RES_endazit(const std::string& result, const std::string& payload)
{
    // Codes 4 and 5 share one text.
    static const std::map<std::string, const char*, std::less<>> refusals = {{"2", "전투시간이 아닙니다."},
                                                                             {"3", "점령전은 한번만 참여 가능합니다."},
                                                                             {"4", "길드가 등록한 점령지가 아닙니다."},
                                                                             {"5", "길드가 등록한 점령지가 아닙니다."}};
    if (const auto refusal = refusals.find(result); refusal != refusals.end())
        ShowNotice(TrEach(refusal->second));
    if (!PHPServerLayer::Succeeded(result))
        return result;
    // Field 0 is not used. If several records came, the last would win; with none, the stored
    // values stay and are drawn again.
    for (const Record& record : Records(payload, "tdddi"))
    {
        MyClan().m_CurRegAttackAzitLeftHP = record.Double(1);
        MyClan().m_CurRegAttackAzitMaxHP = record.Double(2);
        MyClan().m_CurRegAttackAzitMyTotalAttackPoint = record.Double(3);
        MyClan().m_CurRegAzitMyAttackCnt = record.Int(4);
    }
    UpdateWindow();
    return result;
}

void AzitEndWindow::UpdateWindow()
{
    const ClanData& clan = MyClan();
    // With a maximum of 2000000 and an own total of 50000 this is 0.025, shown as 2.5000%. If
    // 1500000 HP are left, the clan's share below is 0.25, shown as 25.0000%.
    const double mine =
        clan.m_CurRegAttackAzitMaxHP > 0 ? clan.m_CurRegAttackAzitMyTotalAttackPoint / clan.m_CurRegAttackAzitMaxHP : 0;
    const double share = TerritoryRules::Conquered(clan.m_CurRegAttackAzitLeftHP, clan.m_CurRegAttackAzitMaxHP);
    m_MyConquerPercentageLabel->SetLiteral(Format("{0:0.0000}%", float(mine * 100)));
    m_MyAttackCntLabel->SetLiteral(Format("{0}", clan.m_CurRegAzitMyAttackCnt));
    m_ConquerProgressGauge->SetValue(share);
    m_ConquerPercentLabel->SetLiteral(Format("{0:0.0000}%", float(share * 100)));
}

// Pending calls on this window's node are cancelled before it hides, so none fires once the normal
// stage is loading.
void AzitEndWindow::ClickClose()
{
    Tween::Cancel(GetNode());
    Hide();
    Main::m_StageManager->LodingNormalStage();
}
