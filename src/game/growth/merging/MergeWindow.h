#pragma once

#include "game/growth/merging/MergeCollection.h"
#include "game/shell/Window.h"

class BtnNeedItem;

// A row of a merge collection as a card. A look leaves out the parts that it has no room for.
class MergeCard : public Component
{
public:
    void ShowRow(int row);
    virtual void UpdateWindow() = 0;
    void ClickBtn();

    Ref<Sprite> m_IconSprite, m_BgSprite;
    Ref<Label> m_NameLabel, m_LevelLabel, m_CurCardCntLabel;
    Ref<Gauge> m_CardGauge;
    Ref<Node> m_FullBarObj, m_UseMarkObj, m_LockObj, m_SelectFrameObj, m_MergeEffectObj;
    int m_Row = -1;
    // A card of a list, which shows its copies and greys while it is not owned.
    bool m_isInven = false;

    void OnEnable() override;

protected:
    void ShowCopies(const MergeCollection::Entry& entry);
    // The icon, the graded name, the level and, in a list, the copies and the lock.
    void ShowLevelled(const MergeCollection::Entry& entry, std::string_view icon, int grade, std::string_view name);
};

// The panel that shows the chosen card of a merge collection, with its level-up and its merge.
class MergePanel : public Component
{
public:
    void ShowRow(int row);
    virtual void UpdateWindow() = 0;
    virtual void ClickLevelUpBtn();
    virtual void ClickMergeBtn();
    void ShowLevelUpEffect();

    Ref<MergeCard> m_InfoSlot;
    Ref<BtnNeedItem> m_LevelUpNeedItem, m_MergeNeedItem, m_MergeNeedItem2;
    Ref<Node> m_MergeBtnObj, m_NotOwnedObj, m_LevelupEffectObj;
    int m_Row = -1;
    double fLastShowLevelUpEffectTime = -1;

    void OnEnable() override;

protected:
    class MergeWindow& Page() const;
    MergeCollection::Entry Shown() const;
    // Both are false when they were refused, which changes nothing.
    bool LevelUp();
    bool Merge();
};

// The page of a merge collection: a grid of cards beside the panel of the chosen one.
class MergeWindow : public Window
{
public:
    explicit MergeWindow(const MergeCollection& rules) : m_Rules(rules) {}

    // Redraws the cards, and the panel once a card has been chosen.
    virtual void UpdateList();
    void Select(int row);
    void FlashCard(int row);
    virtual void ClickMergeAllBtn();
    // A tap on the title does nothing.
    void ClickTitle() {}

    const MergeCollection& m_Rules;
    Ref<SlotPool> m_Grid;
    Ref<MergePanel> m_RightUI;
    Ref<Node> m_MergeAllEffectObj, m_MergeAllBadge;
    std::vector<MergeCard*> m_SlotList;

protected:
    // The rows of the page in table order, and whether one has a card now.
    virtual std::vector<int> Rows() const = 0;
    virtual bool Listed(int) const { return true; }
    static std::vector<int> RowsFrom(int first, int end);
    // Merges, redraws and celebrates. Returns the number of merges.
    BigInt MergeAll();
};
