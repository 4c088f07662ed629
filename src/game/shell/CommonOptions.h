#pragma once

#include <string>

namespace CLI
{
class App;
}

// The flags that the game and its driver share.
struct CommonOptions
{
    std::string dataDir, assets, server, serverCa;
    int width = 1280, height = 720;

    void AddTo(CLI::App& app);
    // Points the assets and the data folder where the flags say.
    void Apply() const;
};
