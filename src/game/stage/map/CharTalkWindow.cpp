/*
 * A bubble is driven by three timed steps that ShowTalk starts together: unfold, fold and switch
 * off. CharTalkWindow counts down to a random line and hands it to ShowTalk, and m_isShow holds
 * back the next line until the bubble is gone.
 */
#include "game/stage/map/CharTalkWindow.h"

#include "game/shell/Game.h"
#include "game/stage/StageManager.h"
#include "game/stage/StageWindow.h"

COMPONENT(TalkBubble, Component, FIELDS(m_TalkRoot, m_TalkText));
COMPONENT(CharTalkWindow, TalkBubble);

namespace
{
constexpr float UnfoldSeconds = 0.15f;
}

void TalkBubble::ShowTalk(const LocalText& talk)
{
    m_TalkText->SetCaption(talk[Language::Korean], talk[Language::English]);
    m_isShow = true;
    // Flattened before it is activated, so the bubble never flashes at full height.
    m_TalkRoot->scale = {1, 0, 1};
    m_TalkRoot->SetActive(true);
    Tween::Scale(*m_TalkRoot, {1, 1, 1}, UnfoldSeconds).Ease(Ease::OutQuart);
    Tween::Call(GetNode(), 2, [this] { Hide(); });
    // Folding starts at two seconds and takes 0.15, so it is over well before the node is switched
    // off here.
    Tween::Call(GetNode(), 3, [this] { Hide2(); });
}

void TalkBubble::Hide()
{
    Tween::Scale(*m_TalkRoot, {1, 0, 1}, UnfoldSeconds).Ease(Ease::OutQuart);
}

void TalkBubble::Hide2()
{
    m_isShow = false;
    m_TalkRoot->SetActive(false);
}

void CharTalkWindow::OnUpdate()
{
    if (!Main::m_StageWindow->m_isVisible)
        return;
    m_fTalkUpdateTime -= Time::Delta();
    if (m_fTalkUpdateTime > 0 || m_isShow)
        return;
    // Rearmed before the checks below, so a turn skipped for want of a running stage or of lines
    // waits a full interval again.
    m_fTalkUpdateTime = float(CosmeticRandom.Range(20, 60));
    const auto& lines = Tables().m_CTT;
    if (Main::m_StageManager->IsPlaying() && !lines.empty())
        ShowTalk(lines[CosmeticRandom.Range(0, lines.size())].Talk);
}
