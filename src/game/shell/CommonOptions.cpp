#include "game/shell/CommonOptions.h"

#include "engine/core/Assets.h"
#include "engine/core/Numbers.h"
#include "engine/core/Strings.h"
#include "engine/draw/Screen.h"
#include "platform/Files.h"
#include "platform/HttpPost.h"

#include <CLI/CLI.hpp>

void CommonOptions::AddTo(CLI::App& app)
{
    const auto readSize = [this](const std::string& text) {
        const auto parts = Split(text, 'x');
        width = Parse<int>(parts.front()).value_or(0);
        height = Parse<int>(parts.back()).value_or(0);
        if (parts.size() != 2 || std::min(width, height) < 180 || std::max(width, height) > 8192)
            throw CLI::ValidationError("--size", "give a size such as 1920x1080");
    };
    app.set_version_flag("--version", TESSBROOK_VERSION);
    app.add_option("--data-dir", dataDir, "Where settings and the local server's saves are kept")->type_name("DIR");
    app.add_option("--assets", assets, "The finished assets; by default those of the build")->type_name("DIR");
    app.add_option("--server", server, "A shared server; needs TESSBROOK_KEY and TESSBROOK_IV")->type_name("URL");
    app.add_option("--server-ca", serverCa, "The certificate authorities that an HTTPS server's must come from")
        ->type_name("FILE")
        ->check(CLI::ExistingFile);
    app.add_option_function<std::string>("--size", readSize, "The size of the screen")->type_name("WxH");
}

void CommonOptions::Apply() const
{
    if (!dataDir.empty())
        Files::SetDataFolder(dataDir);
    if (!assets.empty())
        Assets::SetFolder(assets);
    Screen::SetSize(width, height);
    if (!serverCa.empty())
        HttpPost::TrustOnly(std::filesystem::absolute(serverCa).string());
}
