#pragma once

#include "engine/Engine.h"
#include "game/shell/Countdown.h"

class GoldTextManager;

// An item's icon with a text, which opens the item's description when it is tapped.
class ItemWidget : public Component
{
public:
    void ClickBtn();

    Ref<Label> m_Label;
    Ref<Sprite> m_IconSprite;
    int m_InvenIndex = -1;
    BigInt m_LastInvenValue = -1;

protected:
    // True, with the icon set and the count remembered, when the owned count is not the one drawn last.
    bool TakeChangedCount();
};

// An amount of one item: a given one, or the owned count.
class InvenItem : public ItemWidget
{
public:
    void SetValue(int invIndex, double value);
    void UpdateWindow();

    bool m_AutoGetInvenValue = false;
    // With one, each change of the owned count floats up from the widget.
    Ref<GoldTextManager> m_GoldTextManager;
    Countdown fUpdateTime{.period = 0.5f};

    void OnUpdate() override;
};

// The owned count of an item over what is needed.
class InvenItemGauge : public ItemWidget
{
public:
    void SetValue(int invIndex, double needValue);
    void UpdateWindow();
    // Says what is short when the gauge is not full.
    bool EnoughValueCheck() const;

    Ref<Gauge> m_Gauge;
    double m_NeedValue = 0;
    Ref<Node> m_CheckObj;
    bool m_ShowCheckMark = false;
};
