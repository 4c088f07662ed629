#pragma once

// What the chat requests take from players.
namespace Chats
{
// The rows of the chat-face table CCT: a line names its face by row, and the server refuses any other.
constexpr int Faces = 46;
}
