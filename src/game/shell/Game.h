#pragma once

// What nearly every window needs: the engine, the tables, the registry and a few short ways to reach them.

#include "game/shell/CommonFuctions.h"
#include "game/shell/Countdown.h"
#include "game/shell/ErrorList.h"
#include "game/shell/Main.h"
#include "game/shell/Window.h"
#include "game/tables/GameTableManager.h"

// Loaded when Main starts, so not yet in any OnAwake.
inline GameTableManager& Tables()
{
    return *Main::m_GameTableManager;
}

inline int& SelValue(int row)
{
    return Tables().m_SEL[row].m_iValue;
}

// Counts change only through UserData::AddInvenItem.
inline const BigInt& InvCount(int row)
{
    return Tables().m_INV[row].m_iValue;
}

bool LoggedIn();
// The server's clock in whole seconds, as SEL rows hold it.
int ServerSeconds();
bool StampedToday(int selRow);
// Writes the server's date, or week, into the row. True when the row held another, which is when a reset is due.
bool StampToday(int selRow);
bool StampThisWeek(int selRow);

// Translates a Korean pattern, and then fills it.
template <class... Args>
std::string Tr(std::string_view korean, const Args&... args)
{
    return Format(ErrorList::GetErrorText(korean), args...);
}

// A floating message with the repeat filter on: a finished text, or a Korean pattern and its arguments.
void ToastText(std::string text);
template <class... Args>
void Toast(std::string_view korean, const Args&... args)
{
    ToastText(Tr(korean, args...));
}

// Queues a plain message box with a finished text. The empty one answers a reply whose result is "0".
void ShowNotice(std::string text = {});
// An interface sound by its clip name; docs/sound.md lists them.
void PlaySfx(std::string_view clip);
