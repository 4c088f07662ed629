#pragma once

#include "engine/Engine.h"
#include "game/stage/decks/Decks.h"

class DummyChar;
class SkillSlot;
class WeaponListSlot;

// One icon of a deck picker, on its grade's frame.
class StageLeftDeckSlot : public Component
{
public:
    Ref<Sprite> m_IconSprite, m_BGSprite;
    // On the HUD, the companion that plays this slot.
    Ref<DummyChar> m_DummyChar;

    void Show(std::string_view icon, int grade);
    void ShowEmpty();
    // Starts the companion's damage counter afresh under this face; the empty name hides the counter.
    void SetFace(std::string_view faceFileName);
};

// Shows and switches the preset of one kind of deck. Each kind is a class below.
class StageDeckWindow : public Component
{
public:
    const DeckKind m_Kind;
    Ref<Node> m_MainPanel;
    std::vector<Ref<Toggle>> m_DeckToggleBtn;
    std::vector<Ref<StageLeftDeckSlot>> m_DeckSlot;
    // The weapon picker has these cards instead.
    std::vector<Ref<WeaponListSlot>> m_WeaponSlot;
    // On the HUD, the proc of each slot.
    std::vector<Ref<SkillSlot>> m_SkillSlot;
    // The SEL row that the toggles write, and the one that keeps the choice for the stage it was opened for.
    int m_DeckSelIndex, m_SaveDeckIndex;
    bool m_isVisible = false;

    void OpenWindow(int saveDeckIndex);
    // Opens it on the dungeon's own choice.
    void OpenWindow(const DungeonTable& dungeon) { OpenWindow(Decks::PresetRowOf(dungeon, m_Kind)); }
    void CloseWindow();
    void ClickDeck(int preset);
    void UpdateDeckList();

protected:
    explicit StageDeckWindow(DeckKind kind);

private:
    void ShowSlot(size_t index, int row);
    template <class Proc, class Hero>
    void ShowHero(size_t index, const Hero* hero);
    template <class Proc, class Row>
    void BindProc(size_t index, const Row* row);
    void ShowWeapons(int preset);
    void ShowAccessories(int preset);
};

template <DeckKind Kind>
class StageDeckWindowOf : public StageDeckWindow
{
public:
    StageDeckWindowOf() : StageDeckWindow(Kind) {}
};

using WeaponStageDeckWindow = StageDeckWindowOf<DeckKind::Weapon>;
using RuneStageDeckWindow = StageDeckWindowOf<DeckKind::Rune>;
using FloatSwordStageDeckWindow = StageDeckWindowOf<DeckKind::FloatSword>;
using SkillYongSaStageDeckWindow = StageDeckWindowOf<DeckKind::SkillHero>;
using NecklaseStageDeckWindow = StageDeckWindowOf<DeckKind::Accessory>;
using YongSaStageDeckWindow = StageDeckWindowOf<DeckKind::StatHero>;
using SuperSkillYongSaStageDeckWindow = StageDeckWindowOf<DeckKind::SuperSkillHero>;
