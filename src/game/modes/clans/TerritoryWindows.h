#pragma once

#include "game/shell/Window.h"

class BtnNeedItem;
class Gauge;
class StageDeckWindow;
struct AzitTable;

namespace TerritoryRules
{
constexpr int Registration = 0, Battle = 1;

// Whether the clan's registration is for this war and this territory.
bool IsRegisteredFor(int warId, int territory);
// The share of the boss that is down, 0 while the maximum is 0.
double Conquered(double leftHP, double maxHP);
// The countdown to the battle, "점령전 진행중" while it runs; a past start gives negative numbers.
std::string CountdownText(double now, int start, int end);
}

// A territory on the map, with its owner and the balloon of the clan's registration.
class AzitIcon : public Component
{
public:
    Ref<Label> m_NameLabel, m_OwnerClanNameLabel, m_ClanStateLabel;
    Ref<Node> m_BallonTipRoot;
    AzitTable* m_pAZT = nullptr;

    void SetData(AzitTable& row);
    void SetDefault();
    void UpdateWindow();
    void ClickBtn();
};

// A territory's boss, its registered clans and the registration and attack buttons.
class AzitInfoWindow : public Window
{
public:
    Ref<Label> m_AzitStateLabel, m_AzitNameLabel, m_AzitHPPercent, m_AzitBossATKLabel, m_AzitBossHPLabel,
        m_OwnerClanNameLabel, m_PastOwnerClanNameLabel, m_RegClanCntLabel;
    Ref<Sprite> m_AzitImageSprite;
    Ref<Node> m_MyClanHPBarObj;
    Ref<Gauge> m_AzitPercentGauge;
    Ref<BtnNeedItem> m_RegBtnPriceLabel, m_AttackBtnPriceLabel;
    std::vector<Ref<StageDeckWindow>> m_DeckWindow;
    AzitTable* m_pCurAZT = nullptr;
    int m_RegisteredClans = 0;

    void OpenWindow(AzitTable& row);
    void ClearWindow();
    void UpdateWindow();
    void ClickUpdateConquerState();
    void ClickRegBtn();
    void ClickAttackBtn();

    std::string RES_getazitinfo(const std::string& result, const std::string& payload);
    std::string RES_regazitattack(const std::string& result, const std::string& payload);
    std::string RES_startazit(const std::string& result, const std::string& payload);

protected:
    void RedrawTexts() override { UpdateWindow(); }

private:
    void LoadSoon();
};

// Tab 5 of the clan screen: the seven territories, the war's period and the countdown to its battle.
class AzitMapWindow : public Window
{
public:
    std::vector<Ref<AzitIcon>> m_AzitMapIcons;
    Ref<Label> m_LeftBattleTimeLabel, m_StateLabel;
    BuiltRef<AzitInfoWindow> m_AzitInfoWindow;
    int m_AzitBattleState = 0, m_AzitBattleUniqueIndex = 0;
    int m_NextAzitBattleTime = 0, m_NextAzitBattleEndTime = 0;
    float m_UpdatTime = 1;
    bool m_FirstOpen = true;

    void OpenWindow() override;
    void UpdateWindow();
    void UpdateLeftBattleTimeLabel();
    std::string RES_getazittableinfo(const std::string& result, const std::string& payload);

    void OnUpdate() override;

protected:
    void RedrawTexts() override { UpdateWindow(); }
};

// The territory battle's result: the player's share of the boss and the clan's.
class AzitEndWindow : public Window
{
public:
    Ref<Label> m_MyConquerPercentageLabel, m_MyAttackCntLabel, m_ConquerPercentLabel;
    Ref<Gauge> m_ConquerProgressGauge;

    void OpenWindow() override;
    void UpdateWindow();
    void ClickClose();
    std::string RES_endazit(const std::string& result, const std::string& payload);
};
