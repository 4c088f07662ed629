/*
 * Trades a full set of event letters for rubies, and shows a picture notice of the event. The
 * notice passes through ShowAtLobby, which checks the run and the dates, reads the seen mark from
 * a file and then lets OpenWindow decide.
 */
#include "game/shop/events/ChristMasEventWindow.h"

#include "game/growth/items/InvenListSlot.h"
#include "game/net/UserData.h"
#include "game/shell/FileIO.h"
#include "game/shell/Game.h"
#include "game/shell/widgets/LanguageSprite.h"

COMPONENT(ChristMasEventWindow, Window, FIELDS(m_CharInvenListSlot), HANDLERS(ClickGetBtn));
COMPONENT(EventWindow, Window, FIELDS(m_LanguageUISprite1, m_LanguageUISprite2),
          HANDLERS(LoadShowStateFile, SaveShowState, ShowAtLobby, ClickOk));

namespace
{
constexpr std::string_view ShownFile = "event001";
}

bool LetterEvent::Runs(int serverDate)
{
    // Both ends count. Dates as YYMMDD order like plain numbers, even over the new year: 241223 <
    // 250103 < 250115.
    return serverDate >= FirstDay && serverDate <= LastDay;
}

void ChristMasEventWindow::OpenWindow()
{
    UpdateWindow();
    Show();
}

void ChristMasEventWindow::UpdateWindow()
{
    for (int letter = 0; letter < std::min(LetterEvent::Letters, int(m_CharInvenListSlot.size())); ++letter)
        m_CharInvenListSlot[size_t(letter)]->SetData(LetterEvent::FirstLetter + letter, InvenListSlot::OwnedCount);
}

void ChristMasEventWindow::ClickGetBtn()
{
    // The whole set is tested before anything is removed, so a missing ninth letter does not cost
    // the player the other eight.
    for (int letter = 0; letter < LetterEvent::Letters; ++letter)
        if (InvCount(LetterEvent::FirstLetter + letter) <= 0)
            return Toast("글자가 모두 모이지 않았습니다.");
    UserData& user = *Main::m_UserData;
    for (int letter = 0; letter < LetterEvent::Letters; ++letter)
        user.AddInvenItem(LetterEvent::FirstLetter + letter, -1, true);
    user.m_GetRubyMethod = Sel::RubyFromLetters;
    user.AddInvenItem(Inv::Ruby, LetterEvent::SetRubies, true);
    PlaySfx("Claim");
    UpdateWindow();
}

void EventWindow::OpenWindow()
{
    if (m_isShowed)
        return;
    m_LanguageUISprite1->UpdateSprite();
    m_LanguageUISprite2->UpdateSprite();
    Show();
}

void EventWindow::CloseWindow()
{
    if (m_isVisible)
        Hide();
}

void EventWindow::LoadShowStateFile()
{
    const std::optional<std::string> shown = FileIO::readStringFromFile(ShownFile);
    if (shown && !shown->empty())
        m_isShowed = true;
}

void EventWindow::SaveShowState()
{
    FileIO::writeStringToFile("1", ShownFile);
}

void EventWindow::ShowAtLobby()
{
    // The flag is set before the date is tested, so an entry outside the event also uses up this
    // run's only offer.
    if (std::exchange(m_shownThisRun, true) || !LetterEvent::Runs(Main::m_UserData->m_iServerYMD))
        return;
    // The file must be read first, because OpenWindow relies on m_isShowed.
    LoadShowStateFile();
    OpenWindow();
}

void EventWindow::ClickOk()
{
    // Only this button writes the file. A notice closed through CloseWindow alone can come back in
    // the next run.
    SaveShowState();
    m_isShowed = true;
    CloseWindow();
}
