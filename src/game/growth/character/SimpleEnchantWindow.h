#pragma once

#include "game/growth/character/Enhancement.h"
#include "game/shell/Window.h"

class BtnNeedItem;
class InvenItem;
class SimpleEnchantWindow;

// Asks before the lines of the level or job tab go back to level 0 and what was paid for them is refunded.
class EnchantResetWindow : public Window
{
public:
    void ClickConfirm();

    Ref<InvenItem> m_ReturnValueItem;
    Ref<BtnNeedItem> m_NeedItem;
};

// One enhancement line, with the button that raises it by a level.
class SimpleEnchantListSlot : public Component
{
public:
    void SetData(const SimpleEnchantTable& line);
    void UpdateWindow();
    void ClickEnchant();
    // Drops the line to level 0 without a refund, which is why no button runs it.
    void ClickReset();
    void ShowEnhantEffect();

    Ref<Label> m_NameLabel, m_LevelLabel, m_ValueLabel, m_MaxLevelLabel, m_UnLockLabel;
    Ref<BtnNeedItem> m_BtnNeedItem;
    Ref<Sprite> m_IconSprite;
    Ref<Node> m_LockPanel, m_EnchantEffectObj;
    const SimpleEnchantTable* m_pSet = nullptr;
    BuffTable* m_pBUF = nullptr;

    void OnEnable() override { m_EnchantEffectObj->SetActive(false); }

private:
    SimpleEnchantWindow& Owner() const;

    double fLastShowEnchantEffectTime = -1;
};

// The enhancement lines of one tab of the character window, and the reset of the level and job tabs.
class SimpleEnchantWindow : public Window
{
public:
    using Window::OpenWindow;
    void OpenWindow(SimpleEnchantWindowType type);
    void UpdateWindow();
    void UpdateTotalLvLabel();
    // These act on the tab that is shown.
    void OpenResetWindow();
    void ClickResetTab();

    SimpleEnchantWindowType m_SimpleEnchantWindowType = SimpleEnchantWindowType::Gold;
    Ref<ScrollView> m_UIScrollView;
    Ref<SlotPool> m_Grid;
    std::vector<SimpleEnchantListSlot*> m_SlotList;
    Ref<Label> m_TotalLvLabel;
    int m_iTotalLv = 0;
    Ref<InvenItem> m_OwnedItem;
    std::vector<Ref<Node>> m_RewardPanel;
    BuiltRef<EnchantResetWindow> m_TabResetWindowObj;

private:
    void SetMissionList();
    // The item that the shown tab is paid in.
    int Currency() const;
};
