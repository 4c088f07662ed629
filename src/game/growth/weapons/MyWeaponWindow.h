#pragma once

#include "game/growth/merging/MergeWindow.h"

class WeaponSkillUI;
struct WeaponTable;

enum class MyWeaponWindowType
{
    Weapon,
    Equip,
    Necklace
};

// The card of a piece of gear.
class WeaponListSlot : public MergeCard
{
public:
    // Null is an empty frame.
    void SetData(const WeaponTable* piece);
    void UpdateWindow() override;

    Ref<Label> m_EnchantLabel;
};

// What a piece gives while it is owned (line 0) or equipped (line 1).
class WeaponActiveBuffLine : public Component
{
public:
    void SetData(const WeaponTable& piece);

    Ref<Label> m_BuffLabel;
    int m_SlotIndex = 0;
};

// Both of those lines.
class WeaponActiveEffectUI : public Component
{
public:
    void SetData(const WeaponTable& piece);

    std::vector<Ref<WeaponActiveBuffLine>> m_WeaponActiveBuffLine;
};

// One grade-up effect of a piece, grey until it is reached.
class WeaponBuffLine : public Component
{
public:
    void SetData(const WeaponTable& piece);

    Ref<Sprite> m_SpriteIcon;
    Ref<Label> m_BuffLabel, m_ThresholdLabel;
    int m_SlotIndex = 0;
};

// The three grade-up effects; hidden for a piece that has none.
class WeaponEnchantEffectUI : public Component
{
public:
    void SetData(const WeaponTable& piece);

    std::vector<Ref<WeaponBuffLine>> m_WeaponBuffLine;
};

// The chosen piece of gear, and everything that can be done with it.
class WeaponRightUI : public MergePanel
{
public:
    void UpdateWindow() override;
    void ClickLevelUpBtn() override;
    void ClickGradeUpBtn();
    void ClickMergeBtn() override;
    void ClickSettingBtn();

    Ref<WeaponActiveEffectUI> m_WeaponActiveEffectUI;
    Ref<WeaponEnchantEffectUI> m_WeaponEnchantEffectUI;
    Ref<WeaponSkillUI> m_WeaponSkillUI;
    Ref<BtnNeedItem> m_GradeUpNeedStone, m_GradeUpNeedWeapon;
    Ref<Node> m_GradeUpBtnObj, m_SettingBtnObj, m_EquippedObj, m_EnchantEffectObj;

    void OnEnable() override;

private:
    WeaponTable& Piece() const;
};

// The weapons, the equipment or the necklaces, with the three presets.
class MyWeaponWindow : public MergeWindow
{
public:
    MyWeaponWindow() : MergeWindow(MergeCollection::Gear) {}

    void OpenWindow(MyWeaponWindowType type);
    // Chooses the preset's piece.
    void OpenWindow() override;
    void ClickPreset(int preset);
    void ClickMergeAllBtn() override;
    void ClickSummon();

    MyWeaponWindowType m_MyWeaponWindowType = MyWeaponWindowType::Weapon;
    std::vector<Ref<Toggle>> m_TabToggle;
    // The collection rewards of each gear type.
    std::vector<Ref<Node>> m_RewardPanel;

protected:
    std::vector<int> Rows() const override;
};
