#pragma once

#include "engine/Engine.h"

struct InvenTable;

// An item's icon on its grade's frame, with a count.
class InvenListSlot : public Component
{
public:
    // What a count of these values shows instead of itself.
    static constexpr int64_t OwnedCount = -1, NoCount = -2, NameAsCount = -3;

    Ref<Sprite> m_IconSprite, m_BGSprite;
    Ref<Label> m_CntLabel;
    const InvenTable* m_pINV = nullptr;

    void SetData(const InvenTable& item, int64_t count);
};
