#pragma once

// What nearly every window needs: the engine, the tables, the registry and a few short ways to reach them.

#include "game/shell/CommonFuctions.h"
#include "game/shell/Countdown.h"
#include "game/shell/ErrorList.h"
#include "game/shell/Main.h"
#include "game/shell/Window.h"
#include "game/tables/Cells.h"
#include "game/tables/GameTableManager.h"

#include <type_traits>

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

// What `make` writes in each language, for a text that stays on the screen while the player may switch languages.
template <class Make>
LocalText InEachLanguage(const Make& make)
{
    struct Restore
    {
        int shown = Language::Index();
        ~Restore() { Language::SetIndex(shown); }
    } restore;
    LocalText text;
    for (int language : {Language::Korean, Language::English})
    {
        Language::SetIndex(language);
        text[language] = make();
    }
    return text;
}

// An argument of TrEach: a table's text, or what a callable writes, is taken in the language being written.
template <class Arg>
decltype(auto) InLanguage(const Arg& arg)
{
    if constexpr (std::is_same_v<Arg, LocalText>)
        return arg.Get();
    else if constexpr (std::is_invocable_v<const Arg&>)
        return arg();
    else
        return (arg);
}

// Tr in each language.
template <class... Args>
LocalText TrEach(std::string_view korean, const Args&... args)
{
    return InEachLanguage([&] { return Tr(korean, InLanguage(args)...); });
}

// The same text in both languages, for one that is not ours to translate.
LocalText AsWritten(std::string text);

// A floating message with the repeat filter on: a finished text, or a Korean pattern and its arguments.
void ToastText(LocalText text);
inline void ToastText(std::string text)
{
    ToastText(AsWritten(std::move(text)));
}
template <class... Args>
void Toast(std::string_view korean, const Args&... args)
{
    ToastText(TrEach(korean, args...));
}

// Queues a plain message box with a finished text. The empty one answers a reply whose result is "0".
void ShowNotice(LocalText text);
inline void ShowNotice(std::string text = {})
{
    ShowNotice(AsWritten(std::move(text)));
}
// An interface sound by its clip name; docs/sound.md lists them.
void PlaySfx(std::string_view clip);
