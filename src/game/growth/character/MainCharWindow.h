#pragma once

#include "game/shell/TabHostWindow.h"

class MainCharStatInfoPanel;
class SimpleEnchantWindow;
class StageDeckWindow;

// The player's figure with name, job, level and the weapon and rune presets.
class MainCharLeftCharInfoPanel : public Window
{
public:
    void OpenWindow() override;
    void UpdateWindow();
    void UpdateExpGauge();
    void UpdateMyChar();
    void UpdateWeaponList();
    void UpdateDeckList();

    Ref<Label> m_JobNameLabel, m_NickNameLabel, m_LevelLabel, m_ExpLabel;
    Ref<Node> m_CharModelingRoot;
    Ref<Gauge> m_ExpGauge;
    Ref<StageDeckWindow> m_WeaponStageDeckWindow, m_RuneStageDeckWindow;
};

// The window of the player's own character: enhancement, job, costumes, floating swords and titles.
class MainCharWindow : public TabHostWindow
{
public:
    enum Tab : int
    {
        GoldTab,
        LevelTab,
        JobTab,
        CostumeTab,
        FloatSwordTab,
        TitleTab
    };

    Ref<MainCharLeftCharInfoPanel> m_MainCharLeftCharInfoPanel;
    Ref<MainCharStatInfoPanel> m_MainCharStatInfoPanel;
    Ref<SimpleEnchantWindow> m_SimpleEnchantWindow;

protected:
    std::string TabRefusal(int tab) const override;
    void OpenTab(int tab) override;
};
