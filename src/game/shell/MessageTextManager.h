#pragma once

#include "engine/Engine.h"
#include "game/shell/Countdown.h"

// One floating line: it slides in, is pushed up by newer ones, and fades.
class RewardText : public Component
{
public:
    // Pushes up the lines of a pool that are in use and returns a free one, made from the template if there is none.
    static RewardText& Take(std::vector<Ref<RewardText>>& pool, Node& root, std::string_view lineTemplate);

    void initialize(std::string text, bool literal = false);
    void MoveUp();

    bool m_Enable = false;
    int m_UpCnt = 0;
    Ref<Node> m_MainPanel;
    Ref<Label> m_MessageLabel;
};

// Shows short floating lines, and drops a repeat of the last one for up to a second.
class MessageTextManager : public Component
{
public:
    // `literal` is for a text that holds what another player or the server wrote.
    void AddMessage(std::string text, bool skipSame = true, bool literal = false);

    Ref<Node> m_ShowRoot, m_SampleObj;
    std::string m_Prefab;
    std::vector<Ref<RewardText>> m_MessageTextList;
    std::string m_LastMessage;
    Countdown fUpdateTime{.period = 1, .left = 1};

    void OnStart() override;
    void OnUpdate() override;
};
