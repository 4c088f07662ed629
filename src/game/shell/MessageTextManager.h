#pragma once

#include "engine/Engine.h"
#include "game/shell/Countdown.h"
#include "game/tables/Cells.h"

// One floating line: it slides in, is pushed up by newer ones, and fades.
class RewardText : public Component
{
public:
    // The line keeps both languages, and shows the other one if the player switches while it floats.
    void initialize(LocalText text, bool literal = false);
    // Lifts the other lines of the pool that are in use above this newest one: 38 units for each newer line of the
    // usual height, and what keeps them apart where one is taller.
    void PushUpOthers(const std::vector<Ref<RewardText>>& pool);

    bool m_Enable = false;
    // How far newer lines have lifted it.
    float m_Up = 0;
    Ref<Node> m_MainPanel;
    Ref<Label> m_MessageLabel;

    void OnLanguage() override;

private:
    void ShowText();

    LocalText m_Text;
    bool m_Literal = false;
};

// Shows short floating lines, and drops a repeat of the last one for up to a second.
class MessageTextManager : public Component
{
public:
    // `literal` is for a text that holds what another player or the server wrote.
    void AddMessage(LocalText text, bool skipSame = true, bool literal = false);
    void AddMessage(std::string text, bool skipSame = true, bool literal = false);

    Ref<Node> m_ShowRoot, m_SampleObj;
    std::string m_Prefab;
    std::vector<Ref<RewardText>> m_MessageTextList;
    std::string m_LastMessage;
    Countdown fUpdateTime{.period = 1, .left = 1};

    void OnStart() override;
    void OnUpdate() override;
};
