#pragma once

#include "game/shell/Window.h"

// The title screen, on which the player chooses a server and signs in.
class LoginWindow : public Window
{
public:
    void OpenWindow() override;
    void CloseWindow() override;

    void ClickServer0();
    void ClickServer1();
    void ClickSelectServer();
    void ShowLoginBtn();

    void ClickGuestLogin();
    void ClickCriticalServer();
    void ClickGoogleLogin();
    void ClickOtherDevice();
    // Signs in as the guest with that sign-in id, or as this device's guest when it is empty.
    void ClickGuestLoginEx(std::string id);

    void ClickRandom();
    // Enters without a login, and so without ever saving: no button is bound to it.
    void ClickStartBtn();

    void LoadServerStateFile();
    void SaveServerState() const;
    std::string GetServerStateString() const { return std::to_string(m_SeverState); }
    static void SaveIntroShowState();

    Ref<Node> m_ServerBtnRootObj, m_LoginBtnRootObj, m_CriticalServerBtnObj;
    Ref<Node> m_LoginEffectObj, m_CharTrans, m_ModelingRoot;
    std::vector<Ref<Node>> m_WeatherObj;
    Ref<Label> m_CurVersionLabel, m_LoginBtnLabel, m_ServerNameLabel, m_ServerNameEngLabel;
    bool m_RandomLobbyChar = false;
    // -1 none, 0 Korean, 1 global.
    int m_SeverState = -1;

private:
    void ChooseServer(int server);
    void SignInWithGameServices();
    void LogIn(std::string signInId, std::string displayName);
    void UpdateChar();
    void ShowWeather();
};
