#pragma once

#include "engine/scene/Component.h"

#include <deque>

class Figure;
class InvenListSlot;
class Rng;
class Sprite;
class StepPanel;

// One step of the staircase. Lane 0 is the lower one.
struct StepInfo
{
    static constexpr int NoItem = -1;

    int m_Level = 0;
    int m_INVType = NoItem;
    int64_t m_INVCnt = 0;
    StepPanel* m_StepPanel = nullptr;
};

namespace StepRules
{
constexpr int TileCount = 15;
constexpr float StepWidth = 237, LaneHeight = 123;
// A step adds a little time, but never more than this remains.
constexpr float TimePerStep = 0.15f, MostTimeLeft = 20;

// Appends a batch of 30 to 35 steps: a first run of 3 to 5 on `lane`, then runs of 1 to 6, ending at the first change
// of lane from step 30 on, which `lane` keeps. Some steps carry gold, experience or rubies.
void AddBatch(std::deque<StepInfo>& steps, int& lane, Rng& rng, int64_t gold, int64_t exp);
}

// One tile of the staircase. The fifteen tiles move ahead of the player as it climbs.
class StepPanel : public Component
{
public:
    Ref<Node> m_Root;
    Ref<InvenListSlot> m_Inven;
    Ref<Sprite> m_SpriteRenderer;
    int m_CurPos = 0, m_Count = 0;
    bool m_OnStep = false;
    StepInfo* m_pStepInfo = nullptr;

    void UpdatePanel();
    // Pays the step's item.
    void OnStep();
};

// The step dungeon: the staircase of a run, the player's own model that climbs it, and the report of the run.
class StepDungeonManager : public Component
{
public:
    std::deque<StepInfo> m_StepList;
    int m_iCurLevel = 0, m_iLastLevel = 0;
    std::vector<Ref<StepPanel>> m_StepPanel;
    Ref<Node> m_MyCharObj, m_ModelingRoot;
    Figure* m_Animator = nullptr;
    Node* m_ModelingRoot2 = nullptr;
    std::string m_LastAniName;

    void OnAwake() override;

    void ResetValue();
    void ClickForwardBtn();
    void ClickChangeBtn();
    void AddStep();
    void AddStepList();
    void AddStepPanelCount();
    void UpdateChar(float seconds);
    void SetAnimation(const std::string& name, float start);
    void SpawnMyChar();
    void AttackEvent() {}
    void AttackEndEvent();

    Task REQ_EndStep();
    std::string RES_EndStep(const std::string& result, const std::string& payload);

private:
    void Bind(StepPanel& tile, int position);
    void SortModel(int order);
};
