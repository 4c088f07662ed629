#pragma once

#include "engine/Engine.h"

#include <cmath>

class MonsterCharManager;

// One of the player's bars, with a trail that follows a loss and a pop-up for each change.
class PlayerBar : public Component
{
public:
    Ref<Gauge> m_Bar, m_BarLerp;
    Ref<Label> m_Label, m_AddLabel, m_MinLabel;
    Ref<Node> m_AddPanel, m_MinPanel;
    float m_fLerpValue = 0;
    double m_Last = 0;

    void Reset();

    void OnUpdate() override;

protected:
    void UpdateBar();

private:
    virtual double Current() const = 0;
    virtual double Maximum() const = 0;
    virtual void UpdateLabels() = 0;
    void Pop(Label& label, Node& panel, std::string text);
};

// The player's health, with the attack figure.
class MyHPBar : public PlayerBar
{
public:
    Ref<Label> m_ATKLabel;

    void UpdateHPBar() { UpdateBar(); }

private:
    double Current() const override;
    double Maximum() const override;
    void UpdateLabels() override;
};

// The player's mana.
class MyMPBar : public PlayerBar
{
public:
    void UpdateMPBar() { UpdateBar(); }

private:
    double Current() const override;
    double Maximum() const override;
    void UpdateLabels() override;
};

// The health of the monster that the player is fighting.
class MonsterHPBar : public Component
{
public:
    Ref<MonsterCharManager> m_Target;
    Ref<Label> m_MonsterNameLabel, m_LeftHPLabel;
    Ref<Gauge> m_FrontHPBar, m_FrontHPBarLerp;
    Ref<Sprite> m_ElementSprite;
    float m_fLerpHPValue = 0, m_fUpdateHpBarTime = 0.25f;

    void Init(MonsterCharManager* target);
    void Reset();

    void OnUpdate() override;

private:
    void Refresh();

    // The health that the label shows.
    double m_shownHP = NAN;
};
