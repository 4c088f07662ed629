/*
 * Runs the title screen: it lets the player choose a server and sign in, and draws a random
 * character, background and weather. The guest and game service paths meet in LogIn, which stores
 * the identity in UserData and starts the login request. The address takes two steps: ChooseServer
 * puts it in Server1, and a login button copies Server1 or Server1_temp to url, where requests are
 * posted. The chosen server is saved on closing and restored on the next opening.
 */
#include "game/net/LoginWindow.h"

#include "game/net/CharModelBuilder.h"
#include "game/net/OtherDeviceLoginWindow.h"
#include "game/net/PHPServerLayer.h"
#include "game/net/UserData.h"
#include "game/shell/FileIO.h"
#include "game/shell/Game.h"
#include "game/shell/LobbyManager.h"
#include "game/shell/SFXManager.h"
#include "game/stage/map/BattleMapManager.h"
#include "game/stage/map/CameraFollowChar.h"
#include "platform/Device.h"
#include "platform/GameServices.h"
#include "platform/ServerAddress.h"

COMPONENT(LoginWindow, Window,
          FIELDS(m_ServerBtnRootObj, m_LoginBtnRootObj, m_CriticalServerBtnObj, m_LoginEffectObj, m_CharTrans,
                 m_ModelingRoot, m_WeatherObj, m_CurVersionLabel, m_LoginBtnLabel, m_ServerNameLabel,
                 m_ServerNameEngLabel),
          HANDLERS(ClickServer0, ClickServer1, ClickSelectServer, ClickGuestLogin, ClickCriticalServer,
                   ClickGoogleLogin, ClickOtherDevice, ClickRandom));

namespace
{
struct ServerChoice
{
    const char *korean, *english, *name;
};
constexpr ServerChoice Servers[] = {{"한국 서버", "Korean Server", "Varnex"},
                                    {"글로벌 서버", "Global Server", "Varnex_Global"}};

// The rows that the title screen draws from, as [first, end).
struct RowRange
{
    int first, end;

    int Draw() const { return Random.Range(first, end); }
};
// The ends are exclusive: Jobs gives 0 to 7, and Dresses gives 1 to 20.
constexpr RowRange Jobs{0, 8}, Dresses{1, 21}, LeftWeapons{31, 72}, RightWeapons{81, 122}, FloatingSwords{1, 16},
    Backgrounds{0, 24};
constexpr int DressPercent = 90, WeatherPercent = 20;
// The camera looks up, so that the logo stands against the sky.
constexpr float TitleCameraHeight = 600;
}

void LoginWindow::OpenWindow()
{
    m_LoginBtnLabel->SetText("Guest Login");
    m_CurVersionLabel->SetText(Format("Client Ver.{0}", AppInfo::Version()));
    Main::m_SFXManager->PlayBGMSound("Lobby");
    m_RandomLobbyChar = !FileIO::readStringFromFile("randomlobbychar").value_or("").empty();
    ClickRandom();
    ClickSelectServer();
    m_CriticalServerBtnObj->SetActive(!Main::m_PHPServerLayer->Server1_temp.empty());
    m_LoginEffectObj->SetActive(true);
    m_CharTrans->scale = {1, 1, 1};
    Main::m_CameraFollowChar->fOffsetY = TitleCameraHeight;
    Show();
    // Comes after ClickSelectServer, which shows the server buttons, so that a remembered server
    // can hide them again. In the other order the player would have to choose at each opening.
    LoadServerStateFile();
}

void LoginWindow::CloseWindow()
{
    // Closing a window that was never opened would otherwise overwrite the remembered server with
    // the initial -1.
    if (!m_isVisible)
        return;
    m_CharTrans->scale = {1, 1, 1};
    m_LoginEffectObj->SetActive(false);
    Main::m_BattleMapManager->UpdateCamMode();
    Hide();
    SaveServerState();
}

void LoginWindow::LoadServerStateFile()
{
    // A missing file or a text that is no number gives -1, which leaves the server buttons up.
    // ChooseServer indexes Servers without a check, so just 0 and 1 go on to it.
    m_SeverState = Parse<int>(FileIO::readStringFromFile("ServerState").value_or("")).value_or(-1);
    if (m_SeverState == 0 || m_SeverState == 1)
        ChooseServer(m_SeverState);
}

void LoginWindow::SaveServerState() const
{
    FileIO::writeStringToFile(GetServerStateString(), "ServerState");
}

void LoginWindow::SaveIntroShowState()
{
    // This is the flag that OpenWindow reads into m_RandomLobbyChar. IntroWindow keeps its own
    // flag in another file.
    FileIO::writeStringToFile("1", "randomlobbychar");
}

void LoginWindow::ClickServer0()
{
    ChooseServer(0);
}

void LoginWindow::ClickServer1()
{
    ChooseServer(1);
}

void LoginWindow::ChooseServer(int server)
{
    m_ServerBtnRootObj->SetActive(false);
    ShowLoginBtn();
    m_SeverState = server;
    m_ServerNameLabel->SetText(Servers[server].korean);
    m_ServerNameEngLabel->SetText(Servers[server].english);
    // Both choices take the same address; they differ in the labels, ServerName and m_SeverState.
    Main::m_PHPServerLayer->Server1 = ServerAddress::Current().url;
    Main::m_PHPServerLayer->ServerName = Servers[server].name;
}

void LoginWindow::ClickSelectServer()
{
    m_ServerBtnRootObj->SetActive(true);
    m_LoginBtnRootObj->SetActive(false);
}

void LoginWindow::ShowLoginBtn()
{
    m_LoginBtnRootObj->SetActive(true);
}

void LoginWindow::ClickGuestLogin()
{
    Main::m_PHPServerLayer->url = Main::m_PHPServerLayer->Server1;
    ClickGuestLoginEx("");
}

void LoginWindow::ClickCriticalServer()
{
    Main::m_PHPServerLayer->url = Main::m_PHPServerLayer->Server1_temp;
    ClickGuestLoginEx("");
}

void LoginWindow::ClickGuestLoginEx(std::string id)
{
    if (id.empty())
        id = Device::UniqueId();
    SaveIntroShowState();
    // A guest with the id a1b2c3d4 is named NoNamea1b2.
    LogIn(id, "NoName" + id.substr(0, 4));
}

void LoginWindow::ClickGoogleLogin()
{
    Main::m_PHPServerLayer->url = Main::m_PHPServerLayer->Server1;
    Toast("구글 로그인 중입니다....");
    GameServices::Get().Activate();
    Tween::Call(GetNode(), 1, [this] { SignInWithGameServices(); });
}

void LoginWindow::SignInWithGameServices()
{
    GameServices& services = GameServices::Get();
    // Another button may have completed a login since this call was scheduled, and going on would
    // replace its identity.
    if (LoggedIn())
        return;
    if (services.IsSignedIn())
        return ShowNotice("Google game service init failed...");
    services.SignIn([this, &services](bool success) {
        if (!success)
            return ShowNotice("구글 로그인에 실패하였습니다. 재시도 부탁드립니다.");
        // Set before LogIn, because the login request carries it.
        Main::m_UserData->m_GoogleLogin = 1;
        LogIn(services.PlayerId(), services.DisplayName());
    });
}

void LoginWindow::LogIn(std::string signInId, std::string displayName)
{
    UserData& user = *Main::m_UserData;
    user.m_GoogleID = std::move(signInId);
    // Copied here and moved in the next line. Swapped, this field would be filled from a
    // moved-from string.
    user.m_GoogleUserNickName = displayName;
    user.SetNickName(std::move(displayName));
    Start(Main::m_PHPServerLayer->REQ_Login());
}

void LoginWindow::ClickOtherDevice()
{
    Main::m_OtherDeviceLoginWindow->OpenWindow();
}

void LoginWindow::ClickStartBtn()
{
    Main::m_LobbyManager->SetState(GAMEROOMSTATE::LOBBY);
}

void LoginWindow::ClickRandom()
{
    UpdateChar();
    Main::m_BattleMapManager->ChangeBG(Backgrounds.Draw());
    ShowWeather();
}

void LoginWindow::UpdateChar()
{
    Appearance look;
    look.job = Jobs.Draw();
    // The draw is 0 to 99, so 90 of 100 values pick a dress; the others keep the default of
    // Appearance.
    if (Random.Range(0, 100) < DressPercent)
        look.dress = Dresses.Draw();
    look.leftWeapon = LeftWeapons.Draw();
    look.rightWeapon = RightWeapons.Draw();
    for (int& sword : look.floatingSwords)
        sword = FloatingSwords.Draw();
    CharModelBuilder::Build(*m_ModelingRoot, look, {.mode = CharModelBuilder::Mode::Battle});
}

void LoginWindow::ShowWeather()
{
    // Clearing the previous draw first keeps at most one weather effect on. The list needs at
    // least one entry, or at() below throws.
    for (const Ref<Node>& weather : m_WeatherObj)
        weather->SetActive(false);
    if (Random.Range(0, 100) < WeatherPercent)
        m_WeatherObj.at(size_t(Random.Range(0, int(m_WeatherObj.size()))))->SetActive(true);
}
