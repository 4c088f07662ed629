#pragma once

#include "engine/Engine.h"
#include "game/heroes/collection/CollectionItem.h"
#include "game/shell/Countdown.h"

class BtnNeedItem;
class CollectionWindow;
class Figure;
class NewEquipListSlot;
class WeaponSkillUI;

// Who a hero or a sword is: its figure on its frame, its name and its skill.
class CollectionFace : public Component
{
public:
    Ref<Sprite> m_BGSprite;
    Ref<Figure> m_CharRoot;
    Ref<Label> m_NameLabel, m_GradeLabel, m_NeedMPLabel;
    Ref<WeaponSkillUI> m_WeaponSkillUI;

    const CollectionItem& Item() const { return m_item; }

protected:
    void SetItem(const CollectionItem& item);
    void UpdateFace();

    CollectionItem m_item;
};

// What a deck card and a list card both show of an item's progress.
class CollectionCard : public CollectionFace
{
public:
    Ref<Label> m_LevelLabel, m_EnchantLabel, m_PassiveBuffLabel;
    // One of each for a tier. A card with fixed perks has no gauges.
    std::vector<Ref<Label>> m_RandomBuffLabel;
    std::vector<Ref<Node>> m_RandomBuffLockObj;
    std::vector<Ref<Gauge>> m_BufPercentGauge;
    // Only a super-skill hero's cards have these, and only the deck card the marks.
    std::vector<Ref<NewEquipListSlot>> m_NewEquipListSlot;
    std::vector<Ref<Node>> m_NewEquipMarkObj;
    Countdown fAniUpdateLeftTime{.period = 5, .left = 5};

    void OnUpdate() override;

protected:
    CollectionWindow& Owner() const;
    void UpdateCard();

private:
    void UpdateTier(int tier);
    void UpdateEquipment();
};

// One cell of the shown preset, where its item is levelled, graded and rerolled.
class DeckListSlot : public CollectionCard
{
public:
    // Row 0 is an empty cell.
    void SetData(int row);
    void UpdateWindow();
    void ClickLevelUpBtn();
    void ClickGradeUpBtn();
    void ClickOptionChangeBtn();
    void ClickOptionListBtn();
    void ClickOutBtn();

    int m_SlotIndex = 0;
    Ref<Node> m_ShowRoot, m_HideRoot, m_LevelUpEffectObj, m_GradeUpEffectObj;
    // Each price is also its button.
    Ref<BtnNeedItem> m_LevelUpNeedItem, m_GradeUpNeedItem, m_OptionChangeNeedItem;

    void OnEnable() override;

private:
    void PayAndRedraw(const BtnNeedItem& price);
};

// An item of the collection's list, where it is bought, set into the shown preset and evolved.
class YongSaListSlot : public CollectionCard
{
public:
    void SetData(const CollectionItem& item);
    void UpdateWindow();
    void ClickBuyBtn();
    void ClickSettingBtn();
    void ClickMergeBtn();

    Ref<BtnNeedItem> m_BuyNeedItem, m_MergeNeedItem;
    Ref<Node> m_SettingBtnObj, m_LockObj, m_MergeEffectObj;
    Ref<Label> m_isSetLabel, m_UnLockFloorLabel, m_GetTypeLabel, m_MergeBtnLabel;

    void OnEnable() override;

private:
    void UpdateEvolution();
};
