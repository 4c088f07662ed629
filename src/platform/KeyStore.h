#pragma once

#include <optional>
#include <string>
#include <string_view>

// Encrypts credentials kept on this device, with a key that lies in an owner-only file of the data folder.
namespace KeyStore
{
// One line of text.
std::string Protect(std::string_view secret);
// Nothing for a line that Protect did not write on this device.
std::optional<std::string> Unprotect(std::string_view line);
}
