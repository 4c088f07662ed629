// Unpacks the icon set into one file of path data for each icon: tessbrook-icons ICONS.json FOLDER

#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

namespace
{
// Each path starts from the origin, so a relative first move gets one before it when paths are joined.
std::string PathData(const std::string& body)
{
    std::string data;
    for (size_t at = 0; (at = body.find(" d=\"", at)) != body.npos;)
    {
        at += 4;
        data += (data.empty() ? "" : "M0 0") + body.substr(at, body.find('"', at) - at);
    }
    return data;
}
}

int main(int count, char** arguments)
try
{
    if (count != 3)
        throw std::runtime_error("usage: tessbrook-icons ICONS.json FOLDER");
    const std::filesystem::path folder = arguments[2];
    std::filesystem::create_directories(folder);
    const auto set = nlohmann::json::parse(std::ifstream(arguments[1]));
    for (const auto& [name, icon] : set.at("icons").items())
    {
        std::ofstream file(folder / (name + ".path"));
        if (!(file << PathData(icon.at("body")) << std::flush))
            throw std::runtime_error("cannot write the icon " + name);
    }
}
catch (const std::exception& error)
{
    std::cerr << error.what() << '\n';
    return 1;
}
