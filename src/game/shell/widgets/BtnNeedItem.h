#pragma once

#include "engine/Engine.h"
#include "game/shell/Countdown.h"

struct InvenTable;

// Shows a price, red while the player is short of it, and tests it.
class BtnNeedItem : public Component
{
public:
    void SetData(int invType, int64_t needCnt);
    void UpdateWindow();
    bool EnoughValueCheck(bool showMessage = true) const;
    // Spends the price. The owner calls it once the test has passed and the action is done.
    void Pay() const;

    Ref<Label> m_Label;
    Ref<Sprite> m_IconSprite;
    int m_InvType = -1;
    int64_t m_NeedCnt = 0;
    Countdown fUpdateTime{.period = 0.25f, .left = 1};
    BigInt m_LastInvenValue = -1;
    int64_t m_LastNeedCnt = -1;
    const InvenTable* m_pINV = nullptr;
    bool m_NoRedText = false;
    // Shows "owned / needed" in place of the plain count.
    bool m_isShowNeedCnt = false;
    bool m_AutoUpdateValue = true;

    void OnUpdate() override;
};
