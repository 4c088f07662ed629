/*
 * Shows gained items as lines that slide in, move up for newer ones and fade away. AddMessage
 * pushes up the lines in use, then takes a free one, or creates one if none is free, and fills it.
 * A line frees itself when its fade ends, so lines are used again.
 */
#include "game/stage/hud/NormalStageGetItemManager.h"

#include "game/shell/Game.h"

COMPONENT(StageRewardText, Component, FIELDS(m_GetItemIcon, m_MessageLabel));
COMPONENT(NormalStageGetItemManager, Component, FIELDS(m_ShowRoot, m_RewardTextPrefab));

namespace
{
constexpr float LineHeight = 34, StartX = 358;
}

void StageRewardText::initialize(int invIndex, int count)
{
    const InvenTable& item = Tables().m_INV[invIndex];
    m_GetItemIcon->SetSprite(item.m_IconFileName);
    // The line follows a change of language while it shows.
    const LocalText text = InEachLanguage([&] {
        return count == 1 ? item.m_Name.Get()
                          : Format("{0} x{1}", item.m_Name.Get(), CommonFuctions::GetMoneyString(count));
    });
    m_MessageLabel->SetCaption(text[Language::Korean], text[Language::English]);
    Node& line = GetNode();
    // A reused line may still be finishing a push, which would pull it away from the start
    // position set below.
    Tween::Cancel(line);
    line.alpha = 1;
    line.position = {StartX, 0};
    m_UpCnt = 0;
    Tween::MoveX(line, 0, 0.25f).Ease(Ease::OutQuart).Unscaled();
    Tween::Alpha(line, 0, 0.5f).Delay(2).Unscaled().OnComplete([this] { Disable(); });
    SetActive(true);
}

void StageRewardText::PushUp()
{
    // The target comes from the count and not from the present position, so pushes in quick
    // succession still end on whole rows: the third heads for 3 * 34 = 102.
    Tween::MoveY(GetNode(), float(++m_UpCnt) * LineHeight, 0.1f).Ease(Ease::OutQuart).Unscaled();
}

void StageRewardText::Disable()
{
    m_Enable = false;
    SetActive(false);
}

StageRewardText& NormalStageGetItemManager::FreeLine()
{
    for (const auto& line : m_MessageTextList)
        if (!line->m_Enable)
            return *line;
    return *m_MessageTextList.emplace_back(m_ShowRoot->Instantiate(m_RewardTextPrefab).Get<StageRewardText>());
}

void NormalStageGetItemManager::AddMessage(int invIndex, int count)
{
    // Runs before the new line is enabled, so that only the older ones move.
    for (const auto& line : m_MessageTextList)
        if (line->m_Enable)
            line->PushUp();
    StageRewardText& line = FreeLine();
    line.Enable();
    line.initialize(invIndex, count);
}
