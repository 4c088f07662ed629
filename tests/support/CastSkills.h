#pragma once

#include "engine/scene/Scene.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/skills/active/ActiveSkill.h"
#include "game/skills/active/SkillButton.h"
#include "game/stage/StageManager.h"

// Presses every skill button of the HUD that is ready, as a player who casts as fast as the cool-downs allow.
class SkillPresser : public Component
{
public:
    void OnUpdate() override
    {
        for (const Ref<SkillButton>& button : Main::m_MyStageSkillManager->m_Buttons)
            if (button->ActiveInHierarchy())
                button->ClickBtn();
    }
};

// The heaviest skills at their top level in the HUD's six cells, cast from here on in the fight under way:
// tornadoes, decoys, the black hole, the meteor, the arrow rain and the carried turret.
inline void CastSkills()
{
    const int deck[] = {8, 10, 13, 25, 42, 44};
    for (size_t cell = 0; cell < std::size(deck); ++cell)
    {
        Tables().m_SKT[deck[cell]].m_RealLevel = Tables().m_SKT[deck[cell]].m_CurLevel = 5;
        Main::m_UserData->m_SkillDeckList[cell] = deck[cell];
    }
    Main::m_MyStageSkillManager->UpdateWindow();
    Scene::Root().Find("UI")->CreateChild("SkillPresser").Add<SkillPresser>();
}
