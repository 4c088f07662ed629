#include "game/shell/MessageTextManager.h"

#include "game/shell/Pool.h"

COMPONENT(RewardText, Component, FIELDS(m_MainPanel, m_MessageLabel));
COMPONENT(MessageTextManager, Component, FIELDS(m_ShowRoot, m_Prefab), OPTIONAL_FIELDS(m_SampleObj));

namespace
{
constexpr float StartX = 358, LineHeight = 38;
}

RewardText& RewardText::Take(std::vector<Ref<RewardText>>& pool, Node& root, std::string_view lineTemplate)
{
    for (const auto& line : pool)
        if (line->m_Enable)
            line->MoveUp();
    return TakeFromPool(pool, root, lineTemplate);
}

void RewardText::MoveUp()
{
    Tween::MoveY(GetNode(), float(++m_UpCnt) * LineHeight, 0.1f).Ease(Ease::OutQuart).Unscaled();
}

void RewardText::initialize(std::string text, bool literal)
{
    if (literal)
        m_MessageLabel->SetLiteral(std::move(text));
    else
        m_MessageLabel->SetText(std::move(text));
    m_MainPanel->alpha = 1;
    m_UpCnt = 0;

    Node& node = GetNode();
    // The line may have been pushed up just before it was freed.
    Tween::Cancel(node);
    node.position = {StartX, 0, 0};
    Tween::MoveX(node, 0, 0.25f).Ease(Ease::OutQuart).Unscaled();
    Tween::Value(node, 1, 0, 0.5f, [this](float alpha) { m_MainPanel->alpha = alpha; })
        .Delay(2)
        .Unscaled()
        .OnComplete([this] {
            m_Enable = false;
            SetActive(false);
        });
    SetActive(true);
}

void MessageTextManager::AddMessage(std::string text, bool skipSame, bool literal)
{
    if (skipSame && text == m_LastMessage)
        return;
    m_LastMessage = text;
    RewardText::Take(m_MessageTextList, *m_ShowRoot, m_Prefab).initialize(std::move(text), literal);
}

void MessageTextManager::OnStart()
{
    if (m_SampleObj)
        m_SampleObj->SetActive(false);
}

void MessageTextManager::OnUpdate()
{
    if (fUpdateTime.Due())
        m_LastMessage.clear();
}
