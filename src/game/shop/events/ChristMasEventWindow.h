#pragma once

#include "game/shell/Window.h"

class InvenListSlot;
class LanguageUISprite;

// The winter letter event: the nine letters, one of each, trade for rubies.
class ChristMasEventWindow : public Window
{
public:
    void OpenWindow() override;
    void UpdateWindow();
    void ClickGetBtn();

    std::vector<Ref<InvenListSlot>> m_CharInvenListSlot;

protected:
    void RedrawTexts() override { UpdateWindow(); }
};

// A picture notice of the running event, shown until the player has seen it once on this device.
class EventWindow : public Window
{
public:
    void OpenWindow() override;
    void CloseWindow() override;
    void LoadShowStateFile();
    void SaveShowState();
    // At the first entry to the lobby of a run, while the letter event runs.
    void ShowAtLobby();
    // The notice's button: it was seen.
    void ClickOk();

    bool m_isShowed = false;
    // The lobby has offered it in this run.
    bool m_shownThisRun = false;
    Ref<LanguageUISprite> m_LanguageUISprite1, m_LanguageUISprite2;
};

namespace LetterEvent
{
constexpr int FirstLetter = 308, Letters = 9, SetRubies = 1000000;
// The server dates, YYMMDD, from which and to which the event runs.
constexpr int FirstDay = 241223, LastDay = 250115;
bool Runs(int serverDate);
}
