#pragma once

#include "game/heroes/collection/CollectionItem.h"
#include "game/shell/Window.h"

class DeckListSlot;
class YongSaListSlot;

// The page of one collection: the cells of the shown preset beside the list of every item.
class CollectionWindow : public Window
{
public:
    explicit CollectionWindow(CollectionKind kind) : m_kind(kind) {}

    void OpenWindow() override;
    // Shows a preset, which need not be the one in use.
    void ClickTab(int preset);
    void InsertEmptyDeckSlot(int row);
    void OutDeckSlot(int slot);
    void UpdateDeckList();
    void UpdateYongSaList();

    CollectionKind Kind() const { return m_kind; }
    // Null for a row that is not listed.
    YongSaListSlot* CardOf(int row) const;

    Ref<SlotPool> m_DeckGrid, m_Grid;
    int m_CurDeckIndex = 0;

private:
    void FirstList();

    CollectionKind m_kind;
    std::vector<Ref<YongSaListSlot>> m_SlotList;
};

// The stat heroes, who are bought with rubies and roll options.
class YongSaWindow : public CollectionWindow
{
public:
    YongSaWindow() : CollectionWindow(CollectionKind::StatHero) {}
};

// The skill heroes, who are bought with their cards and evolve.
class SkillYongSaWindow : public CollectionWindow
{
public:
    SkillYongSaWindow() : CollectionWindow(CollectionKind::SkillHero) {}
};

// The super-skill heroes, who also wear equipment. Opening it again redraws it.
class SuperSkillYongSaWindow : public CollectionWindow
{
public:
    SuperSkillYongSaWindow() : CollectionWindow(CollectionKind::SuperSkillHero) {}
};

// The floating swords, five to a preset.
class FloatSwordWindow : public CollectionWindow
{
public:
    FloatSwordWindow() : CollectionWindow(CollectionKind::FloatSword) {}
};
