#pragma once

#include "game/shell/ItemCellData.h"
#include "game/shell/Window.h"

#include <deque>

class TextInput;
class Slider;

// One chat line, of the world or of a clan.
struct ChatData
{
    // "-1" marks a line that the client wrote itself.
    static constexpr const char* LocalLine = "-1";

    std::string m_UserID;
    int m_ClanIndex = -1;
    int64_t m_CreateTime = 0;
    std::string m_Message, m_UserNickName, m_strTime;
    int m_FaceIndex = 0, m_iRanking = 0;

    bool IsLocal() const { return m_UserID == LocalLine; }
};

// The colour of a weekly stage rank, from the first place to the last one that has a colour.
std::string RankColor(int rank);

// What a world-chat and a clan-chat line both show: face, rank and name, the bubble and the time.
class ChatLineCell : public RecordCell<ChatData>
{
public:
    Ref<Sprite> m_FaceSprite;
    Ref<Label> m_RankingLabel, m_RankingAndNameLabel, m_MessageLabel, m_TimeLabel;
    Ref<Node> m_MessageBGSprite;
    // The block button of a world line, the report button of a clan line.
    Ref<Node> m_BanBtnObj;

protected:
    void DrawLine(const ChatData& line);
};

// A world-chat line, whose block button a tap shows.
class NormalChatLine : public ChatLineCell
{
public:
    ChatData* m_pNormalChatData = nullptr;

    void SetData(ChatData& line) override;
    void ClickBtn();
    void ClickBanBtn();
};

// A clan-chat line, drawn as a world-chat line, with the report button in place of the block button.
class ClanChatLine : public ChatLineCell
{
public:
    ChatData* m_pClanChatData = nullptr;

    void SetData(ChatData& line) override;
    void ClickBanBtn();
};

// The world chat: by channel and language, polled, the last 100 lines.
class NormalChatting_Window : public Window
{
public:
    static constexpr size_t MaxLines = 100;
    static constexpr float OpenInterval = 5, ClosedInterval = 30;

    std::deque<ChatData> m_ChatList;
    int64_t m_LastMessageTime = 0;
    int m_Channel = 0;
    float m_ChatUpdateTime = 10, m_ChatUpdateLeftTime = 10;
    float m_UpdateInvenLefeTime = 1e9;
    bool m_FirstOpen = true;

    Ref<RecyclingList> m_Grid;
    Ref<TextInput> m_ChatInput, m_ChannelInput;
    Ref<Label> m_ChannelLabel;
    Ref<Slider> m_AlphaSlider;
    Ref<Node> m_BG, m_MainUIPanel;

    void OpenWindow() override;
    void CloseWindow() override;
    void UpdateWindow();
    void ClickSendMessageBtn();
    void OnSummit() { ClickSendMessageBtn(); }
    void ClickAllChannel();
    void OnSummitChannel();
    void ClickDeleteExistChat();
    void ChangeAlphaSlider();

    Task REQ_getnormalchat();
    Task REQ_addnormalchat(std::string message);
    Task REQ_banchat(std::string userId);
    std::string RES_getnormalchat(const std::string& result, const std::string& payload);
    std::string RES_addnormalchat(const std::string& result, const std::string& payload);
    std::string RES_banchat(const std::string& result, const std::string& payload);

    void OnAwake() override;
    void OnUpdate() override;

protected:
    void RedrawTexts() override;

private:
    void AddLocalLine(std::string text);
    void ShowChannel();

    bool m_followOwnLine = false;
};

// The chat of the player's clan, among its members, polled every 10 s while it is shown.
class ClanChattingWindow : public Window
{
public:
    std::vector<ChatData> m_ChatList;
    int64_t m_LastMessageTime = 0;
    float m_ChatUpdateTime = 10, m_ChatUpdateLeftTime = 10;
    float m_UpdateInvenLefeTime = 1e9;
    bool m_FirstOpen = true;

    Ref<RecyclingList> m_Grid;
    Ref<TextInput> m_ChatInput;
    Ref<Node> m_NoClanObj;

    void OpenWindow() override;
    void CloseWindow() override;
    void LoadClanChat();
    void UpdateWindow();
    void ClickSendMessageBtn();
    void OnSummit() { ClickSendMessageBtn(); }
    void ClickDeleteExistChat();

    Task REQ_getclanchat();
    Task REQ_addclanchat(std::string message);
    std::string RES_getclanchat(const std::string& result, const std::string& payload);
    std::string RES_addclanchat(const std::string& result, const std::string& payload);

    void OnUpdate() override;

protected:
    void RedrawTexts() override;

private:
    // The cells point into it, and it only grows until the delete button.
    std::deque<ChatData> m_shown;
    bool m_followOwnLine = false;
};

// The chat screen: the world and the clan tab, and the way to the faces and the block list.
class MainChatWindow : public Window
{
public:
    Ref<NormalChatting_Window> m_NormalChatting_Window;
    Ref<ClanChattingWindow> m_ClanChatting_Window;
    std::vector<Ref<Toggle>> m_TabBtn;
    int m_LastClickTab = 0;
    bool m_FirstOpen = true;

    void OpenWindow() override;
    void CloseWindow() override;
    void ClickTab0();
    void ClickTab1();
    void ClickOptionBtn();
};
