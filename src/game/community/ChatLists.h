#pragma once

#include "game/shell/Window.h"

struct ChatCharTable;

// A user whose world-chat lines the player does not want to see.
struct ChatBanUserInfo
{
    std::string m_UserID, m_NickName;
};

// One entry of the block list.
class ChatBanListSlot : public Component
{
public:
    Ref<Label> m_UserName;
    // A copy, since the list may grow under it.
    ChatBanUserInfo m_pBanUserInfo;

    void ClickUnBan();
};

// Up to 20 blocked users, kept on the client and saved as "ChatBanList".
class ChatBanListWindow : public Window
{
public:
    static constexpr size_t MaxUsers = 20;

    std::vector<ChatBanUserInfo> m_ChatBanUserList;
    Ref<SlotPool> m_Grid;
    Ref<ScrollView> m_UIScrollView;
    Ref<Label> m_BanUserCntLabel;
    Ref<Node> m_EmptyObj;

    void AddBanUser(const std::string& userId, const std::string& nickName);
    void RemoveBanUser(const std::string& userId);
    bool isBanUser(const std::string& userId) const;
    std::string CreateChatBanUserState() const;
    void LoadChatBanUserState(const std::string& text);

    void OpenWindow() override;
    void UpdateList();

    void OnAwake() override;
};

// One face of the chat-face window.
class ChatCharListSlot : public Component
{
public:
    Ref<Sprite> m_FaceSprite;
    Ref<Node> m_CheckMarkObj, m_LockObj;
    bool m_isLock = false;
    const ChatCharTable* m_pCCT = nullptr;

    void SetData(const ChatCharTable& face);
    void UpdateWindow();
    void ClickBtn();
};

// Chooses the face beside the player's chat lines; a hero's face unlocks once that hero is owned.
class ChatCharListWindow : public Window
{
public:
    Ref<SlotPool> m_Grid;
    Ref<ScrollView> m_UIScrollView;
    bool m_OpenOnce = true;

    void OpenWindow() override;
    void FirstList();
    void UpdateList();
    void ClickBanUserListBtn();

private:
    // By CCT row; filled by the first list.
    std::vector<ChatCharListSlot*> m_slots;
};
