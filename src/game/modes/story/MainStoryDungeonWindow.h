#pragma once

#include "engine/scene/Component.h"

struct StoryDungeonTable;

// Holds the chapter that the player chose.
class StoryDungeonWindow : public Component
{
public:
    StoryDungeonTable* m_pSTDT = nullptr;
};

// The story dungeon's hub, which has no screen yet.
class MainStoryDungeonWindow : public Component
{
public:
    Ref<StoryDungeonWindow> m_StoryDungeonWindow;
};

// The choice of a chapter's option, which has no screen yet.
class StoryDungeonOptionSelectWindow : public Component
{
public:
    void OpenWindow(const StoryDungeonTable&) {}
};
