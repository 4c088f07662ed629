#include "engine/animation/EffectRecipe.h"
#include "engine/animation/Model.h"
#include "engine/app/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Checks.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/draw/Art.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLibrary.h"
#include "game/net/UnsavedWindow.h"
#include "game/shell/CommonOptions.h"
#include "game/shell/Main.h"
#include "game/tables/GameTableManager.h"
#include "platform/Files.h"
#include "platform/HttpPost.h"
#include "platform/TempFolder.h"
#include "server/Backend.h"

#include <CLI/CLI.hpp>
#include <future>
#include <random>

namespace
{
int Check()
{
    // The first step, which loads the tables, also writes local files; the player's own are left alone.
    const TempFolder data;
    Files::SetDataFolder(data.Path());
    Checks::Faults faults;
    // Without a scene the tables still load on their own, so that one run names the faults of both.
    std::unique_ptr<GameTableManager> ownTables;
    try
    {
        // Windows that are otherwise built when first opened are built here, so that their faults are found too.
        Scene::BuildAllAtLoad(true);
        Scene::Load();
        Scene::BuildAllAtLoad(false);
        Scene::Step();
    }
    catch (const SceneError& error)
    {
        faults.push_back(error.what());
        Scene::Clear();
        ownTables = std::make_unique<GameTableManager>();
        try
        {
            ownTables->Load(Assets::Folder() / "GameTable");
            Main::m_GameTableManager = ownTables.get();
        }
        catch (const std::exception& tableError)
        {
            faults.push_back(tableError.what());
        }
    }
    if (!Scene::QuitRequested() && Main::m_GameTableManager)
        for (const Checks::Check check : Checks::All())
            Guarded(nullptr, [&] { check(faults); });
    for (const std::string& fault : faults)
        Log::Error(fault);
    const int found = Log::ErrorCount();
    const char* checked = "the tables, scenes, pictures, figures, effects, sounds and texts";
    if (found == 0)
        std::printf("Checked %s: all is well.\n", checked);
    else
        std::printf("Checked %s: %d %s.\n", checked, found, found == 1 ? "fault" : "faults");
    Scene::Clear();
    if (Main::m_GameTableManager == ownTables.get())
        Main::m_GameTableManager = nullptr;
    return Log::ErrorCount() > 0;
}

int Play(const CommonOptions& options)
{
    Random.Seed(std::random_device()());
    CosmeticRandom.Seed(std::random_device()());
    std::optional<Backend> backend;
    bool unsaved = false;
    const auto savesAgain = [&](const std::function<bool()>& frame) {
        unsaved = UnsavedWindow::LastSaveFailed();
        return unsaved && Scene::Find<UnsavedWindow>()->AskToRetry(frame);
    };
    App::Run({"Tessbrook", "icon:winged-sword:gold", options.width, options.height, savesAgain}, [&] {
        // The local server shares nothing with the scene, so the two get ready side by side.
        auto server = std::async(std::launch::async, [&] {
            backend.emplace(options.server);
            // The game's own server is reached without HTTP.
            if (!backend->IsLocal())
                HttpPost::Prepare();
        });
        // So are the game's own tables. Should they not load, the first step loads them again and says why.
        auto tables = std::async(std::launch::async, [] {
            auto loaded = std::make_unique<GameTableManager>();
            try
            {
                loaded->Load(Assets::Folder() / "GameTable");
            }
            catch (const std::exception&)
            {
            }
            return loaded;
        });
        // The art, figures and effects are read ahead too, rather than on the scene's thread as its checks need them.
        // What does not load is read again there, and fails there as it would have. Then, long before the scene is
        // built, the same thread opens what the first frame's pictures and texts need, which the window would only
        // open once it is open itself, as the first frame is being listed.
        auto art = std::async(std::launch::async, [] {
            for (void (*read)() : {+[] { Art::Prepare(); }, +[] { Model::All(); }, +[] { EffectRecipe::All(); },
                                   +[] { App::PrepareDrawing(); }})
                try
                {
                    read();
                }
                catch (const std::exception&)
                {
                }
        });
        Scene::Load();
        if (Main* main = Scene::Find<Main>())
            main->TakeTables(std::move(*tables.get()));
        server.get();
        // The first step starts the game, loading the tables if they were not read ahead.
        Scene::Step();
        if (Scene::QuitRequested())
            throw std::runtime_error("the game's data does not load");
    });
    if (unsaved)
        throw std::runtime_error("the progress since the last save could not be saved");
    return 0;
}
}

int main(int argc, char** argv)
try
{
    CommonOptions options;
    bool check = false, verbose = false;
    CLI::App app("Tessbrook, an idle action RPG. Alt+Enter switches full screen.");
    options.AddTo(app);
    app.add_flag("--check", check, "Loads all data, scenes, art and sound, and names every fault");
    app.add_flag("--verbose", verbose, "Writes every line of the log, not only warnings and errors");
    CLI11_PARSE(app, argc, argv);
    Log::SetVerbose(verbose);
    options.Apply();
    return check ? Check() : Play(options);
}
catch (const std::exception& error)
{
    Log::Error(error.what());
    return 1;
}
