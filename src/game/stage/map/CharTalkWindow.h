#pragma once

#include "engine/Engine.h"

// The bubble in which the player's character says something now and then.
class CharTalkWindow : public Component
{
public:
    Ref<Node> m_TalkRoot;
    Ref<Label> m_TalkText;
    bool m_isShow = false;
    float m_fTalkUpdateTime = 5;

    void ShowTalk(std::string talk);
    void Hide();
    void Hide2();

    void OnUpdate() override;
};
