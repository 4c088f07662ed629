#pragma once

#include "engine/Engine.h"

struct InvenTable;

// An item's icon on its grade's frame, with a count. A tap describes the item.
class InvenListSlot : public Component
{
public:
    // What a count of these values shows instead of itself.
    static constexpr int64_t OwnedCount = -1, NoCount = -2, NameAsCount = -3;

    void SetData(const InvenTable& item, int64_t count);
    void SetData(int invRow, int64_t count);
    void ClickBtn();
    // Names its item again in the new language.
    void OnLanguage() override;

    Ref<Sprite> m_IconSprite, m_BGSprite;
    Ref<Label> m_NameLabel, m_CntLabel;
    const InvenTable* m_pINV = nullptr;
    int64_t m_iCount = NoCount;
    // In the bag: it shows its name, and a box opens when it is tapped.
    bool m_isInventory = false;
    bool m_ShowsName = false;
};

// A price as the need over the owned count, beside the item on its frame.
class InvenListSlot_NeedCnt : public Component
{
public:
    void SetData(int invRow, int64_t needCnt);
    bool EnoughValueCheck(bool showMessage = true) const;
    void Pay() const;
    void ClickBtn();

    Ref<Sprite> m_IconSprite, m_BGSprite;
    Ref<Label> m_CntLabel;
    const InvenTable* m_pINV = nullptr;
    int64_t m_iNeedCnt = 0;
    // For a widget whose icon no row places: it moves to just left of the text.
    bool m_autoLeftAlignIcon = false;
};

// A grade's text and a name in the grade's colour.
std::string GradedName(int grade, std::string_view name);
void ShowOnFrame(Sprite& icon, Sprite& frame, std::string_view iconName, int grade);
