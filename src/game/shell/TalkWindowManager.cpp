/*
 * Plays a talk script one speech at a time. Opening the window stores the lines and runs them
 * until one is a speech, and a tap runs on to the next. Lines without a speech, such as a lone
 * zoom, take effect on the way. Once the lines run out, the window closes and the stage manager's
 * m_isTalking, set on opening, is cleared. The camera tweens only change a node's position, which
 * OnLateUpdate turns into the scale and offset of the view.
 */
#include "game/shell/TalkWindowManager.h"

#include "engine/animation/Figure.h"
#include "engine/core/Strings.h"
#include "game/shell/Game.h"
#include "game/shell/UI_IDManager.h"
#include "game/stage/StageManager.h"

COMPONENT(TalkCharSlot, Component, FIELDS(m_ModelingRoot));
COMPONENT(TalkWindowManager, Window,
          FIELDS(m_TalkUIRoot, m_TalkCamera, m_TalkView, m_TalkCharSlot, m_CharName, m_Speech),
          OPTIONAL_FIELDS(m_StageUIRoot), HANDLERS(ClickBtn));

namespace
{
constexpr float CameraSeconds = 0.5f;
constexpr float FarZ = -700, NearZ = -400, NearY = 160;
constexpr Color Listening = Color::Hex(0x8f88ad);

bool Holds(std::string_view line, std::string_view keyword)
{
    return line.find(keyword) != line.npos;
}
}

void TalkCharSlot::SetChar(int tktIndex)
{
    m_pTKT = Tables().Find_TKT_Table(tktIndex);
    // A speaker without a figure still takes the place, since m_pTKT alone marks it as taken.
    if (m_pTKT && Figure::Exists(m_pTKT->ImageFileName))
        Figure::Create(*m_ModelingRoot, m_pTKT->ImageFileName).unscaled = true;
}

void TalkCharSlot::SetReset()
{
    m_pTKT = nullptr;
    UI_IDManager::ClearSubObj(*m_ModelingRoot);
}

void TalkWindowManager::OpenWindow(std::vector<std::string> script, int)
{
    Tween::Cancel(*m_TalkCamera);
    MoveCamera(&Vec3::y, 0, 0.01f);
    MoveCamera(&Vec3::z, FarZ, 0.01f);
    if (script.empty())
        return;

    // A place is free while its m_pTKT is null, so the last scene's speakers must go before the
    // first line seats new ones.
    for (const auto& slot : m_TalkCharSlot)
        slot->SetReset();
    m_CharName->SetText("");
    if (m_StageUIRoot)
        m_StageUIRoot->SetActive(false);
    m_TalkUIRoot->SetActive(true);
    Main::m_StageManager->m_isTalking = true;
    m_CurTalkList = std::move(script);
    m_CurCTT_SubIndex = 0;
    // Before the first step, which closes a script that has no speech.
    Show();
    ShowNextSpeech();
}

void TalkWindowManager::CloseWindow()
{
    if (!m_isVisible)
        return;
    Hide();
    if (m_StageUIRoot)
        m_StageUIRoot->SetActive(true);
    m_TalkUIRoot->SetActive(false);
}

void TalkWindowManager::ClickBtn()
{
    ShowNextSpeech();
}

void TalkWindowManager::ShowNextSpeech()
{
    // The index moves on before the line runs, so the next tap starts after the speech shown now.
    while (m_CurCTT_SubIndex < int(m_CurTalkList.size()))
        if (RunLine(m_CurTalkList[size_t(m_CurCTT_SubIndex++)]))
            return;
    CloseWindow();
    Main::m_StageManager->m_isTalking = false;
}

bool TalkWindowManager::RunLine(const std::string& line)
{
    if (Holds(line, "charindex"))
    {
        const std::string rest = ReplaceAll(line, "charindex=", "");
        const auto words = Words(rest);
        const auto index = words.empty() ? std::nullopt : Parse<int>(words.front());
        // An unknown speaker changes nothing, and unless the line has "speech=" the rest of it,
        // zooms included, is skipped.
        if (const TalkTable* speaker = index ? Tables().Find_TKT_Table(*index) : nullptr)
            ChangeSpeaker(*speaker);
        else if (!Holds(line, "speech="))
            return false;
    }
    if (Holds(line, "zoomin"))
    {
        MoveCamera(&Vec3::y, NearY, CameraSeconds);
        MoveCamera(&Vec3::z, NearZ, CameraSeconds);
    }
    if (Holds(line, "zoomout"))
    {
        MoveCamera(&Vec3::y, 0, CameraSeconds);
        MoveCamera(&Vec3::z, FarZ, CameraSeconds);
    }
    if (!Holds(line, "speech"))
        return false;
    m_Speech->SetText(ReplaceAll(line, "speech=", ""));
    return true;
}

void TalkWindowManager::ChangeSpeaker(const TalkTable& speaker)
{
    m_CharName->SetText(speaker.CharName);
    // This must come first, as the camera move and the tints below read the place that it picks.
    // With none, the camera keeps its x and all figures get the Listening tint.
    SetCurTalkCharSlot(speaker.m_Index);
    if (m_pCurTalkCharSlot)
        MoveCamera(&Vec3::x, m_pCurTalkCharSlot->GetNode().position.x, CameraSeconds);
    for (const auto& slot : m_TalkCharSlot)
        for (Figure* figure : slot->m_ModelingRoot->GetAllInChildren<Figure>())
            figure->tint = slot == m_pCurTalkCharSlot ? Color{} : Listening;
}

// Places fill in order, so the first that is free comes after all that are taken. A fourth speaker gets none, and
// speaks from off the stage.
void TalkWindowManager::SetCurTalkCharSlot(int tktIndex)
{
    m_pCurTalkCharSlot = nullptr;
    for (const auto& slot : m_TalkCharSlot)
    {
        // With speakers 4 and 7 seated, 7 passes the first place and matches the second, while 9
        // fills the third and matches it at once.
        if (!slot->m_pTKT)
            slot->SetChar(tktIndex);
        if (slot->m_pTKT && slot->m_pTKT->m_Index == tktIndex)
        {
            m_pCurTalkCharSlot = slot;
            return;
        }
    }
}

void TalkWindowManager::MoveCamera(float Vec3::*axis, float to, float seconds)
{
    Node& camera = *m_TalkCamera;
    Tween::Value(camera, camera.position.*axis, to, seconds, [&camera, axis](float value) {
        camera.position.*axis = value;
    }).Ease(Ease::OutQuint);
}

void TalkWindowManager::OnLateUpdate()
{
    if (!m_isVisible)
        return;
    const Vec3 camera = m_TalkCamera->position;
    // At z -700 the zoom is 1 and at -400 it is 1.75, so a camera at y 160 then shifts the view by
    // -280.
    const float zoom = FarZ / camera.z;
    m_TalkView->scale = {zoom, zoom, 1};
    m_TalkView->position = camera.XY() * -zoom;
}
