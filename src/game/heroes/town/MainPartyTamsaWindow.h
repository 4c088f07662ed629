#pragma once

#include "game/heroes/town/MainTownWindow.h"

struct PartyTamsaTable;

// An exploration site: locked below its class rank, else its party's last member with the site's level and name.
class PartyTamsaIcon : public Component
{
public:
    void SetData(const PartyTamsaTable& site);
    void ClickBtn();

    const PartyTamsaTable* m_pPTAMSA = nullptr;
    Ref<Sprite> m_IconSprite;
    Ref<Label> m_LevelLabel;
    Ref<Node> m_LockObj;
};

// A plot on the exploration screen, which shows nothing until it is given a building.
class PartyIcon : public TownIcon
{
};

// The same for a member of a party.
class PartyMemberIcon : public TownIcon
{
};

// The exploration sites, and a second way to collect the town's gold.
class MainPartyTamsaWindow : public Window
{
public:
    void OpenWindow() override;
    void RedrawTexts() override { OpenWindow(); }
    void ClickGetGoldBtn();

    std::vector<Ref<PartyTamsaIcon>> m_PartyTamsaIcon;
};
