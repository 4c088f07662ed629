#pragma once

#include "engine/Engine.h"
#include "game/tables/Cells.h"

// A speech bubble on the field, which unfolds, stays two seconds and folds away.
class TalkBubble : public Component
{
public:
    Ref<Node> m_TalkRoot;
    Ref<Label> m_TalkText;
    bool m_isShow = false;

    // In the language of the moment, and in the other if the player switches while it shows.
    void ShowTalk(const LocalText& talk);
    void Hide();
    void Hide2();
};

// The bubble in which the player's character says something now and then.
class CharTalkWindow : public TalkBubble
{
public:
    float m_fTalkUpdateTime = 5;

    void OnUpdate() override;
};
