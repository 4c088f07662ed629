/*
 * Keeps three device options as numbers and runs the settings window over them. The options are
 * read from one comma-separated line, answered through GetOptionOnOffState, and written back to
 * the file as soon as a toggle is clicked. OpenWindow copies them into the toggles and hides the
 * buttons that have nothing to open. The remaining handlers mostly open another window or a link.
 */
#include "game/shell/OptionWindow.h"

#include "engine/core/Strings.h"
#include "game/net/UserData.h"
#include "game/shell/FileIO.h"
#include "game/shell/Game.h"
#include "game/shell/SFXManager.h"
#include "game/shop/adverts/AdmobRewardAds.h"
#include "platform/Device.h"
#include "platform/GameServices.h"
#include "platform/Links.h"

COMPONENT(OptionWindow, Window,
          FIELDS(m_SoundToggle, m_BGMToggle, m_EnemyHPPanelToggle, m_IDLabel, m_CodeLabel, m_CurVersionLabel,
                 m_StoreVersionLabel, m_GoogleLogoutBtnObj, m_StoreBtnObj, m_CafeBtnObj, m_MailBtnObj, m_CouponBtnObj,
                 m_StoreLink, m_CommunityLink),
          HANDLERS(ClickBgm, ClickSound, ClickShowHP, ClickSelectLanguageBtn, ClickEmailBtn, ClickMailBox, ClickRecom,
                   ClickChangeNickNameBtn, ClickReset, ClickAdsBtn, ClickLogout, ClickUpdateBtn, ClickCafeBtn,
                   ClickShowIntro, ClickStageRankingBtn, ClickLevelRewardBtn));

namespace
{
constexpr std::string_view OptionFile = "OptionState";

// An entry that yields no window is passed over, so a button for it does nothing.
void Open(const RefBase& entry)
{
    if (Window* window = Window::Of(entry))
        window->OpenWindow();
}
}

// Throws instead of returning null, so callers such as the sound code can use the result without a
// test.
OptionWindow& OptionWindow::Options()
{
    OptionWindow* options = Main::m_OptionWindow.Ref<OptionWindow>::Get();
    if (!options)
        throw std::runtime_error("the scene has no settings");
    return *options;
}

void OptionWindow::LoadOptionStateFile()
{
    // A file that cannot be read counts as an empty line, which leaves the options at their
    // present values.
    const std::string line = FileIO::readStringFromFile(OptionFile).value_or("");
    const auto pieces = Split(line, ',');
    // The pieces go into a copy, so a line is taken whole or not at all. "1,0,1" turns only the
    // sound effects off, while "1,0" fails at the third piece and changes nothing.
    auto state = m_OptionState;
    for (size_t i = 0; i < state.size(); ++i)
    {
        const auto value = i < pieces.size() ? Parse<int>(Trim(pieces[i])) : std::nullopt;
        if (!value)
            return;
        // Any whole number is accepted here, but GetOptionOnOffState treats only 1 as on, so a 2
        // reads as off.
        state[i] = *value;
    }
    m_OptionState = state;
}

std::string OptionWindow::GetOptionStateString() const
{
    // The order must stay that of OptionTypeIndex, because loading assigns the pieces by position.
    return Format("{0},{1},{2}", m_OptionState[0], m_OptionState[1], m_OptionState[2]);
}

void OptionWindow::SaveOptionState()
{
    FileIO::writeStringToFile(GetOptionStateString(), OptionFile);
}

void OptionWindow::OpenWindow()
{
    if (m_isVisible)
        return;
    // The toggles are set from the stored options each time the window opens, so they match what
    // was loaded or last clicked.
    m_BGMToggle->SetValue(GetOptionOnOffState(OptionTypeIndex::BGM));
    m_SoundToggle->SetValue(GetOptionOnOffState(OptionTypeIndex::SoundFx));
    m_EnemyHPPanelToggle->SetValue(GetOptionOnOffState(OptionTypeIndex::ShowEnemyHP));
    UpdateLabels();
    m_StoreBtnObj->SetActive(!m_StoreLink.empty());
    m_CafeBtnObj->SetActive(!m_CommunityLink.empty());
    m_MailBtnObj->SetActive(bool(Main::m_MailBoxWindow));
    m_CouponBtnObj->SetActive(bool(Main::m_RedeemCodeWindow));
    // The settings open and close at once, without the windows' effects.
    Show(false);
}

void OptionWindow::UpdateLabels()
{
    const UserData& user = *Main::m_UserData;
    // With a game services login the ID and code are blanked and the logout button appears;
    // otherwise it is the other way round.
    const bool gameServices = user.m_GoogleLogin == 1;
    m_IDLabel->SetText(gameServices ? "" : Tr("ID : {0}", user.m_RecomCode));
    m_CodeLabel->SetText(gameServices ? "" : Tr("Code : {0}", user.m_Code));
    m_GoogleLogoutBtnObj->SetActive(gameServices);
    m_CurVersionLabel->SetText(Tr("현재 버전 : {0}", AppInfo::Version()));
    m_StoreVersionLabel->SetLiteral(Tr("스토어 최신 버전 : {0}", user.m_ServerStoreVersionAndroid));
}

void OptionWindow::StoreToggle(OptionTypeIndex option, const Toggle& toggle)
{
    // The index is checked by at(), which throws for an option beyond the array.
    m_OptionState.at(size_t(option)) = toggle.Value() ? 1 : 0;
    SaveOptionState();
}

void OptionWindow::ClickBgm()
{
    StoreToggle(OptionTypeIndex::BGM, *m_BGMToggle);
    // Music that is already playing has to be stopped or started here, unlike effects, which ask
    // for their option at each play.
    Main::m_SFXManager->ActiveBGM(m_BGMToggle->Value());
}

void OptionWindow::ClickSound()
{
    StoreToggle(OptionTypeIndex::SoundFx, *m_SoundToggle);
}

void OptionWindow::ClickShowHP()
{
    StoreToggle(OptionTypeIndex::ShowEnemyHP, *m_EnemyHPPanelToggle);
}

void OptionWindow::ClickSelectLanguageBtn()
{
    Open(Main::m_LanguageSelectWindow);
}

void OptionWindow::ClickEmailBtn()
{
    Open(Main::m_SendMessageWindow);
}

void OptionWindow::ClickMailBox()
{
    Open(Main::m_MailBoxWindow);
}

void OptionWindow::ClickRecom()
{
    Open(Main::m_RedeemCodeWindow);
}

void OptionWindow::ClickChangeNickNameBtn()
{
    Open(Main::m_CreateNickNameWindow);
}

void OptionWindow::ClickReset()
{
    Open(Main::m_AccountResetWindow);
}

void OptionWindow::ClickAdsBtn()
{
    if (Main::m_AdmobRewardAds->isRewardAdsReady())
        Main::m_AdmobRewardAds->ShowRewardAds(AdsType::OptionRuby);
    else
        Toast("광고가 준비되지 않았습니다. 잠시후 다시 시도해 주세요.");
}

void OptionWindow::ClickLogout()
{
    if (!GameServices::Get().IsSignedIn())
        return;
    // Assigning an empty value drops the signed-in state; the notice then asks the player to
    // restart.
    GameServices::Get() = {};
    ShowNotice("GooglePlayService Logout. Please Restart");
}

void OptionWindow::ClickUpdateBtn()
{
    Links::Open(m_StoreLink);
}

void OptionWindow::ClickCafeBtn()
{
    Links::Open(m_CommunityLink);
}
