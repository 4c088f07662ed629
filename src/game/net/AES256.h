#pragma once

#include "platform/Wire.h"

struct Cipher;

// Seals requests and opens replies.
namespace AES256
{
// Closes the request's members with the envelope, and encrypts them with the link's key.
std::string GetEncryptString(Fields members);
std::string AESEncrypt256(std::string_view input, const Cipher& key);
std::optional<std::string> Decrypt256(std::string_view input, const Cipher& key);
}
