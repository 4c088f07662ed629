#pragma once

#include "engine/Engine.h"

// One line of the gain list: it slides in, is pushed up by newer lines, and fades.
class StageRewardText : public Component
{
public:
    Ref<Sprite> m_GetItemIcon;
    Ref<Label> m_MessageLabel;
    bool m_Enable = false;
    int m_UpCnt = 0;

    void initialize(int invIndex, int count);
    void PushUp();
    void Enable() { m_Enable = true; }
    void Disable();
};

// The list of the rare items that kills have just dropped.
class NormalStageGetItemManager : public Component
{
public:
    Ref<Node> m_ShowRoot;
    std::string m_RewardTextPrefab;
    std::vector<Ref<StageRewardText>> m_MessageTextList;

    void AddMessage(int invIndex, int count);

private:
    StageRewardText& FreeLine();
};
