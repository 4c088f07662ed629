// The commands that sign in and move the server's clock.

#include "drive/Targets.h"
#include "game/net/IntroWindow.h"
#include "game/net/LoginWindow.h"
#include "game/net/PHPServerLayer.h"
#include "game/shell/Game.h"
#include "game/shell/MessageBoxManager.h"
#include "game/stage/StageManager.h"

namespace
{
// Seconds allowed for pop-ups and loading once the player is logged in, by Time::UnscaledNow.
constexpr double LongestSignIn = 120;
// A pop-up may come a moment after the stage has begun.
constexpr int QuietSteps = 6;

void PassTitle(Driver& driver, bool korean)
{
    driver.WaitUntil([] { return Main::m_LoginWindow->m_isVisible; }, 1);
    while (Main::m_IntroWindow->m_isVisible)
        driver.Run("tap IntroWindow::ClickBtn");
    if (!Main::m_LoginWindow->m_ServerBtnRootObj->ActiveSelf())
        driver.Run("tap LoginWindow::ClickSelectServer");
    driver.Run(korean ? "tap LoginWindow::ClickServer0" : "tap LoginWindow::ClickServer1");
    driver.Run("tap LoginWindow::ClickGuestLogin");
    // The login is answered over later steps, so the driver keeps stepping until it shows.
    if (driver.WaitUntil(LoggedIn, 11))
        return;
    const MessageBoxManager& box = *Main::m_MessageBoxManager;
    throw std::runtime_error("the login failed" + (box.isShow ? ": " + box.m_CurWindowInfo.exp.Get() : ""));
}

// When already logged in, the title is skipped and only the wait for a quiet stage remains.
const DriveCommand signin("signin", 0, 1, [](Driver& driver, Args args) {
    if (!args.empty() && args[0] != "korean")
        throw std::runtime_error("the only other server is korean");
    if (!LoggedIn())
        PassTitle(driver, !args.empty());
    const double limit = Time::UnscaledNow() + LongestSignIn;
    // Ends only after six quiet steps in a row with the stage playing at that moment.
    for (int quiet = 0; quiet < QuietSteps || !Main::m_StageManager->IsPlaying();)
    {
        Node* popUp = Targets::FrontPopUp();
        if (Time::UnscaledNow() > limit)
            throw std::runtime_error(popUp ? "cannot get past " + popUp->Path() : "no stage began");
        // Once quiet steps are being counted, a stage that stops playing does not reset them. A
        // pop-up or a request under way does, and then the stage must be playing again before
        // counting restarts.
        const bool begun = quiet > 0 || Main::m_StageManager->IsPlaying();
        quiet = begun && !popUp && !Main::m_PHPServerLayer->isSending() ? quiet + 1 : 0;
        // Pop-ups below the Windows layer, or without a way out, are not tapped; the loop waits
        // for them until the limit.
        if (const auto pixel = popUp && popUp->SortLayer() >= UiLayer::Windows ? Targets::WayOut(*popUp) : std::nullopt)
            Targets::Hold(driver, *pixel);
        driver.Step();
    }
});

// The game's copy of the clock moves along, as if the time had passed. The calendar follows with the next save.
const DriveCommand moveClock("clock", 1, 1, [](Driver& driver, Args args) {
    const int64_t seconds = ToInt64(NumberArg(args[0]));
    driver.MoveClock(seconds);
    Main::m_ServerTime += double(seconds);
});
}
