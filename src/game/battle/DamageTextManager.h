#pragma once

#include "game/battle/FloatingText.h"

// A number over a fighter.
class DamageText : public FloatingText
{
public:
    Ref<Node> m_CriImgObj;
    // The value that the label shows, or -1 for a text.
    double m_LastDamage = -1;
};

// The numbers that pop over one fighter when it is hurt or healed.
class DamageTextManager : public FloatingTextPool
{
public:
    // The numbers of the player's side have one flat colour, which tells them from the damage it deals.
    bool m_Ally = false;
    int m_PanelSortCnt = 10;

    void AddDamageText(double damage, bool isCritical);
    void AddDamageText(const std::string& text);
    void AddHPText(const std::string& text);
    void Disable() override;

private:
    enum class Kind
    {
        Hit,
        Critical,
        Heal
    };

    DamageText& Show(Kind kind);
    void ShowText(Kind kind, const std::string& text);
};
