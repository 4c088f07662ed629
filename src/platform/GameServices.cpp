/*
 * Signs in with the id from the ServicesProfile file, made at the first success.
 */
#include "platform/GameServices.h"

#include "platform/Files.h"
#include "platform/Secrets.h"

GameServices& GameServices::Get()
{
    static GameServices services;
    return services;
}

void GameServices::SignIn(const std::function<void(bool)>& done)
{
    const bool success = m_active && !refuses;
    if (success)
        m_playerId = Files::ReadOrCreate("ServicesProfile", "p" + Secrets().Hex(32));
    // Called before SignIn returns, with PlayerId already set.
    done(success);
}
