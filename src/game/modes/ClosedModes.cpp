// The modes that the stage can run but that no window opens yet.

#include "engine/scene/Binding.h"
#include "game/modes/pvp/PvPManager.h"
#include "game/modes/quests/MainQuestWindow.h"
#include "game/modes/step/StepDungeonManager.h"
#include "game/modes/story/MainStoryDungeonWindow.h"

COMPONENT(PvPManager, Component);

COMPONENT(StepDungeonManager, Component);

COMPONENT(QuestMapWindow, Component);
COMPONENT(MainQuestWindow, Component, FIELDS(m_QuestMapWindow));
COMPONENT(QuestEnterWindow, Component);

COMPONENT(StoryDungeonWindow, Component);
COMPONENT(MainStoryDungeonWindow, Component, FIELDS(m_StoryDungeonWindow));
COMPONENT(StoryDungeonOptionSelectWindow, Component);
