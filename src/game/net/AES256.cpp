/*
 * Builds a request's JSON text from the caller's members followed by the player's and server's
 * identification, then encrypts it with the link's key. The two cipher calls also work alone with
 * a given key.
 */
#include "game/net/AES256.h"

#include "game/net/PHPServerLayer.h"
#include "game/net/UserData.h"
#include "game/shell/Main.h"

std::string AES256::GetEncryptString(Fields members)
{
    const UserData& user = *Main::m_UserData;
    const PHPServerLayer& link = *Main::m_PHPServerLayer;
    // Without an ID the member is still sent, but holds no value instead of an empty text.
    members.push_back(user.m_ID.empty() ? Field("UserIDLoginKey", std::nullopt) : Field("UserIDLoginKey", user.m_ID));
    members.emplace_back("LoginKey", user.iLoginKey);
    members.emplace_back("ServerName", link.ServerName);
    return AESEncrypt256(WriteJson(members), link.tempkey);
}

std::string AES256::AESEncrypt256(std::string_view input, const Cipher& key)
{
    return key.Encrypt(input);
}

std::optional<std::string> AES256::Decrypt256(std::string_view input, const Cipher& key)
{
    return key.Decrypt(input);
}
