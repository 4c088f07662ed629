#pragma once

#include "engine/scene/Component.h"

struct QuestCharTable;
struct QuestTable;

// Holds the quest that the player chose.
class QuestMapWindow : public Component
{
public:
    QuestTable* pCurQST = nullptr;
};

// The quest hub, which has no screen yet.
class MainQuestWindow : public Component
{
public:
    Ref<QuestMapWindow> m_QuestMapWindow;
};

// The entry to one quest, which has no screen yet.
class QuestEnterWindow : public Component
{
public:
    void OpenWindow(const QuestCharTable&, const QuestTable&) {}
};
