// Lists the Korean texts that the code translates, for the data check: tessbrook-texts SOURCES OUTPUT

#include "engine/core/Strings.h"

#include <algorithm>
#include <fmt/format.h>
#include <fstream>
#include <set>

namespace
{
// Every entry ends in its opening parenthesis, so the code after a match starts right at the first
// argument.
constexpr std::string_view Lookups[] = {"Tr(", "Toast(", "GetErrorText("};

bool HasHangul(std::string_view text)
{
    return std::ranges::any_of(DecodeUtf8(text), [](char32_t c) { return c >= U'가' && c <= U'힣'; });
}

// The literals that make up the first argument, which may be a choice between several. Neighbours are joined.
std::vector<std::string> FirstArgument(std::string_view code)
{
    std::vector<std::string> literals;
    bool joins = false;
    // A closing parenthesis at depth 0 ends the scan, so the unsigned depth never drops below
    // zero.
    for (size_t at = 0, depth = 0; at < code.size() && (depth > 0 || (code[at] != ',' && code[at] != ')')); at++)
    {
        if (code[at] != '"')
        {
            depth += (code[at] == '(') - (code[at] == ')');
            // Only spaces and newlines keep neighbours joined: "가" "나" gives 가나, while the colon
            // in b ? "가" : "나" starts a second text.
            joins = joins && (code[at] == ' ' || code[at] == '\n');
            continue;
        }
        const size_t start = ++at;
        while (at < code.size() && code[at] != '"')
            at += code[at] == '\\' ? 2 : 1;
        // Nested literals are read but dropped, so their commas and parentheses can't upset the
        // scan.
        if (depth > 0)
            continue;
        if (!joins)
            literals.emplace_back();
        // Other escapes, such as \n, stay as written, which keeps each text on one output line.
        literals.back() += ReplaceAll(code.substr(start, at - start), "\\\"", "\"");
        joins = true;
    }
    return literals;
}

void Collect(std::string_view code, const std::string& file, std::set<std::string>& lines)
{
    for (std::string_view lookup : Lookups)
    {
        for (size_t at = code.find(lookup); at != code.npos; at = code.find(lookup, at + 1))
        {
            // A letter or digit before the match means a longer name, such as showToast(.
            if (at > 0 && std::isalnum(static_cast<unsigned char>(code[at - 1])))
                continue;
            for (const std::string& text : FirstArgument(code.substr(at + lookup.size())))
            {
                if (HasHangul(text))
                    lines.insert(fmt::format("{}\t{}\n", file, text));
            }
        }
    }
}
}

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        fmt::print(stderr, "usage: tessbrook-texts SOURCES OUTPUT\n");
        return 2;
    }
    // Directory order is unspecified; the set sorts the lines and drops repeats within a file.
    std::set<std::string> lines;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[1]))
    {
        if (entry.path().extension() == ".cpp" || entry.path().extension() == ".h")
            Collect(ReadFile(entry.path()), entry.path().lexically_relative(argv[1]).string(), lines);
    }
    std::ofstream output(argv[2], std::ios::binary);
    for (const std::string& line : lines)
        output << line;
    // Flushing first lets a failed open or late write error reach the exit code.
    return output.flush() ? 0 : 1;
}
