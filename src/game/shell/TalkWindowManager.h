#pragma once

#include "game/shell/Window.h"

struct TalkTable;

// One of the three places where a speaker stands.
class TalkCharSlot : public Component
{
public:
    void SetChar(int tktIndex);
    void SetReset();

    const TalkTable* m_pTKT = nullptr;
    Ref<Node> m_ModelingRoot;
};

// Plays a story scene, one speech to a tap, and holds the stage machine until it is over.
class TalkWindowManager : public Window
{
public:
    void OpenWindow(std::vector<std::string> script, int bgIndex = 0);
    void CloseWindow() override;
    void ClickBtn();
    void ShowNextSpeech();
    void SetCurTalkCharSlot(int tktIndex);

    Ref<Node> m_StageUIRoot, m_TalkUIRoot;
    // Where the talk view is looked at from. Its z is the distance, so a move towards 0 zooms in.
    Ref<Node> m_TalkCamera;
    // The speakers' places, which are moved and scaled as that camera would see them.
    Ref<Node> m_TalkView;
    std::vector<Ref<TalkCharSlot>> m_TalkCharSlot;
    Ref<TalkCharSlot> m_pCurTalkCharSlot;
    Ref<Label> m_CharName, m_Speech;
    std::vector<std::string> m_CurTalkList;
    int m_CurCTT_SubIndex = 0;

    void OnLateUpdate() override;

private:
    // There is no scene without a script.
    void OpenWindow() override {}
    // True when the line is a speech.
    bool RunLine(const std::string& line);
    void ChangeSpeaker(const TalkTable& speaker);
    void MoveCamera(float Vec3::*axis, float to, float seconds);
};
