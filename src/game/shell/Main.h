#pragma once

#include "engine/scene/Scene.h"

class Camera;
class GameTableManager;
class MoveTrailManager;
#define SERVICE(Class) class Class;
#include "game/shell/Registry.inc"
#undef SERVICE

// A registry entry. Reaching through it builds a window that waits to be built, so that every caller finds it whole.
template <class T>
using Service = BuiltRef<T>;

// The root of the game: the registry through which everything is reached, and the shell's frame step.
class Main : public Component
{
public:
    Main();
    ~Main() override;

    // Filled by class name when Main wakes. An entry whose class is not in the scene stays empty.
#define SERVICE(Class) static inline Service<Class> m_##Class;
#include "game/shell/Registry.inc"
#undef SERVICE
    static inline Ref<Camera> m_UICamera;
    static inline Ref<MoveTrailManager> m_MoveTrailManager_Exp, m_MoveTrailManager_Jewel, m_MoveTrailManager_Gold,
        m_MoveTrailManager_Ticket, m_MoveTrailManager_Battery;
    static inline GameTableManager* m_GameTableManager = nullptr;
    // The server's clock in seconds.
    static inline double m_ServerTime = 0;

    float m_fAutoSaveTime = 300;
    float m_fPlayTime = 0;
    bool bPaused = false;

    void OnAwake() override;
    void OnStart() override;
    // Tables that were read on another thread while the scene loaded, so that the first step need not read them.
    void TakeTables(GameTableManager&& loaded);
    void OnUpdate() override;
    void OnPause(bool paused) override;

private:
    std::unique_ptr<GameTableManager> m_tables;
};
