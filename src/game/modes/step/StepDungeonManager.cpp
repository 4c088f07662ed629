/*
 * Runs a two-lane staircase on which the player either steps ahead on the same lane or changes
 * lane and steps. Steps are made in batches in m_StepList, and a fixed set of tiles shows a moving
 * stretch of them, tile and step pointing at each other. ResetValue must prepare a run before
 * AddStep, which looks up the next step in that list. AddStep then makes the whole move: it pays
 * the step, adds time, moves the character, recycles tiles, tests the lane and refills the list.
 */
#include "game/modes/step/StepDungeonManager.h"

#include "engine/Engine.h"
#include "engine/animation/Figure.h"
#include "game/growth/items/InvenListSlot.h"
#include "game/modes/dungeons/ResultWindows.h"
#include "game/net/CharModelBuilder.h"
#include "game/net/PHPServerLayer.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/stage/StageManager.h"
#include "game/stage/StageReports.h"
#include "game/stage/StageWindow.h"
#include "game/stage/hud/StageCounters.h"

COMPONENT(StepPanel, Component, FIELDS(m_Root, m_Inven, m_SpriteRenderer));
COMPONENT(StepDungeonManager, Component, FIELDS(m_StepPanel, m_MyCharObj, m_ModelingRoot),
          HANDLERS(ClickForwardBtn, ClickChangeBtn));
REPLY("endstep", StepDungeonManager, RES_EndStep);

namespace
{
constexpr int BatchBound = 40, LastBatchStart = 30;
// A tile is released this many steps after it was stepped on.
constexpr int TileKeeps = 6;
constexpr int ItemDraws = 1000, RubyDraw = 0, LastExpDraw = 49, LastGoldDraw = 199;
constexpr int64_t DropsPerStep = 10, RubiesPerStep = 10000;
constexpr float ModelSpeed = 1.5f, FallDistance = 20, FallSeconds = 1, StepSeconds = 0.1f;

bool Dead(const std::string& animation)
{
    return animation == "die";
}
}

void StepRules::AddBatch(std::deque<StepInfo>& steps, int& lane, Rng& rng, int64_t gold, int64_t exp)
{
    // The counter is raised before the test, so a first draw of 4 changes lane on the fourth pass
    // and leaves 3 steps. Later runs reset the counter on their own first step, so there a draw of
    // 4 gives 4 steps.
    int run = rng.Range(4, 7), counter = 0;
    for (int j = 0; j < BatchBound; ++j)
    {
        if (++counter >= run)
        {
            lane = 1 - lane;
            if (j >= LastBatchStart)
                return;
            run = rng.Range(1, 7);
            counter = 0;
        }
        StepInfo step{.m_Level = lane};
        // The draw runs from 0 to 999: 0 gives rubies, 1 to 49 experience, 50 to 199 gold, and
        // from 200 on the step stays empty. With a gold value of 7, a gold step carries 70.
        const int draw = rng.Range(0, ItemDraws);
        if (draw > LastExpDraw && draw <= LastGoldDraw)
            step.m_INVType = Inv::Gold, step.m_INVCnt = DropsPerStep * gold;
        else if (draw > RubyDraw && draw <= LastExpDraw)
            step.m_INVType = Inv::Exp, step.m_INVCnt = DropsPerStep * exp;
        else if (draw == RubyDraw)
            step.m_INVType = Inv::Ruby, step.m_INVCnt = RubiesPerStep;
        steps.push_back(step);
    }
}

void StepPanel::UpdatePanel()
{
    const int lane = m_pStepInfo ? m_pStepInfo->m_Level : 0;
    // Interleaves with SortModel: -2 for an upper tile, -1 for the model on the upper lane, 0 for
    // a lower tile, 1 for the model on the lower lane. Changing one order means checking the other
    // three.
    m_SpriteRenderer->GetNode().SetSorting(0, lane == 0 ? 0 : -2);
    GetNode().position = {StepRules::StepWidth * float(m_CurPos), 0, 0};
    m_Root->position = {0, StepRules::LaneHeight * float(lane), 0};
    const bool carries = m_pStepInfo && m_pStepInfo->m_INVType != StepInfo::NoItem;
    m_Inven->SetActive(carries);
    if (carries)
        m_Inven->SetData(m_pStepInfo->m_INVType, m_pStepInfo->m_INVCnt);
}

void StepPanel::OnStep()
{
    m_OnStep = true;
    if (m_pStepInfo && m_pStepInfo->m_INVType != StepInfo::NoItem)
    {
        Main::m_UserData->m_GetRubyMethod = Sel::RubyFromStepDungeon;
        Main::m_UserData->AddInvenItem(m_pStepInfo->m_INVType, m_pStepInfo->m_INVCnt, false);
        m_pStepInfo->m_INVType = StepInfo::NoItem;
    }
    UpdatePanel();
}

void StepDungeonManager::OnAwake()
{
    if (m_StepPanel.size() != size_t(StepRules::TileCount))
        throw std::logic_error(Format("The step dungeon needs {0} tiles", StepRules::TileCount));
}

void StepDungeonManager::Bind(StepPanel& tile, int position)
{
    StepInfo& step = m_StepList.at(size_t(position));
    tile.m_CurPos = position;
    tile.m_Count = 0;
    tile.m_OnStep = false;
    tile.m_pStepInfo = &step;
    // m_StepList is a deque, so appending a batch leaves these raw pointers valid, where a vector
    // could move its steps. Clearing the list does break them, which is why ResetValue binds every
    // tile anew.
    step.m_StepPanel = &tile;
    tile.UpdatePanel();
}

void StepDungeonManager::ResetValue()
{
    Main::m_UserData->m_iMyStep_Cur = 0;
    m_StepList.clear();
    m_iCurLevel = m_iLastLevel = 0;
    m_LastAniName.clear();
    UpdateChar(0);
    AddStepList();
    for (int i = 0; i < StepRules::TileCount; ++i)
    {
        StepPanel& tile = *m_StepPanel[size_t(i)];
        // A tile may come back from a run that ended in its fall.
        tile.GetNode().scale = {1, 1, 1};
        Bind(tile, i);
    }
    StepInfo& first = m_StepList.front();
    first.m_INVType = StepInfo::NoItem;
    // Set directly instead of through OnStep: the starting step pays nothing, yet its tile must
    // still age and be released.
    first.m_StepPanel->m_OnStep = true;
    first.m_StepPanel->UpdatePanel();
    SpawnMyChar();
    SortModel(1);
}

void StepDungeonManager::ClickForwardBtn()
{
    AddStep();
}

void StepDungeonManager::ClickChangeBtn()
{
    // Tested here as well as in AddStep, so that a refused click does not flip the lane.
    if (!Main::m_StageManager->IsPlaying())
        return;
    m_iCurLevel = 1 - m_iCurLevel;
    AddStep();
}

void StepDungeonManager::AddStep()
{
    StageManager& stage = *Main::m_StageManager;
    if (!stage.IsPlaying() || stage.m_StageType != StageType::StepDungeon)
        return;
    UserData& user = *Main::m_UserData;
    SetAnimation(Format("attack{0}", Random.Range(1, 4)), 0.5f);
    SelValue(Sel::TotalSteps) = SaturatingAdd(SelValue(Sel::TotalSteps), 1);
    ++user.m_iMyStep_Cur;

    const StepInfo& reached = m_StepList.at(size_t(user.m_iMyStep_Cur));
    if (reached.m_StepPanel)
        reached.m_StepPanel->OnStep();
    StageLeftTimeWindow& clock = *Main::m_StageWindow->m_StageLeftTimeWindow;
    clock.m_fCurLeftTime = std::min(clock.m_fCurLeftTime + StepRules::TimePerStep, StepRules::MostTimeLeft);
    Main::m_StageWindow->m_StageStepWindow->AddStep(1);
    UpdateChar(StepSeconds);
    AddStepPanelCount();

    // The lane is compared after the step was counted, its item paid and its time added, so the
    // step that ends the run still brings these.
    if (m_iCurLevel != reached.m_Level)
    {
        SetAnimation("die", 0);
        stage.SetState(STAGESTATE::StepDungeonEnd);
        if (m_ModelingRoot2)
            Tween::MoveY(*m_ModelingRoot2, m_ModelingRoot2->position.y - FallDistance, FallSeconds).Ease(Ease::InQuint);
    }
    // Tiles are bound up to nine steps ahead of the player, so Bind finds its step as long as the
    // list stays this far in front. With 30 steps the refill comes at step 16.
    if (int(m_StepList.size()) - StepRules::TileCount < user.m_iMyStep_Cur)
        AddStepList();
    SortModel(m_iCurLevel == 0 ? 1 : -1);
}

void StepDungeonManager::AddStepList()
{
    const StageTable& row = Tables().m_SST[std::clamp(SelValue(Sel::HighestStage), 0, Sst::LastStage)];
    StepRules::AddBatch(m_StepList, m_iLastLevel, Random, row.m_MobGold, row.m_MobExp);
}

// A tile makes its first count in the same move that stepped on it and is released on the seventh:
// the tile of step 5 goes at step 11 and becomes step 20.
void StepDungeonManager::AddStepPanelCount()
{
    for (const Ref<StepPanel>& tile : m_StepPanel)
    {
        if (!tile->m_OnStep || ++tile->m_Count <= TileKeeps)
            continue;
        if (tile->m_pStepInfo)
            tile->m_pStepInfo->m_StepPanel = nullptr;
        Bind(*tile, tile->m_CurPos + StepRules::TileCount);
    }
}

void StepDungeonManager::UpdateChar(float seconds)
{
    // The target comes from the counters and not from the present position, so a quick second step
    // that cuts off a running tween causes no drift. Step 3 on the upper lane lies at 711, 123.
    const Vec3 to{StepRules::StepWidth * float(Main::m_UserData->m_iMyStep_Cur),
                  StepRules::LaneHeight * float(m_iCurLevel), 0};
    Tween::Cancel(*m_MyCharObj);
    if (seconds <= 0)
        m_MyCharObj->position = to;
    else
        Tween::Move(*m_MyCharObj, to, seconds).Ease(Ease::OutQuint);
}

void StepDungeonManager::SetAnimation(const std::string& name, float start)
{
    // After "die" nothing else plays until ResetValue clears the name, so a late AttackEndEvent
    // cannot bring the model back to idle.
    if (Dead(m_LastAniName) || !m_Animator)
        return;
    m_LastAniName = name;
    m_Animator->speed = ModelSpeed;
    m_Animator->Play(name, start);
}

void StepDungeonManager::SpawnMyChar()
{
    CharModelBuilder::Options options;
    options.mode = CharModelBuilder::Mode::Battle;
    options.relay = [this](std::string_view event) {
        if (event == "AttackEvent")
            AttackEvent();
        else if (event == "AttackEndEvent")
            AttackEndEvent();
    };
    m_Animator = CharModelBuilder::Build(*m_ModelingRoot, Appearance::Mine(), options);
    m_ModelingRoot2 = m_Animator ? &m_Animator->GetNode() : nullptr;
}

void StepDungeonManager::AttackEndEvent()
{
    SetAnimation("idle2", 0);
}

void StepDungeonManager::SortModel(int order)
{
    m_ModelingRoot->SetSorting(0, order);
}

Task StepDungeonManager::REQ_EndStep()
{
    return StageReports::Report("endstep", [] {
        SelValue(Sel::LastStepReached) = Main::m_UserData->m_iMyStep_Cur;
        // The reported number is the stage window's own counter, which AddStep raises together
        // with m_iMyStep_Cur.
        return Fields{{"Step", ToInt(Main::m_StageWindow->m_StageStepWindow->m_CurStep)}};
    });
}

std::string StepDungeonManager::RES_EndStep(const std::string& result, const std::string& payload)
{
    UserData& user = *Main::m_UserData;
    return StageReports::ShowCountedResult(result, payload, user.m_iMyStepRanking, user.m_iMyStep_Max,
                                           user.m_iMyStep_Cur, *Main::m_StepEndWindow);
}
