/*
 * Runs the world chat and the clan chat, from polling the server to drawing the lines. While a
 * chat is visible, a countdown starts its polls; each request carries the newest message time
 * held, and the reply handler parses the records and refills the grid. A sent message takes the
 * same way back: its successful reply pays the day's reward and starts another poll, which brings
 * the player's own line. The world list grows from poll to poll, while the clan list holds just
 * the last reply and copies its lines for display. The main window switches between the two.
 */
#include "game/community/Chat.h"

#include "game/community/ChatLists.h"
#include "game/net/PHPServerLayer.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/shell/MessageBoxManager.h"
#include "game/stage/StageWindow.h"

COMPONENT(ChatLineCell, Component,
          FIELDS(m_FaceSprite, m_RankingLabel, m_RankingAndNameLabel, m_MessageLabel, m_MessageBGSprite, m_TimeLabel,
                 m_BanBtnObj));
COMPONENT(NormalChatLine, ChatLineCell, HANDLERS(ClickBtn, ClickBanBtn));
COMPONENT(ClanChatLine, ChatLineCell, HANDLERS(ClickBanBtn));
COMPONENT(NormalChatting_Window, Window,
          FIELDS(m_Grid, m_ChatInput, m_ChannelInput, m_ChannelLabel, m_AlphaSlider, m_BG, m_MainUIPanel),
          HANDLERS(ClickSendMessageBtn, OnSummit, ClickAllChannel, OnSummitChannel, ClickDeleteExistChat,
                   ChangeAlphaSlider));
COMPONENT(ClanChattingWindow, Window, FIELDS(m_Grid, m_ChatInput, m_NoClanObj),
          HANDLERS(ClickSendMessageBtn, OnSummit, ClickDeleteExistChat, LoadClanChat));
COMPONENT(MainChatWindow, Window, FIELDS(m_NormalChatting_Window, m_ClanChatting_Window, m_TabBtn),
          HANDLERS(ClickTab0, ClickTab1, ClickOptionBtn));
// Each name is the one that a REQ method below passes to Send, so a request and its handler have
// to be renamed together.
REPLY("getnormalchat", NormalChatting_Window, RES_getnormalchat);
REPLY("addnormalchat", NormalChatting_Window, RES_addnormalchat);
REPLY("banchat", NormalChatting_Window, RES_banchat);
REPLY("getclanchat", ClanChattingWindow, RES_getclanchat);
REPLY("addclanchat", ClanChattingWindow, RES_addclanchat);

namespace
{
constexpr int64_t DayRubies = 100000;
constexpr int64_t DaySeconds = 86400;
constexpr int LastChannel = 9999;
// Seconds from a refill of the list to its jump to the newest line.
constexpr float ScrollDelay = 1;

// The poll's start point on a first open: the last day.
int64_t DayAgo()
{
    return int64_t(int32_t(Main::m_ServerTime - DaySeconds));
}

// The faces that other players name must be rows of the table; anything else shows the default face.
const std::string& FaceSprite(int face)
{
    const auto& faces = Tables().m_CCT;
    return faces[faces.Has(face) ? face : 0].m_IconFileName;
}

// Nothing for a record that is short or holds no such numbers. A rank out of every band draws white.
std::optional<ChatData> ReadWorldLine(const Record& record)
{
    // The fields are, in order: user id, time, message, rank, nickname, face and the time as text.
    if (record.Size() < 7)
        return std::nullopt;
    const auto time = Parse<int64_t>(record.Text(1));
    const auto rank = Parse<int>(record.Text(3)), face = Parse<int>(record.Text(5));
    // These tests ask whether a number could be read, not whether it is 0. A rank of 0 therefore
    // passes, and the line is later drawn without a rank.
    if (!time || !rank || !face || !Tables().m_CCT.Has(*face))
        return std::nullopt;
    return ChatData{.m_UserID = record.Text(0),
                    .m_CreateTime = *time,
                    .m_Message = record.Text(2),
                    .m_UserNickName = record.Text(4),
                    .m_strTime = record.Text(6),
                    .m_FaceIndex = *face,
                    .m_iRanking = *rank};
}

std::optional<ChatData> ReadClanLine(const Record& record)
{
    // The order differs from the world chat: clan, time, message, nickname, face, rank and the
    // time as text. A record of exactly seven fields is still shown, but with an empty author id.
    if (record.Size() < 7)
        return std::nullopt;
    const auto clan = Parse<int>(record.Text(0)), face = Parse<int>(record.Text(4)), rank = Parse<int>(record.Text(5));
    const auto time = Parse<int64_t>(record.Text(1));
    if (!clan || !time || !face || !rank || !Tables().m_CCT.Has(*face))
        return std::nullopt;
    // The author's id, which the report sends, comes last.
    return ChatData{.m_UserID = record.Size() > 7 ? record.Text(7) : std::string(),
                    .m_ClanIndex = *clan,
                    .m_CreateTime = *time,
                    .m_Message = record.Text(2),
                    .m_UserNickName = record.Text(3),
                    .m_strTime = record.Text(6),
                    .m_FaceIndex = *face,
                    .m_iRanking = *rank};
}

// Each chat passes its own day cell, so the first message of the day in each of them pays once.
void PayDailyReward(int dayRow, int tallyRow)
{
    UserData& user = *Main::m_UserData;
    if (SelValue(dayRow) == user.m_iServerYMD)
        return;
    // The day is noted before the rubies are added, so a second reply on the same day stops at the
    // test above.
    SelValue(dayRow) = user.m_iServerYMD;
    user.m_GetRubyMethod = tallyRow;
    user.AddInvenItem(Inv::Ruby, DayRubies, true);
}

// Once the countdown has run out, the list shows its newest line, and the countdown idles.
void FollowNewest(float& countdown, ScrollView& list)
{
    countdown -= Time::Delta();
    if (countdown < 0)
    {
        // A billion seconds is over thirty years, and a frame's delta is too small to change a
        // float of that size. The list is thus left alone, and the player can scroll freely, until
        // a refill sets the countdown again.
        countdown = 1e9;
        list.SetValue(1);
    }
}

// The view follows the newest line only when it was at the newest end, or has nothing to scroll.
bool AtNewestEnd(const ScrollView& list, float threshold)
{
    return list.Value() >= threshold || list.Value() == 0;
}
}

std::string RankColor(int rank)
{
    struct Band
    {
        int last;
        const char* color;
    };
    // The bands must stay in rising order, because the first one that reaches the rank wins: rank
    // 25 passes over 1 and 10 and takes the colour of the band up to 30.
    constexpr Band Bands[] = {{1, "00BFF3"},   {10, "33CFF5"},  {30, "66DFF7"},  {60, "99EFFA"},
                              {100, "B3F3FC"}, {200, "CCF7FD"}, {400, "E6FBFE"}, {999999999, "F2FDFE"}};
    if (rank >= 1)
    {
        for (const Band& band : Bands)
            if (rank <= band.last)
                return band.color;
    }
    return "FFFFFF";
}

void ChatLineCell::DrawLine(const ChatData& line)
{
    Sprite& face = *m_FaceSprite;
    Label &rank = *m_RankingLabel, &name = *m_RankingAndNameLabel, &message = *m_MessageLabel, &time = *m_TimeLabel;
    face.SetSprite(FaceSprite(line.m_FaceIndex));
    // A line of the client's own has no author, so no face either.
    face.GetNode().Parent()->SetActive(!line.IsLocal());
    // The rank is ours to colour; the name is the player's own text and is drawn as it stands.
    // A player without a rank this week shows none.
    rank.SetText(line.IsLocal() || line.m_iRanking <= 0
                     ? std::string()
                     : Format("[{0}][{1}][-]", RankColor(line.m_iRanking), Tr("{0}위", line.m_iRanking)));
    name.SetLiteral(line.m_UserNickName);
    message.SetLiteral(line.m_Message);
    // Lines without a time text, such as the client's own, would otherwise show empty brackets.
    time.SetLiteral(line.m_strTime.empty() ? std::string() : "[" + line.m_strTime + "]");
    m_MessageBGSprite->SetActive(true);
}

void NormalChatLine::SetData(ChatData& line)
{
    // The cell keeps a pointer for its buttons and no copy, so the line must stay in place for as
    // long as the cell shows it.
    m_pNormalChatData = &line;
    DrawLine(line);
    // A cell can be given another line later; a button opened for the former one must not stay
    // open.
    m_BanBtnObj->SetActive(false);
}

namespace
{
bool IsOwn(const ChatData& line)
{
    // Compares account ids and not nicknames.
    return line.m_UserID == Main::m_UserData->m_ID;
}
}

void NormalChatLine::ClickBtn()
{
    // Nobody blocks their own lines.
    if (m_pNormalChatData && !m_pNormalChatData->IsLocal() && !IsOwn(*m_pNormalChatData))
        m_BanBtnObj->SetActive(!m_BanBtnObj->ActiveSelf());
}

// Here the button passes the author to the ban list, by which UpdateWindow filters the lines. In
// the clan chat the button of the same name asks whether to report the author.
void NormalChatLine::ClickBanBtn()
{
    if (!m_pNormalChatData || m_pNormalChatData->IsLocal())
        return;
    Main::m_ChatBanListWindow->AddBanUser(m_pNormalChatData->m_UserID, m_pNormalChatData->m_UserNickName);
}

void ClanChatLine::SetData(ChatData& line)
{
    m_pClanChatData = &line;
    DrawLine(line);
    // No click on the line is needed here: the button shows at once, except on the player's own
    // lines and on those without an author id.
    m_BanBtnObj->SetActive(!line.m_UserID.empty() && !IsOwn(line));
}

void ClanChatLine::ClickBanBtn()
{
    // A line without its author's id has nobody to report.
    if (!m_pClanChatData || m_pClanChatData->IsLocal() || m_pClanChatData->m_UserID.empty())
        return;
    MessageBoxManager& boxes = *Main::m_MessageBoxManager;
    // The id waits in the message box manager while the question is open; the request set in
    // NormalChatting_Window::OnAwake takes a user id and sends the report.
    boxes.m_BanChatUserID = m_pClanChatData->m_UserID;
    boxes.Add_Message(GameMessageType::BanChat, TrEach("{0} 메세지 작성자를 신고합니까?", m_pClanChatData->m_Message));
}

void NormalChatting_Window::OnAwake()
{
    // Reports asked for in the clan chat are sent from this window too, so their reply arrives in
    // its RES_banchat. The lambda holds this window, which must live as long as the request can be
    // used.
    Main::m_MessageBoxManager->SetRequest(GameMessageType::BanChat,
                                          [this](std::string userId) { return REQ_banchat(std::move(userId)); });
}

void NormalChatting_Window::OpenWindow()
{
    Show(false);
    // With nothing left on the countdown, the next update that gets past its early return polls at
    // once instead of waiting out the interval.
    m_ChatUpdateLeftTime = 0;
    m_ChatUpdateTime = OpenInterval;
    ShowChannel();
    if (m_FirstOpen)
    {
        m_FirstOpen = false;
        m_LastMessageTime = DayAgo();
        Start(REQ_getnormalchat());
    }
}

void NormalChatting_Window::CloseWindow()
{
    m_ChatUpdateTime = ClosedInterval;
    Hide();
}

void NormalChatting_Window::OnUpdate()
{
    // The countdown stands still while the window is hidden or the stage is loading, so no polls
    // go out then.
    if (!m_isVisible || !Main::m_StageWindow->m_isLoadingEnd)
        return;
    // The engine's fixed step, once a frame, whatever the time scale.
    m_ChatUpdateLeftTime -= 1.0f / Time::StepsPerSecond;
    if (m_ChatUpdateLeftTime < 0)
    {
        // Refilled before the request starts; otherwise each further frame would start another
        // poll until the reply came. The reply refills it again, so the full interval then runs
        // from the reply.
        m_ChatUpdateLeftTime = m_ChatUpdateTime;
        Start(REQ_getnormalchat());
    }
    FollowNewest(m_UpdateInvenLefeTime, *m_Grid);
}

Task NormalChatting_Window::REQ_getnormalchat()
{
    return Main::m_PHPServerLayer->Send("getnormalchat", [this] {
        // The time and the channel are read when this lambda runs, not when the poll was asked
        // for.
        return Fields{{"LastMessageTime", m_LastMessageTime},
                      {"Channel", m_Channel},
                      {"Language", int(Main::m_UserData->m_SelectedLanguageIndex)}};
    });
}

Task NormalChatting_Window::REQ_addnormalchat(std::string message)
{
    // The message is captured by value, because the parameter may be gone by the time the fields
    // are built.
    return Main::m_PHPServerLayer->Send("addnormalchat", [this, message] {
        const UserData& user = *Main::m_UserData;
        return Fields{{"Channel", m_Channel},
                      {"Language", int(user.m_SelectedLanguageIndex)},
                      {"Ranking", user.m_iMyStageRanking},
                      {"UserNickName", user.m_NickName},
                      {"FaceIndex", SelValue(Sel::ChatFace)},
                      {"Message", message}};
    });
}

Task NormalChatting_Window::REQ_banchat(std::string userId)
{
    return Main::m_PHPServerLayer->Send("banchat", [userId] { return Fields{{"BanUserID", userId}}; });
}

std::string NormalChatting_Window::RES_getnormalchat(const std::string& result, const std::string& payload)
{
    if (!PHPServerLayer::Succeeded(result))
        return result;
    const std::vector<Record> records = Records(payload);
    // Walking backwards puts the payload's first record at the back of the list, the end that the
    // view scrolls to as the newest.
    for (auto record = records.rbegin(); record != records.rend(); ++record)
    {
        const std::optional<ChatData> line = ReadWorldLine(*record);
        if (!line)
            continue;
        m_ChatList.push_back(*line);
        Main::m_StageWindow->AddNormalChat(m_ChatList.back());
        if (m_ChatList.size() > MaxLines)
            m_ChatList.pop_front();
        // The maximum keeps the poll's start point from moving back when records are out of order:
        // times of 500 and then 480 leave 500.
        m_LastMessageTime = std::max(m_LastMessageTime, line->m_CreateTime);
    }
    m_ChatUpdateLeftTime = m_ChatUpdateTime;
    UpdateWindow();
    return result;
}

std::string NormalChatting_Window::RES_addnormalchat(const std::string& result, const std::string&)
{
    if (!PHPServerLayer::Succeeded(result))
        return result;
    PayDailyReward(Sel::WorldChatRewardDay, Sel::RubyFromWorldChat);
    // The player's own line comes back with this poll, and is shown wherever the view was.
    m_followOwnLine = true;
    Start(REQ_getnormalchat());
    return result;
}

std::string NormalChatting_Window::RES_banchat(const std::string& result, const std::string& payload)
{
    // This result means that the player has already reported today, so it gets its own notice
    // ahead of the general success test.
    if (result == "2")
        ShowNotice(TrEach("하루 한번씩만 가능합니다."));
    else if (PHPServerLayer::Succeeded(result))
    {
        // Only the presence of a record counts, not its content. A success with an empty payload
        // shows no notice and leaves the window open.
        for ([[maybe_unused]] const Record& record : Records(payload))
        {
            ShowNotice(TrEach("신고되었습니다."));
            CloseWindow();
        }
    }
    return result;
}

void NormalChatting_Window::UpdateWindow()
{
    const ChatBanListWindow& bans = *Main::m_ChatBanListWindow;
    // Lines of banned users are skipped for display but stay in m_ChatList, so they can appear
    // again at a refill after the ban is lifted.
    FillList(*m_Grid, m_ChatList, [&](const ChatData& line) { return !bans.isBanUser(line.m_UserID); });
    // A view at 0.99 follows the newest line and one at 0.5 stays where the player is reading,
    // unless their own line is awaited. Reading that flag through the exchange also clears it.
    if (AtNewestEnd(*m_Grid, 0.98f) || std::exchange(m_followOwnLine, false))
        m_UpdateInvenLefeTime = ScrollDelay;
}

void NormalChatting_Window::RedrawTexts()
{
    ShowChannel();
    UpdateWindow();
}

void NormalChatting_Window::ClickSendMessageBtn()
{
    const std::string text = m_ChatInput->Text();
    if (text.empty())
        return;
    // A refused text stays in the input, so the player can change it; only a text that is sent
    // gets cleared.
    if (CommonFuctions::isContainBadMent(text))
        return ShowNotice(TrEach("부적절한 단어가 포함되어 있습니다."));
    Start(REQ_addnormalchat(text));
    m_ChatInput->SetText({});
}

void NormalChatting_Window::AddLocalLine(std::string text)
{
    // The line exists on this client alone. It borrows the last message time and leaves
    // m_LastMessageTime as it was, so the next poll asks from the same point.
    m_ChatList.push_back(
        {.m_UserID = ChatData::LocalLine, .m_CreateTime = m_LastMessageTime, .m_Message = std::move(text)});
    UpdateWindow();
}

void NormalChatting_Window::ShowChannel()
{
    m_ChannelLabel->SetText(m_Channel == 0 ? Tr("전체 채널") : Tr("{0} 채널", m_Channel));
}

void NormalChatting_Window::ClickAllChannel()
{
    // Channel 0 stands for all channels. The lines already listed remain, and later polls ask for
    // the new channel.
    m_Channel = 0;
    ShowChannel();
    AddLocalLine(Tr("전체 채널로 이동하였습니다."));
}

void NormalChatting_Window::OnSummitChannel()
{
    // Only a whole number within the server's channels is taken; anything else leaves the channel as it is.
    const std::optional<int> channel = Parse<int>(m_ChannelInput->Text());
    // Emptied before the check, so refused input disappears as well. Of the numbers, -1 and 10000
    // are refused, while 0 leads to all channels.
    m_ChannelInput->SetText({});
    if (!channel || *channel < 0 || *channel > LastChannel)
        return;
    m_Channel = *channel;
    ShowChannel();
    AddLocalLine(Tr("채널이 변경되었습니다.", m_Channel));
}

void NormalChatting_Window::ClickDeleteExistChat()
{
    // No line is removed here: the button only schedules the jump to the newest line.
    m_UpdateInvenLefeTime = ScrollDelay;
}

void NormalChatting_Window::ChangeAlphaSlider()
{
    // The floor of 0.1 keeps the panel faintly visible with the slider at 0. The background is
    // drawn only above 0.7.
    const float alpha = std::max(m_AlphaSlider->Value(), 0.1f);
    m_BG->SetActive(alpha > 0.7f);
    m_MainUIPanel->alpha = alpha;
}

void ClanChattingWindow::OpenWindow()
{
    m_ChatUpdateLeftTime = 0;
    if (m_FirstOpen)
    {
        m_FirstOpen = false;
        m_LastMessageTime = DayAgo();
        Tween::Call(GetNode(), 0.1f, [this] { LoadClanChat(); });
    }
    Show(false);
    // A clan index of -1 means that the player is in no clan.
    m_NoClanObj->SetActive(Main::m_UserData->m_MyClanIndex == -1);
}

void ClanChattingWindow::CloseWindow()
{
    Hide();
}

void ClanChattingWindow::LoadClanChat()
{
    Start(REQ_getclanchat());
}

void ClanChattingWindow::OnUpdate()
{
    if (!m_isVisible)
        return;
    // This countdown runs on the frame's delta, unlike the fixed step that the world chat takes
    // off.
    m_ChatUpdateLeftTime -= Time::Delta();
    if (m_ChatUpdateLeftTime < 0)
    {
        m_ChatUpdateLeftTime = m_ChatUpdateTime;
        LoadClanChat();
    }
    FollowNewest(m_UpdateInvenLefeTime, *m_Grid);
}

Task ClanChattingWindow::REQ_getclanchat()
{
    return Main::m_PHPServerLayer->Send("getclanchat", [this] {
        return Fields{{"ClanIndex", Main::m_UserData->m_MyClanIndex}, {"LastMessageTime", m_LastMessageTime}};
    });
}

Task ClanChattingWindow::REQ_addclanchat(std::string message)
{
    return Main::m_PHPServerLayer->Send("addclanchat", [message] {
        const UserData& user = *Main::m_UserData;
        return Fields{{"Message", message},
                      {"ClanIndex", user.m_MyClanIndex},
                      {"Ranking", user.m_iMyStageRanking},
                      {"UserNickName", user.m_NickName},
                      {"FaceIndex", SelValue(Sel::ChatFace)}};
    });
}

std::string ClanChattingWindow::RES_getclanchat(const std::string& result, const std::string& payload)
{
    if (!PHPServerLayer::Succeeded(result))
        return result;
    // The list holds the lines of one reply only, because UpdateWindow appends all of it to the
    // grid. A failed reply returns before this and changes nothing. Unlike in the world chat, the
    // records are taken in the order in which they come.
    m_ChatList.clear();
    for (const Record& record : Records(payload))
    {
        if (const std::optional<ChatData> line = ReadClanLine(record))
        {
            m_ChatList.push_back(*line);
            m_LastMessageTime = std::max(m_LastMessageTime, line->m_CreateTime);
        }
    }
    UpdateWindow();
    return result;
}

std::string ClanChattingWindow::RES_addclanchat(const std::string& result, const std::string&)
{
    if (!PHPServerLayer::Succeeded(result))
        return result;
    m_followOwnLine = true;
    PayDailyReward(Sel::ClanChatRewardDay, Sel::RubyFromClanChat);
    LoadClanChat();
    return result;
}

// Appends and does not rebuild, so it may run only once for each reply; a second run would show
// the same lines twice.
void ClanChattingWindow::UpdateWindow()
{
    for (const ChatData& line : m_ChatList)
    {
        // The cell is built from a copy in m_shown, because the next reply empties m_ChatList.
        m_shown.push_back(line);
        m_Grid->Add(ItemCellData(m_Grid->Count(), m_shown.back()));
    }
    m_Grid->Refresh();
    // The threshold is stricter than in the world chat: a view at 0.99 stays where it is here.
    if (AtNewestEnd(*m_Grid, 0.99999f) || std::exchange(m_followOwnLine, false))
        m_UpdateInvenLefeTime = ScrollDelay;
}

void ClanChattingWindow::RedrawTexts()
{
    // UpdateWindow would add the last reply's lines again, so the cells are only refreshed.
    m_Grid->Refresh();
}

void ClanChattingWindow::ClickSendMessageBtn()
{
    const std::string text = m_ChatInput->Text();
    // Without a clan nothing is sent, and the typed text stays in the input.
    if (Main::m_UserData->m_MyClanIndex == -1 || text.empty())
        return;
    if (CommonFuctions::isContainBadMent(text))
        return ShowNotice(TrEach("부적절한 언어가 포함되어 있습니다."));
    Start(REQ_addclanchat(text));
    m_ChatInput->SetText({});
}

void ClanChattingWindow::ClickDeleteExistChat()
{
    // The grid lets go of its cells before m_shown is emptied, since a cell keeps a pointer to its
    // line. The last message time stays, so the next poll goes on from where the previous one
    // ended.
    m_Grid->Clear();
    m_Grid->Refresh();
    m_shown.clear();
    m_UpdateInvenLefeTime = ScrollDelay;
}

void MainChatWindow::OpenWindow()
{
    // The window comes back on the tab used last; the tab's handler opens that chat and closes the
    // other.
    m_FirstOpen = false;
    if (m_LastClickTab == 1)
        ClickTab1();
    else
        ClickTab0();
    Show();
}

void MainChatWindow::CloseWindow()
{
    if (m_isVisible)
        Hide();
}

void MainChatWindow::ClickTab0()
{
    // Exactly one of the two chats is opened and the other closed, and a hidden chat does not
    // poll. Both tab handlers must keep this pairing.
    m_NormalChatting_Window->OpenWindow();
    m_ClanChatting_Window->CloseWindow();
    m_LastClickTab = 0;
    m_TabBtn[0]->SetValue(true, false);
}

void MainChatWindow::ClickTab1()
{
    m_NormalChatting_Window->CloseWindow();
    m_ClanChatting_Window->OpenWindow();
    m_LastClickTab = 1;
    m_TabBtn[1]->SetValue(true, false);
}

void MainChatWindow::ClickOptionBtn()
{
    Main::m_ChatCharListWindow->OpenWindow();
}
