#pragma once

#include "game/shell/Window.h"
#include "game/tables/Rows.h"

class BtnNeedItem;
class Figure;
class InvenItem;
class InvenListSlot;
class XGetRewardNoticeMark;
struct DungeonTable;

// The card of one dungeon, which opens its entry window.
class DunGeonListSlot : public Component
{
public:
    DungeonTable* m_pDGT = nullptr;
    Ref<Label> m_NameLabel, m_MsgLabel;
    Ref<InvenItem> m_InvenItem;
    std::vector<Ref<InvenListSlot>> m_DropItemSlot;
    Ref<XGetRewardNoticeMark> m_CollectionMark;
    Ref<Sprite> m_IconSprite;
    Ref<Figure> m_Monster;

    void SetData(DungeonTable& dungeon);
    void ClickBtn();
};

// Shows the cards of a run of DGT rows.
class DungeonCardWindow : public Window
{
public:
    Ref<SlotPool> m_DunGeonListSlot;

    void OpenWindow() override;

protected:
    explicit DungeonCardWindow(int firstRow, int count = 1) : m_firstRow(firstRow), m_count(count) {}
    void RedrawTexts() override { OpenWindow(); }

private:
    const int m_firstRow, m_count;
};

template <int FirstRow, int Count = 1>
class DungeonCardsOf : public DungeonCardWindow
{
public:
    DungeonCardsOf() : DungeonCardWindow(FirstRow, Count) {}
};

using DPSDungeonWindow = DungeonCardsOf<Dgt::Dps>;
using InfinityDungeonWindow = DungeonCardsOf<Dgt::Infinity>;
using PvPDungeonWindow = DungeonCardsOf<Dgt::PvP>;
using RandomPvPDungeonWindow = DungeonCardsOf<Dgt::RandomPvP>;

// The list of the resource dungeons.
class DunGeonWindow : public DungeonCardsOf<Dgt::FirstDungeon, Dgt::ResourceDungeonCount>
{
};

// The step dungeon's card, with a start button that passes the entry window by.
class StepDungeonWindow : public DungeonCardsOf<Dgt::Step>
{
public:
    Ref<BtnNeedItem> m_BtnNeedItem;

    void OpenWindow() override;
    void ClickBtn();
};
