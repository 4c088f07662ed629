#pragma once

#include "game/shell/Window.h"
#include "game/tables/Cells.h"

#include <deque>
#include <map>

enum class GameMessageType
{
    NorMessage,
    ExitGame,
    ExitApp,
    UpdateApp,
    BanChat,
    DeleteMember,
    DeleteFriend,
    LeaveClan,
    DamagedDeviceId
};

// One queued box.
struct YesNoWindowElement
{
    GameMessageType WindowType = GameMessageType::NorMessage;
    // In both languages, so that a box that is shown follows a change of language.
    LocalText exp;
    int m_TempIndex0 = -1;
};

// Shows one modal box at a time, from a queue. What Yes does is fixed by the box's kind.
class MessageBoxManager : public Window
{
public:
    using Request = std::function<Task(std::string subjectId)>;

    // The text is drawn without markup, since it is often the server's or holds another player's name.
    void Add_Message(GameMessageType type, LocalText text, int tempIndex0 = -1);
    void Add_Message(GameMessageType type, std::string text, int tempIndex0 = -1);
    void MsgAddExitGame();
    void ShowMessage(bool show);
    void ClickYes();
    void ClickNo();
    // The window that owns the request behind a question, such as BanChat, names it here when it starts.
    void SetRequest(GameMessageType type, Request request);

    std::deque<YesNoWindowElement> m_YesNoWindows;
    YesNoWindowElement m_CurWindowInfo;
    bool isShow = false;
    std::string m_BanChatUserID, m_OutMemberUserID, m_DeleteFriendUserID;
    Ref<Label> m_Exp;
    Ref<Button> m_YesBtn, m_NoBtn, m_OKBtn;

    void OnUpdate() override;

protected:
    void RedrawTexts() override;

private:
    std::map<GameMessageType, Request> m_requests;
};
