#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Every piece, empty ones too. The views point into the text.
std::vector<std::string_view> Split(std::string_view text, char separator);
// The pieces between runs of blanks.
std::vector<std::string_view> Words(std::string_view text);
std::string_view Trim(std::string_view text);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// A malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

// Throws when the file cannot be read.
std::string ReadFile(const std::filesystem::path& path);
