/*
 * Collects mails from two sources in one list, shows them and pays out what they carry. Server
 * mails arrive through a request, and are paid and removed when the claim's reply names their ids.
 * Scheduled mails are rows of a local table that are due by the server's calendar; they are paid
 * on the spot, and the claim date is stored in a selected value. The list, the entries and the
 * lobby mark are refreshed from the same vector, so code that changes it has to redraw afterwards.
 */
#include "game/community/MailBox.h"

#include "engine/core/Strings.h"
#include "game/growth/items/InvenListSlot.h"
#include "game/net/PHPServerLayer.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "platform/Wire.h"

COMPONENT(MailBoxListSlot, Component, FIELDS(m_NameLabel, m_MessageLabel, m_SendTimeLabel, m_InvenListSlot),
          HANDLERS(ClickGetRewardBtn));
COMPONENT(MailBoxWindow, Window, FIELDS(m_Grid, m_UIScrollView, m_EmptyObj), OPTIONAL_FIELDS(m_LobbyExistMarkObj),
          HANDLERS(ClickAllGet, UpdateLobbyNotice, HideWindow));
REPLY("getmaillist", MailBoxWindow, RES_GetMailList);
REPLY("getmailboxreward", MailBoxWindow, RES_GetMailBoxReward);

namespace
{
// The scheduled mail whose name counts its claims.
constexpr int CountedMail = 7;
constexpr size_t MailItems = 5;

// Used both to show the ruby amount in SetData and to grant it in RemoveMail, so that an entry and
// its payment agree on which kinds pay.
bool PaysRubies(const std::string& kind)
{
    return kind == "Floor" || kind == "LocalFloor" || kind == "Event" || kind == "RecomFriend" || kind == "EventReward";
}

// Nothing for a record that is short or whose numbers do not read.
std::optional<MailBoxData> ReadServerMail(const Record& record)
{
    // Eight fields are needed because the message is read from index 7. The record's m_CMAIL stays
    // null, which is what marks the mail as not local.
    if (record.Size() < 8)
        return std::nullopt;
    const auto temp = Parse<int>(record.Text(4)), value = Parse<int>(record.Text(5)), id = Parse<int>(record.Text(6));
    if (!temp || !value || !id || *value < 0 || *id <= 0)
        return std::nullopt;
    return MailBoxData{.m_From = record.Text(0),
                       .m_To = record.Text(1),
                       .m_SendTime = record.Text(2),
                       .m_MailType = record.Text(3),
                       .m_Message = record.Text(7),
                       .m_TempValue = *temp,
                       .m_Value = *value,
                       .m_UniqueIndex = *id};
}

MailCalendar Today()
{
    const UserData& user = *Main::m_UserData;
    return {user.m_iServerYear,    user.m_iServerMonth, user.m_iServerDay,
            user.m_iServerWeekDay, user.m_iServerHour,  user.m_iServerYMD};
}
}

// Decides by day, last claim and hour. Type 0 compares the weekday, type 1 the day of the month
// and type 2 a calendar day, where year -1 matches each year; other types are due daily. Both
// hours are inclusive: with start 12 and end 14, a mail is still due at 14:59 but not at 15:00. A
// claim stamped with today's date rules the mail out until the date changes.
bool IsMailDue(const CustomMailTable& row, const MailCalendar& now, int claimedOn)
{
    bool onItsDay = true;
    switch (row.m_Type)
    {
    case 0: onItsDay = row.m_iDay == now.weekDay; break;
    case 1: onItsDay = row.m_iDay == now.day; break;
    case 2:
        onItsDay = (row.m_iYear == -1 || row.m_iYear == now.year) && row.m_iMonth == now.month && row.m_iDay == now.day;
        break;
    default: break;
    }
    return onItsDay && claimedOn != now.date && now.hour >= row.m_iStartHour && now.hour <= row.m_iEndHour;
}

void MailBoxListSlot::SetData(const MailBoxData& mail)
{
    m_pMailBoxData = mail;
    // A pooled entry shows nothing of the mail it showed before.
    m_NameLabel->SetText({});
    for (const Ref<InvenListSlot>& item : m_InvenListSlot)
        item->SetActive(false);

    if (const CustomMailTable* row = mail.m_CMAIL)
    {
        const std::string& name = row->m_MailName.Get();
        // The stored value counts claims already made, so the name shows the one about to be made:
        // after two claims it reads 3.
        m_NameLabel->SetText(row->m_Index == CountedMail ? Format(name, SelValue(Sel::CountedMailClaims) + 1) : name);
        m_MessageLabel->SetText(row->m_Explain[0]);
        m_SendTimeLabel->SetText({});
        for (size_t item = 0; item < MailItems && item < m_InvenListSlot.size(); ++item)
        {
            // -1 marks an unused place. The gap is kept, so the third item stays in the third slot
            // even when the second is empty.
            if (row->m_InvenIndex[item] == -1 || !Tables().m_INV.Has(row->m_InvenIndex[item]))
                continue;
            m_InvenListSlot[item]->SetActive(true);
            m_InvenListSlot[item]->SetData(row->m_InvenIndex[item], row->m_ItemCnt[item]);
        }
        return;
    }

    const std::string& kind = mail.m_MailType;
    m_SendTimeLabel->SetLiteral(mail.m_SendTime);
    // For the two ranking kinds the sender field carries the rank, so "3" is shown as rank 3 and
    // text that is no number as rank 0.
    if (kind == "Floor")
        m_MessageLabel->SetText(Tr("월드랭킹 {0}위 보상", Parse<int>(mail.m_From).value_or(0)));
    else if (kind == "LocalFloor")
        m_MessageLabel->SetText(Tr("지역랭킹 {0}위 보상", Parse<int>(mail.m_From).value_or(0)));
    else if (kind == "RecomFriend")
        m_MessageLabel->SetText(Tr("초대코드 보상"));
    else if (kind == "EventReward")
        m_MessageLabel->SetLiteral(mail.m_From);
    else if (kind == "Service")
        m_MessageLabel->SetText(Tr("서비스 메시지"));
    else
        m_MessageLabel->SetText({});
    if (kind == "Event")
        m_NameLabel->SetLiteral(mail.m_Message);
    // Every kind that pays shows what it pays.
    if (PaysRubies(kind) && mail.m_Value > 0 && !m_InvenListSlot.empty())
    {
        m_InvenListSlot[0]->SetActive(true);
        m_InvenListSlot[0]->SetData(Inv::Ruby, mail.m_Value);
    }
}

void MailBoxListSlot::ClickGetRewardBtn()
{
    MailBoxWindow& box = *Main::m_MailBoxWindow;
    if (const CustomMailTable* row = m_pMailBoxData.m_CMAIL)
        return box.ClaimLocal(*row);
    // The mail is not removed here. It stays in the list until the reply reaches
    // RES_GetMailBoxReward.
    box.Start(box.REQ_GetMailBoxReward(std::to_string(m_pMailBoxData.m_UniqueIndex)));
}

void MailBoxWindow::OpenWindow()
{
    // The amount is written into the table row itself, which SetData shows and ClaimLocal pays, so
    // this must come before the redraw. A stage with m_MobGold 25 gives 2500; with no stage found
    // it is 0.
    Show();
    // The second item of every scheduled mail is gold, by the highest stage reached.
    const StageTable* stage = Tables().Find_SST_Table(SelValue(Sel::HighestStage));
    for (CustomMailTable& row : Tables().m_CMAIL)
        row.m_ItemCnt[1] = stage ? 100 * stage->m_MobGold : 0;
    // Draws what is already held, so the window has content before the reply replaces the list.
    UpdateWindow();
    Start(REQ_GetMailList());
}

void MailBoxWindow::CloseWindow()
{
    // Closing a window that is not shown must not trigger a save.
    if (!m_isVisible)
        return;
    UpdateLobbyNotice();
    Main::m_UserData->SaveUserData();
    Hide();
}

void MailBoxWindow::UpdateLobbyNotice()
{
    InsertOfflineMail();
    if (m_LobbyExistMarkObj)
        m_LobbyExistMarkObj->SetActive(!m_MailList.empty());
}

void MailBoxWindow::InsertOfflineMail()
{
    const MailCalendar now = Today();
    for (const CustomMailTable& row : Tables().m_CMAIL)
    {
        // The test for the row comes first, since its value is read only if the row exists.
        if (!Tables().m_SEL.Has(row.m_GetReward_Sel) || !IsMailDue(row, now, SelValue(row.m_GetReward_Sel)))
            continue;
        // This method runs again at lobby updates and after each fetched list, so a row already
        // held is skipped. Comparing the row's address is enough, because each local mail points
        // into the table.
        if (std::ranges::count(m_MailList, &row, &MailBoxData::m_CMAIL) > 0)
            continue;
        m_MailList.push_back({.m_From = "Local", .m_MailType = "Local", .m_CMAIL = &row});
    }
}

void MailBoxWindow::UpdateWindow()
{
    size_t next = 0;
    for (MailBoxListSlot* slot : m_Grid->Show<MailBoxListSlot>(m_MailList.size()))
        slot->SetData(m_MailList[next++]);
    m_UIScrollView->ScrollToTop();
    m_EmptyObj->SetActive(m_MailList.empty());
}

std::string MailBoxWindow::GetMailUniqueIndexArrayString() const
{
    std::vector<std::string> ids;
    for (const MailBoxData& mail : m_MailList)
        if (!mail.IsLocal())
            ids.push_back(std::to_string(mail.m_UniqueIndex));
    return Join(ids, ',');
}

void MailBoxWindow::ClickAllGet()
{
    // Local mails are filtered out, so a list holding nothing else gives an empty text.
    const std::string ids = GetMailUniqueIndexArrayString();
    // Local mails are left for their own buttons; with none from the server there is nothing to ask.
    if (ids.empty())
        return;
    Start(REQ_GetMailBoxReward(ids, true));
}

void MailBoxWindow::ClaimLocal(const CustomMailTable& row)
{
    UserData& user = *Main::m_UserData;
    for (size_t item = 0; item < MailItems; ++item)
    {
        if (row.m_InvenIndex[item] == -1)
            continue;
        user.m_GetRubyMethod = Sel::RubyFromMail;
        user.AddInvenItem(row.m_InvenIndex[item], row.m_ItemCnt[item], true);
    }
    if (row.m_Index == CountedMail)
        ++SelValue(Sel::CountedMailClaims);
    // Stamping today's date is what keeps InsertOfflineMail from adding the same mail again today.
    // Without it the mail would return at the next lobby update.
    SelValue(row.m_GetReward_Sel) = user.m_iServerYMD;
    // row lies in the table and not in the list, so it remains valid after its mail is erased.
    std::erase_if(m_MailList, [&](const MailBoxData& mail) { return mail.m_CMAIL == &row; });
    PlaySfx("Claim");
    UpdateWindow();
}

// Pays from the held mail, not from amounts in the reply. An id that cannot be read or is not held
// is skipped, and because a paid mail is erased, "12,12" pays mail 12 once.
void MailBoxWindow::RemoveMail(std::string_view ids)
{
    UserData& user = *Main::m_UserData;
    for (const std::string_view piece : Split(ids, ','))
    {
        const std::optional<int> id = Parse<int>(piece);
        const auto mail = std::ranges::find_if(
            m_MailList, [&](const MailBoxData& held) { return !held.IsLocal() && id && held.m_UniqueIndex == *id; });
        if (mail == m_MailList.end())
            continue;
        if (PaysRubies(mail->m_MailType))
            user.AddInvenItem(Inv::Ruby, mail->m_Value, true);
        else if (mail->m_MailType == "Service")
            ShowNotice(mail->m_Message);
        // Must come last, as the payment and the notice above read from this mail.
        m_MailList.erase(mail);
    }
}

Task MailBoxWindow::REQ_GetMailList()
{
    return Main::m_PHPServerLayer->Send("getmaillist");
}

// ids is taken by value because a coroutine keeps its parameters in its own frame; a reference
// could dangle once the caller's string is gone.
Task MailBoxWindow::REQ_GetMailBoxReward(std::string ids, bool saveAfter)
{
    // Made before the wait, so that no temporary of the awaited call outlives its frame.
    Task send = Main::m_PHPServerLayer->Send("getmailboxreward", [ids] {
        return Fields{{"MailUniqueIndexArray", ids}};
    });
    co_await send;
    // After the grant, so that the save carries it.
    if (saveAfter)
        Main::m_UserData->SaveUserData();
}

std::string MailBoxWindow::RES_GetMailList(const std::string& result, const std::string& payload)
{
    if (!PHPServerLayer::Succeeded(result))
        return result;
    // On success the reply replaces the whole list, since server mails are not checked for
    // duplicates when added. A failed reply has already returned and leaves the old list in place.
    // Local mails go in first and so stand above the server's.
    m_MailList.clear();
    InsertOfflineMail();
    for (const Record& record : Records(payload))
        if (const std::optional<MailBoxData> mail = ReadServerMail(record))
            m_MailList.push_back(*mail);
    UpdateWindow();
    if (m_LobbyExistMarkObj)
        m_LobbyExistMarkObj->SetActive(!m_MailList.empty());
    return result;
}

std::string MailBoxWindow::RES_GetMailBoxReward(const std::string& result, const std::string& payload)
{
    if (!PHPServerLayer::Succeeded(result))
        return result;
    for (const Record& record : Records(payload))
    {
        // The second field holds the comma-separated ids that were granted. Shorter records are
        // passed over.
        if (record.Size() >= 2)
            RemoveMail(record.Text(1));
    }
    PlaySfx("Claim");
    UpdateWindow();
    return result;
}
