#pragma once

#include "platform/Cipher.h"

#include <optional>
#include <string>
#include <string_view>

class GameServer;

// How the game server reads a post and writes its reply, wherever the post came from: the form's field "data" holds
// the request's JSON, encrypted, and the reply is encrypted with the same cipher. The listener answers the bodies
// that come over HTTP with it, and the game's own server in its process the bodies that the game hands over.
namespace FormPost
{
// The encrypted reply; nothing for a body that is no request of ours (larger than Post::MaxSize, without the field,
// badly escaped, not encrypted with this cipher, or not a request), which is turned away alike, so that the answer
// tells nothing about the padding. The sender is the address it came from, for the limits that hold per sender.
std::optional<std::string> Answer(GameServer& server, const Cipher& cipher, std::string_view body,
                                  std::string_view sender);
}
