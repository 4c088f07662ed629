#include "game/shell/Main.h"

#include "engine/core/Assets.h"
#include "engine/draw/Camera.h"
#include "game/net/IntroWindow.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/shell/MessageBoxManager.h"
#include "game/shell/MoveTrailManager.h"
#include "game/shell/OptionWindow.h"

#include <array>

COMPONENT(Main, Component);

namespace
{
constexpr float AutoSaveSeconds = 300;

// The back key goes to the first of these windows that is visible.
struct BackKeyRow
{
    const RefBase& window;
    bool closes = true;
};

const BackKeyRow BackKeyOrder[] = {
    {Main::m_EventWindow},          {Main::m_MailBoxWindow},         {Main::m_AchieveWindow},
    {Main::m_StoryListWindow},      {Main::m_GameOverWindow, false}, {Main::m_LoadingWindow, false},
    {Main::m_LanguageSelectWindow}, {Main::m_CreateNickNameWindow},  {Main::m_SendMessageWindow},
    {Main::m_FriendCodeWindow},     {Main::m_IntroWindow},           {Main::m_OptionWindow},
};

void PressBackKey()
{
    if (Main::m_MessageBoxManager->isShow)
    {
        Main::m_MessageBoxManager->ClickNo();
        return;
    }
    for (const BackKeyRow& row : BackKeyOrder)
    {
        if (!Window::IsShown(row.window))
            continue;
        if (row.closes)
            Window::Of(row.window)->CloseWindow();
        return;
    }
}

void CountPlaySecond()
{
    if (StampToday(Sel::PlayDay))
        SelValue(Sel::PlaySeconds) = 0;
    SelValue(Sel::PlaySeconds) = SaturatingAdd(SelValue(Sel::PlaySeconds), 1);
    Main::m_UserData->AddInvenItem(Inv::TownGold, ToInt64(InvCount(Inv::TownGoldPerSec)), false);
}

// The first node of each name in tree order, as Node::Find gives it, from one walk of the tree instead of one a name.
template <size_t Count>
std::array<Node*, Count> FindNamed(const std::array<std::string_view, Count>& names)
{
    std::array<Node*, Count> found{};
    size_t missing = Count;
    const auto walk = [&](const auto& self, Node& node) -> void {
        for (size_t i = 0; i < Count; ++i)
            if (!found[i] && node.name == names[i])
                found[i] = &node, --missing;
        for (Node* child : node.Children())
            if (missing > 0 && !child->Destroyed())
                self(self, *child);
    };
    walk(walk, Scene::Root());
    return found;
}

template <class T>
T* Named(Node* node)
{
    return node ? node->Get<T>() : nullptr;
}
}

Main::Main() = default;

Main::~Main()
{
    if (m_GameTableManager == m_tables.get())
        m_GameTableManager = nullptr;
}

void Main::OnAwake()
{
#define SERVICE(Class) m_##Class.Reset(Scene::Find(#Class, false));
#include "game/shell/Registry.inc"
#undef SERVICE
    const auto named =
        FindNamed<6>({"UICamera", "ExpTrails", "JewelTrails", "GoldTrails", "TicketTrails", "BatteryTrails"});
    m_UICamera = Named<Camera>(named[0]);
    m_MoveTrailManager_Exp = Named<MoveTrailManager>(named[1]);
    m_MoveTrailManager_Jewel = Named<MoveTrailManager>(named[2]);
    m_MoveTrailManager_Gold = Named<MoveTrailManager>(named[3]);
    m_MoveTrailManager_Ticket = Named<MoveTrailManager>(named[4]);
    m_MoveTrailManager_Battery = Named<MoveTrailManager>(named[5]);
    m_tables = std::make_unique<GameTableManager>();
    m_GameTableManager = m_tables.get();
    m_ServerTime = 0;

    OptionWindow::Options().LoadOptionStateFile();
    m_IntroWindow->LoadIntroShowStateFile();
}

void Main::TakeTables(GameTableManager&& loaded)
{
    if (loaded.m_LoadTable && !m_tables->m_LoadTable)
        *m_tables = std::move(loaded);
}

void Main::OnStart()
{
    if (m_tables->m_LoadTable)
        return;
    try
    {
        m_tables->Load(Assets::Folder() / "GameTable");
    }
    catch (const std::exception&)
    {
        // Nothing else may start without the tables.
        Scene::Root().SetActive(false);
        Scene::Quit();
        throw;
    }
}

void Main::OnUpdate()
{
    m_fAutoSaveTime -= Time::Delta();
    if (m_fAutoSaveTime < 0 && LoggedIn())
    {
        m_fAutoSaveTime = AutoSaveSeconds;
        m_UserData->SaveUserData();
    }

    m_ServerTime += Time::UnscaledDelta();

    if (LoggedIn())
    {
        m_fPlayTime += Time::Delta();
        if (m_fPlayTime > 1)
        {
            m_fPlayTime -= 1;
            CountPlaySecond();
        }
    }

    if (Input::KeyDown(Key::Escape))
        PressBackKey();
}

void Main::OnPause(bool paused)
{
    if (!LoggedIn())
        return;
    if (paused)
    {
        bPaused = true;
        Log::Info("focusoff");
        m_UserData->SaveUserData();
    }
    else if (bPaused)
    {
        bPaused = false;
        Log::Info("focuson");
    }
}
