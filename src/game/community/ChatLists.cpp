/*
 * Keeps the player's list of blocked users and lets the player pick the face shown beside chat
 * lines. The block list lives in its window's vector; it passes to and from the saved user data as
 * text through two functions set in OnAwake, and each list entry works on its own copy of a user.
 * The chosen face is a single selected value, which a tap writes and each face entry compares with
 * its own index. The face entries are built at the first opening and afterwards just have their
 * check marks redrawn.
 */
#include "game/community/ChatLists.h"

#include "engine/core/Strings.h"
#include "game/community/Chat.h"
#include "game/community/PairList.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "platform/Wire.h"

COMPONENT(ChatBanListSlot, Component, FIELDS(m_UserName), HANDLERS(ClickUnBan));
COMPONENT(ChatBanListWindow, Window, FIELDS(m_Grid, m_UIScrollView, m_BanUserCntLabel, m_EmptyObj));
COMPONENT(ChatCharListSlot, Component, FIELDS(m_FaceSprite, m_CheckMarkObj, m_LockObj), HANDLERS(ClickBtn));
COMPONENT(ChatCharListWindow, Window, FIELDS(m_Grid, m_UIScrollView), HANDLERS(ClickBanUserListBtn));

namespace
{
constexpr Color LockedTint{0.5019608f, 0.5019608f, 0.5019608f, 1};

// The selected-value row that says whether the hero of a face is owned, or none for a free face.
std::optional<int> OwnedRow(const ChatCharTable& face)
{
    const GameTableManager& tables = Tables();
    switch (face.m_Type)
    {
    // A hero index missing from its table gives -1 and not an empty result. An empty result means
    // a free face, so the caller would otherwise leave such a face open.
    case 1: return tables.m_YST.Has(face.m_SubIndex) ? std::optional(tables.m_YST[face.m_SubIndex].m_BuySelIndex) : -1;
    case 2:
        return tables.m_SYST.Has(face.m_SubIndex) ? std::optional(tables.m_SYST[face.m_SubIndex].m_BuySelIndex) : -1;
    case 3:
        return tables.m_SSYST.Has(face.m_SubIndex) ? std::optional(tables.m_SSYST[face.m_SubIndex].m_BuySelIndex) : -1;
    default: return std::nullopt;
    }
}
}

void ChatBanListSlot::ClickUnBan()
{
    Main::m_ChatBanListWindow->RemoveBanUser(m_pBanUserInfo.m_UserID);
}

void ChatBanListWindow::OnAwake()
{
    // Both closures capture this window, so it must exist for as long as the saved list may call
    // them.
    SavedList& saved = Main::m_UserData->m_ChatBanList;
    saved.load = [this](const std::string& text) { LoadChatBanUserState(text); };
    saved.write = [this] { return CreateChatBanUserState(); };
}

void ChatBanListWindow::AddBanUser(const std::string& userId, const std::string& nickName)
{
    if (m_ChatBanUserList.size() >= MaxUsers)
        return Toast("더이상 추가할수 없습니다.");
    // The list's own delimiters cannot be stored; the server keeps them out of ids and names.
    if (userId.find_first_of(",|") != std::string::npos || nickName.find_first_of(",|") != std::string::npos)
        return;
    m_ChatBanUserList.push_back({userId, nickName});
    Toast("{0} 유저를 차단하였습니다.", nickName);
    if (Main::m_MainChatWindow)
        Main::m_MainChatWindow->m_NormalChatting_Window->UpdateWindow();
}

void ChatBanListWindow::RemoveBanUser(const std::string& userId)
{
    const auto entry = std::ranges::find(m_ChatBanUserList, userId, &ChatBanUserInfo::m_UserID);
    if (entry == m_ChatBanUserList.end())
        return;
    // Copied before the erase, which invalidates the iterator, because the toast still needs the
    // name.
    const std::string nickName = entry->m_NickName;
    m_ChatBanUserList.erase(entry);
    Toast("{0} 유저 차단이 해제되었습니다.", nickName);
    // userId may refer to the id inside a slot's own copy, as when ClickUnBan calls, and
    // UpdateList overwrites those copies. Don't read userId after this call.
    UpdateList();
}

bool ChatBanListWindow::isBanUser(const std::string& userId) const
{
    return std::ranges::count(m_ChatBanUserList, userId, &ChatBanUserInfo::m_UserID) > 0;
}

// Writes the text that LoadChatBanUserState reads back. Users 7 "Ann" and 9 "Bob" give
// "7,Ann|9,Bob", which is why AddBanUser refuses both delimiters.
std::string ChatBanListWindow::CreateChatBanUserState() const
{
    std::vector<std::string> entries;
    for (const ChatBanUserInfo& user : m_ChatBanUserList)
        entries.push_back(user.m_UserID + "," + user.m_NickName);
    return Join(entries, '|');
}

void ChatBanListWindow::LoadChatBanUserState(const std::string& text)
{
    for (const auto& [id, nickName] : ReadPairList(text))
        if (!id.empty())
            m_ChatBanUserList.push_back({std::string(id), std::string(nickName)});
}

void ChatBanListWindow::OpenWindow()
{
    Show();
    UpdateList();
}

void ChatBanListWindow::UpdateList()
{
    size_t entry = 0;
    for (ChatBanListSlot* slot : m_Grid->Show<ChatBanListSlot>(m_ChatBanUserList.size()))
    {
        slot->m_pBanUserInfo = m_ChatBanUserList[entry++];
        slot->m_UserName->SetLiteral(slot->m_pBanUserInfo.m_NickName);
    }
    m_UIScrollView->ScrollToTop();
    m_BanUserCntLabel->SetText(Format("{0} / {1}", m_ChatBanUserList.size(), MaxUsers));
    m_EmptyObj->SetActive(m_ChatBanUserList.empty());
}

void ChatCharListSlot::SetData(const ChatCharTable& face)
{
    m_pCCT = &face;
    m_FaceSprite->SetSprite(face.m_IconFileName);
    const std::optional<int> owned = OwnedRow(face);
    // A free face has no row and stays open. Otherwise the row must exist and hold more than 0:
    // with value 0 the face is locked, with value 1 it is open.
    m_isLock = owned && (!Tables().m_SEL.Has(*owned) || SelValue(*owned) <= 0);
    m_LockObj->SetActive(m_isLock);
    m_FaceSprite->tint = m_isLock ? LockedTint : Color{};
    UpdateWindow();
}

void ChatCharListSlot::UpdateWindow()
{
    // Before SetData has run there is no face, and the check mark stays hidden.
    m_CheckMarkObj->SetActive(m_pCCT && m_pCCT->m_Index == SelValue(Sel::ChatFace));
}

void ChatCharListSlot::ClickBtn()
{
    if (m_isLock || !m_pCCT)
        return;
    SelValue(Sel::ChatFace) = m_pCCT->m_Index;
    // The whole list is refreshed, not just this slot, so that the previously chosen face loses
    // its check mark.
    Main::m_ChatCharListWindow->UpdateList();
}

void ChatCharListWindow::OpenWindow()
{
    if (m_isVisible)
        return;
    if (m_OpenOnce)
    {
        m_OpenOnce = false;
        FirstList();
    }
    else
        UpdateList();
    Show();
}

void ChatCharListWindow::FirstList()
{
    std::vector<const ChatCharTable*> used;
    for (const ChatCharTable& face : Tables().m_CCT)
        if (face.m_Use != 0)
            used.push_back(&face);
    m_slots.clear();
    size_t next = 0;
    for (ChatCharListSlot* slot : m_Grid->Show<ChatCharListSlot>(used.size()))
    {
        slot->GetNode().name = std::to_string(used[next]->m_Index);
        // The name above must use the index before this line moves it on, or the names would be
        // one face ahead.
        slot->SetData(*used[next++]);
        m_slots.push_back(slot);
    }
    m_UIScrollView->ScrollToTop();
}

void ChatCharListWindow::UpdateList()
{
    for (ChatCharListSlot* slot : m_slots)
        slot->UpdateWindow();
}

void ChatCharListWindow::ClickBanUserListBtn()
{
    Hide();
    Main::m_ChatBanListWindow->OpenWindow();
}
