#pragma once

#include "engine/Engine.h"

// A speech bubble on the field, which unfolds, stays two seconds and folds away.
class TalkBubble : public Component
{
public:
    Ref<Node> m_TalkRoot;
    Ref<Label> m_TalkText;
    bool m_isShow = false;

    void ShowTalk(std::string talk);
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
