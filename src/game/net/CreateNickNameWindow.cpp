/*
 * Lets the player pay rubies for a new nickname. Opening sets the price from the number of earlier
 * changes, a tap checks the funds and sends the name, and payment follows only after the server
 * accepts it.
 */
#include "game/net/CreateNickNameWindow.h"

#include "game/net/PHPServerLayer.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/shell/widgets/BtnNeedItem.h"

COMPONENT(CreateNickNameWindow, Window, FIELDS(m_MessageInputLabel, m_BtnNeedItem), HANDLERS(ClickSendMessage));
REPLY("changenickname", CreateNickNameWindow, RES_changenickname);

void CreateNickNameWindow::OpenWindow()
{
    m_BtnNeedItem->SetData(Inv::Ruby, Price(SelValue(Sel::NicknameChanges)));
    Show();
}

void CreateNickNameWindow::ClickSendMessage()
{
    // This only checks that the price can be met; nothing is taken yet.
    if (m_BtnNeedItem->EnoughValueCheck() && !m_MessageInputLabel->Text().empty())
        Start(REQ_changenickname());
}

Task CreateNickNameWindow::REQ_changenickname()
{
    return Main::m_PHPServerLayer->Send("changenickname", [this]() -> std::optional<Fields> {
        // A second tap that waited behind the first one's success must not pay again.
        if (m_MessageInputLabel->Text() == Main::m_UserData->m_NickName && !m_isVisible)
            return std::nullopt;
        return Fields{{"NickName", m_MessageInputLabel->Text()}};
    });
}

std::string CreateNickNameWindow::RES_changenickname(const std::string& result, const std::string& payload)
{
    if (result == "2")
        ShowNotice(TrEach("존재하는 닉네임 입니다."));
    if (result == "3")
        ShowNotice(TrEach("이름 변경은 한번만 가능합니다. 이벤트나 초기화를 기다려 주세요."));
    if (!PHPServerLayer::Succeeded(result))
        return result;
    for (const Record& record : Records(payload, "tt"))
    {
        // The name is taken from the reply, not from the input field, which the player may have
        // edited meanwhile.
        Main::m_UserData->SetNickName(record.Text(1));
        SelValue(Sel::NicknameChanges) = SaturatingAdd(SelValue(Sel::NicknameChanges), 1);
        m_BtnNeedItem->Pay();
        // The stored name and the hidden window together are what stop a waiting second request.
        Hide();
    }
    // Saving comes after the loop, so the name, the change count and the payment are stored
    // together.
    Main::m_UserData->SaveUserData();
    return result;
}
