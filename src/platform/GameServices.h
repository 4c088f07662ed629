#pragma once

#include <functional>
#include <string>

// The game-services sign-in. A desktop has no such service, so this stand-in signs in one profile that is kept in
// the data folder. It is signed out at first.
class GameServices
{
public:
    // The one of this run. Assigning a new one signs out.
    static GameServices& Get();

    void Activate() { m_active = true; }
    bool IsSignedIn() const { return !m_playerId.empty(); }
    void SignIn(const std::function<void(bool success)>& done);
    const std::string& PlayerId() const { return m_playerId; }
    std::string DisplayName() const { return IsSignedIn() ? "Adventurer" : ""; }

    // Makes every sign-in fail, as when the player declines.
    bool refuses = false;

private:
    bool m_active = false;
    std::string m_playerId;
};
