/*
 * Shows short floating messages as lines taken from a pool. AddMessage drops a repeat, takes a
 * free line, gives it its text and tweens through initialize, and then has it lift the others in
 * use. That order matters, because PushUpOthers measures the new line with its text already set.
 * The m_Enable flag ties the parts together: the pool sets it when a line is taken, and the end of
 * the fade clears it, which frees the line.
 */
#include "game/shell/MessageTextManager.h"

#include "engine/draw/Screen.h"
#include "game/shell/Pool.h"

COMPONENT(RewardText, Component, FIELDS(m_MainPanel, m_MessageLabel));
COMPONENT(MessageTextManager, Component, FIELDS(m_ShowRoot, m_Prefab), OPTIONAL_FIELDS(m_SampleObj));

namespace
{
constexpr float StartX = 358, LineHeight = 38;
// What the rule leaves between two lines of the usual height, and between taller ones.
constexpr float Gap = 2;
}

void RewardText::PushUpOthers(const std::vector<Ref<RewardText>>& pool)
{
    // The newest line's height is known once it is laid out with its text.
    Screen::Layout();
    // The nearest neighbour is the line in use with the smallest m_Up; the gap to it alone decides
    // how far the whole stack rises.
    const RewardText* above = nullptr;
    for (const auto& line : pool)
        if (line.Get() != this && line->m_Enable && (!above || line->m_Up < above->m_Up))
            above = line.Get();
    if (!above)
        return;
    // Half of each height plus the gap keeps two centred lines apart. Heights of 36 and 36 give
    // 38, while 76 over 36 gives 58.
    const float rise = std::max(LineHeight, (GetNode().size.y + above->GetNode().size.y) / 2 + Gap);
    // At once: a line still on its way up would lie under the newest as it slides in.
    for (const auto& line : pool)
        if (line.Get() != this && line->m_Enable)
        {
            line->m_Up += rise;
            line->GetNode().position.y = line->m_Up;
        }
}

void RewardText::ShowText()
{
    if (m_Literal)
        m_MessageLabel->SetLiteral(m_Text.Get());
    else
        m_MessageLabel->SetText(m_Text.Get());
}

void RewardText::OnLanguage()
{
    if (m_Enable)
        ShowText();
}

void RewardText::initialize(LocalText text, bool literal)
{
    m_Text = std::move(text);
    m_Literal = literal;
    ShowText();
    m_MainPanel->alpha = 1;
    m_Up = 0;

    Node& node = GetNode();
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

void MessageTextManager::AddMessage(LocalText text, bool skipSame, bool literal)
{
    // The comparison is made on the text in the language shown now.
    if (skipSame && text.Get() == m_LastMessage)
        return;
    m_LastMessage = text.Get();
    RewardText& line = TakeFromPool(m_MessageTextList, *m_ShowRoot, m_Prefab);
    line.initialize(std::move(text), literal);
    line.PushUpOthers(m_MessageTextList);
}

void MessageTextManager::AddMessage(std::string text, bool skipSame, bool literal)
{
    LocalText both;
    // Korean takes a copy first, since the next line moves the text away.
    both[Language::Korean] = text;
    both[Language::English] = std::move(text);
    AddMessage(std::move(both), skipSame, literal);
}

void MessageTextManager::OnStart()
{
    if (m_SampleObj)
        m_SampleObj->SetActive(false);
}

void MessageTextManager::OnUpdate()
{
    // A new message does not restart this countdown, so a repeat may get through after less than a
    // second.
    if (fUpdateTime.Due())
        m_LastMessage.clear();
}
