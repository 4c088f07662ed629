#pragma once

#include "game/shell/Window.h"

#include <array>

enum class OptionTypeIndex
{
    BGM,
    SoundFx,
    ShowEnemyHP
};

// The settings window, which also keeps the three device options for the whole run.
class OptionWindow : public Window
{
public:
    // The window's own component, which holds the device options whether or not what is below it is built yet.
    static OptionWindow& Options();

    void LoadOptionStateFile();
    bool GetOptionOnOffState(OptionTypeIndex option) const { return m_OptionState.at(size_t(option)) == 1; }
    std::string GetOptionStateString() const;
    void SaveOptionState();

    void OpenWindow() override;
    void HideWindow() { Hide(); }

    void ClickBgm();
    void ClickSound();
    void ClickShowHP();
    void ClickSelectLanguageBtn();
    void ClickEmailBtn();
    void ClickMailBox();
    void ClickRecom();
    void ClickChangeNickNameBtn();
    void ClickReset();
    void ClickAdsBtn();
    void ClickLogout();
    void ClickUpdateBtn();
    void ClickCafeBtn();
    void ClickShowIntro() { CloseWindow(); }
    void ClickStageRankingBtn() {}
    void ClickLevelRewardBtn() {}

    std::array<int, 3> m_OptionState{1, 1, 1};
    Ref<Toggle> m_SoundToggle, m_BGMToggle, m_EnemyHPPanelToggle;
    Ref<Label> m_IDLabel, m_CodeLabel, m_CurVersionLabel, m_StoreVersionLabel;
    Ref<Node> m_GoogleLogoutBtnObj, m_StoreBtnObj, m_CafeBtnObj, m_MailBtnObj, m_CouponBtnObj;
    // The store page and the community page. The button of an empty one is hidden.
    std::string m_StoreLink, m_CommunityLink;

protected:
    // The language is switched from here, so what the code wrote follows at once.
    void RedrawTexts() override { UpdateLabels(); }

private:
    void UpdateLabels();
    void StoreToggle(OptionTypeIndex option, const Toggle& toggle);
};
