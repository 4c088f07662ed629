#pragma once

#include "game/shell/Window.h"
#include "game/tables/records/CharacterTables.h"

class Label;
class Sprite;
class SkillListSlot;
class SkillInfoSlot2;
class Toggle;

// Where an entry of the skill window stands: a deck cell, a line of the list, or neither.
enum class SkillListSlotType
{
    Default,
    SkillDeck,
    SkillList,
};

// A skill in the list or in a deck cell: icon, stars, name, level and drop-rate bonus.
class SkillListSlot : public Component
{
public:
    SkillListSlotType m_SkillListSlotType = SkillListSlotType::Default;
    Ref<Node> m_UseMarkObj, m_SelectedFrameObj, m_Lockobj, m_RedBoxObj;
    Ref<Sprite> m_CharFaceSprite, m_CharGradeSprite;
    Ref<Label> m_SkillNameLabel, m_LevelLabel, m_SkillIndexLabel;
    bool m_isUse = false;
    SkillTable* m_pSKT = nullptr;

    void SetData(SkillTable* skill);
    void UpdateWindow();
    void ClickBtn();
    void DoubleClickBtn() {}

    void OnLanguage() override;
};

// A skill's card: its description at each level, the current one lit.
class SkillInfoSlot : public Component
{
public:
    Ref<Sprite> m_SkillIconSprite;
    Ref<Label> m_SkillNameLabel, m_CurLevelLabel, m_CoolTimeLabel;
    std::vector<Ref<Label>> m_SkillDescriptionLabel;
    SkillTable* m_pSKT = nullptr;

    void SetData(SkillTable* skill);
};

// The card of a skill's level now, or after the next level-up.
class SkillInfoSlot2 : public Component
{
public:
    Ref<Sprite> m_SkillIconSprite;
    Ref<Label> m_SkillNameLabel, m_SkillDescriptionLabel, m_EnchantLevelLabel;
    SkillTable* m_pSKT = nullptr;

    void SetData_Before(SkillTable* skill);
    void SetData_After(SkillTable* skill);
};

// The active skills: every skill in use, its level, and seven decks of six cells for the HUD's buttons. Levels and
// decks last until the game closes.
class MySkillSettingWindow : public Window
{
public:
    Ref<Node> m_Grid;
    std::string m_SlotPrefab;
    std::vector<Ref<SkillListSlot>> m_SlotList, m_SkillList;
    std::vector<Ref<Toggle>> m_DeckSlotToggle;
    Ref<SkillInfoSlot2> m_SkillInfoSlot_Before, m_SkillInfoSlot_After;
    Ref<Label> m_SkinCntLabel;
    int m_SelectDeckIndex = 0;
    SkillTable* m_pCurSKT = nullptr;
    Ref<SkillListSlot> m_LastClickSkillListSlot;
    bool m_FirstOpenWindow = true, m_FirstUpdate = true;

    // The row's description for a level (the index is the level less one), every "{0}" filled with its value.
    static std::string GetSkillExplainText(const SkillTable& skill, int index);

    void OpenWindow() override;
    void CloseWindow() override;
    void UpdateWindow() { UpdateSkillList(); }
    void ClickSlot(int deck) { ClickSkillDeck(deck); }
    void ClickSkillSetting(int cell) { ClickSkillSettingBtn(cell); }
    void ClickSkillExtract(int cell) { ClickSkillExtractBtn(cell); }
    void ClickLevelUpBtn();
    void ClickDropPerUpBtn();
    void ClickSkillSlot(SkillListSlot& entry);
    void ClickInfoBtn();
    void ClickDefaultInfoBtn();

    void ClickSkillDeck(int deck);
    void ClickSkillSettingBtn(int cell);
    void ClickSkillExtractBtn(int cell);
    void UpdateSkillList();
    void UpdateSkillInfo(SkillTable* skill);

protected:
    void RedrawTexts() override;

private:
    void ClearList();
    SkillListSlot& GetEmptySlot();
    int& Cell(int cell) const;
};

// Cards of the first four skills.
class SkillInfoWindow : public Window
{
public:
    std::vector<Ref<SkillInfoSlot>> m_SkillInfoSlot;

    void OpenWindow() override;
    void CloseWindow() override;
    void UpdateWindow();

protected:
    void RedrawTexts() override { UpdateWindow(); }
};

// Cards of the six skills that every character knows.
class DefaultSkillWindow : public Window
{
public:
    std::vector<Ref<SkillInfoSlot>> m_SkillInfoSlot;

    void OpenWindow() override;
    void CloseWindow() override;
    void UpdateWindow();

protected:
    void RedrawTexts() override { UpdateWindow(); }
};
