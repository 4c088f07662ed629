#pragma once

#include "game/shell/Window.h"

struct CustomMailTable;
class InvenListSlot;

// One mail: from the server, or a scheduled local one of CMAIL.
struct MailBoxData
{
    std::string m_From, m_To, m_SendTime, m_MailType, m_Message;
    int m_TempValue = 0, m_Value = 0, m_UniqueIndex = 0;
    const CustomMailTable* m_CMAIL = nullptr;

    bool IsLocal() const { return m_CMAIL != nullptr; }
};

// The scheduled mails due at a moment of the server's calendar, and the date of each one's last claim.
struct MailCalendar
{
    int year, month, day, weekDay, hour, date;
};
bool IsMailDue(const CustomMailTable& row, const MailCalendar& now, int claimedOn);

// One entry of the mail box.
class MailBoxListSlot : public Component
{
public:
    Ref<Label> m_NameLabel, m_MessageLabel, m_SendTimeLabel;
    std::vector<Ref<InvenListSlot>> m_InvenListSlot;
    MailBoxData m_pMailBoxData;

    void SetData(const MailBoxData& mail);
    void ClickGetRewardBtn();
};

// Server mails, fetched at each opening and claimed through the server, and the local mails of CMAIL.
class MailBoxWindow : public Window
{
public:
    std::vector<MailBoxData> m_MailList;
    Ref<SlotPool> m_Grid;
    Ref<ScrollView> m_UIScrollView;
    Ref<Node> m_LobbyExistMarkObj, m_EmptyObj;

    void OpenWindow() override;
    void CloseWindow() override;
    void HideWindow() { Hide(); }
    void UpdateLobbyNotice();
    void InsertOfflineMail();
    void UpdateWindow();
    void ClickAllGet();
    std::string GetMailUniqueIndexArrayString() const;
    void ClaimLocal(const CustomMailTable& row);
    void RemoveMail(std::string_view ids);

    Task REQ_GetMailList();
    Task REQ_GetMailBoxReward(std::string ids, bool saveAfter = false);
    std::string RES_GetMailList(const std::string& result, const std::string& payload);
    std::string RES_GetMailBoxReward(const std::string& result, const std::string& payload);

protected:
    void RedrawTexts() override { UpdateWindow(); }
};
