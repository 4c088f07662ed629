/*
 * Turns a fortune wheel for a ticket and moves a focus frame round a board of rewards. The wheel
 * picks its angle at the start, turns to it over many frames, works out the item and fires that
 * item's OnChoosen. MoveCnt moves the frame one place at a time on timed calls, and MoveEnd shows
 * the reward of the place reached. The place is kept in the user data, so the next walk goes on
 * from there. The start button goes off in Spin and comes back only in MoveEnd.
 */
#include "game/shop/roulette/SpinWheelWindow.h"

#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/shell/MoveTrailManager.h"
#include "game/shell/OptionWindow.h"

#include <cmath>

COMPONENT(WheelItem, Component, FIELDS(id, image, text, OnChoosen), OPTIONAL_FIELDS(appearFX));
COMPONENT(FortuneWheel, Component,
          FIELDS(onRotationComplete, lanterns, rotationRoot, items, minAngle, maxAngle, rotationSpeed, appearDelay,
                 itemShowDelay, itemScaleAmount, itemScaleDuration, rotationSource, angleToProduceSound, m_StartBtn));
COMPONENT(SpinWheelRewardSlot, Component, FIELDS(m_IconSprite, m_BGSprite, m_TextLabel));
COMPONENT(SpinWheelWindow, Window,
          FIELDS(m_FortuneWheel, m_SpinWheelRewardSlot, m_FocusFrameObj, m_FocusGetEffectObj, m_ResultPanel,
                 m_ResultCharInfoRoot, m_SummonEffectObj),
          HANDLERS(ClickSpinBtn, MoveCnt, CloseResultPanel));

namespace
{
constexpr int BoardSlots = 24, TrailLabels = 3;
// A step of the focus frame every ten sixtieths of a second.
constexpr float StepSeconds = 10.f / 60;
constexpr float DetailDelay = 0.3f;

enum RewardType
{
    Jewels = 0,
    Costume = 1,
    Tickets = 4,
    Batteries = 5,
};

bool SoundsOn()
{
    return OptionWindow::Options().GetOptionOnOffState(OptionTypeIndex::SoundFx);
}
}

// Brings the start into 0 to 360, adds the turn, wraps the sum and divides it by the width of one
// item. Start -30, turn 800 and 8 items: 330 + 800 = 1130, which wraps to 50, and 50 / 45 gives
// index 1. The clamp catches a rounding that would land on the item count.
int FortuneWheel::ChosenIndex(float startAngle, float angle, int items)
{
    const float z = std::fmod(std::fmod(startAngle, 360.f) + 360.f, 360.f) + angle;
    const float r = z - 360 * std::floor(z / 360);
    return std::clamp(int(r / (360.f / float(items))), 0, items - 1);
}

void FortuneWheel::OnEnable()
{
    // An appearance still running from before is stopped, so that two do not work on the same
    // items.
    StopTasks();
    Start(Appear());
}

void FortuneWheel::Lanterns(std::string_view state)
{
    if (!lanterns)
        return;
    // The children are named after states: the one that matches lights up, and the others go dark.
    for (Node* light : lanterns->Children())
        light->SetActive(light->name == state);
}

Task FortuneWheel::Appear()
{
    Lanterns("Idle");
    for (const Ref<WheelItem>& item : items)
    {
        // All items are shrunk to nothing before the first appears, or the later ones would be
        // seen waiting at full size.
        item->image->scale = {0, 0, 1};
        item->text->GetNode().scale = {0, 0, 1};
    }
    for (const Ref<WheelItem>& item : items)
    {
        if (item->appearFX)
            item->appearFX->Restart();
        // The call runs after the loop has moved on, so it takes the item's address by value. The
        // item must outlive the delay.
        WheelItem* shown = &*item;
        Tween::Call(GetNode(), itemShowDelay, [shown] {
            shown->image->scale = {1, 1, 1};
            shown->text->GetNode().scale = {1, 1, 1};
        });
        co_await Seconds(appearDelay);
    }
}

void FortuneWheel::Spin()
{
    if (m_StartBtn)
        m_StartBtn->SetActive(false);
    // Ends an appearance or an earlier turn, since both write to the same items.
    StopTasks();
    Start(Turn());
}

Task FortuneWheel::Turn()
{
    m_spinning = true;
    Lanterns("Idle");
    // The last winner is left enlarged, and a stopped appearance may leave images at zero.
    for (const Ref<WheelItem>& item : items)
        item->image->scale = {1, 1, 1};
    // The outcome is settled here: start and target alone decide the item, and the frames only
    // show the way there.
    const float target = CosmeticRandom.Range(minAngle, maxAngle), start = rotationRoot->rotation;
    float progress = 0, budget = angleToProduceSound, previous = 0;
    // The default curve is a straight line, so the angle is the share of the turn.
    while (progress <= 1)
    {
        // Progress is a share of the whole turn, and the speed is in degrees a second: 90 over a
        // target of 900 adds 0.1 each second, so the turn takes 10.
        progress += Time::Delta() * rotationSpeed / target;
        // The cap makes the wheel stop exactly on the target, which ChosenIndex is given, however
        // long the last frame was.
        const float angle = std::min(progress, 1.f) * target;
        // Degrees left until the next sound. However far a frame turns, it plays one at most, and
        // the count then begins anew.
        budget -= std::abs(angle - previous);
        if (budget <= 0)
        {
            if (SoundsOn())
                PlaySfx(rotationSource);
            budget = angleToProduceSound;
        }
        previous = angle;
        rotationRoot->rotation = start + angle;
        co_await NextFrame();
    }
    m_spinning = false;
    // Without items there is nothing to choose, and ChosenIndex would divide by zero.
    if (items.empty())
        co_return;
    m_ChosenIndex = ChosenIndex(start, target, int(items.size()));
    if (SoundsOn())
        onRotationComplete();
    Lanterns("Win");
    WheelItem& chosen = *items.at(size_t(m_ChosenIndex));
    for (float since = 0; since <= itemScaleDuration; since += Time::Delta())
    {
        // Grows evenly from 1 to itemScaleAmount: with an amount of 1.2 it stands at 1.1 halfway.
        const float grow = 1 + (itemScaleAmount - 1) * std::min(1.f, since / itemScaleDuration);
        chosen.image->scale = {grow, grow, 1};
        co_await NextFrame();
    }
    // Fired only after the growth, so whatever hangs on it begins when the winner has been seen.
    chosen.OnChoosen();
}

void SpinWheelRewardSlot::SetData(const SpinWheelTable& reward)
{
    m_IconSprite->SetSprite(reward.m_IconFileName);
    m_BGSprite->SetSprite(reward.m_BGFileName);
    m_TextLabel->SetText(Format("{0}", reward.Explain.Get()));
}

void SpinWheelWindow::OpenWindow()
{
    PlaceFrame();
    const auto& rows = Tables().m_SPN;
    // Stops at the shorter of table and board, so neither is read past its end.
    for (int slot = 0; slot < std::min(rows.size(), int(m_SpinWheelRewardSlot.size())); ++slot)
        m_SpinWheelRewardSlot[size_t(slot)]->SetData(rows[slot]);
    Show();
}

void SpinWheelWindow::CloseWindow()
{
    if (m_isVisible)
        Hide();
}

void SpinWheelWindow::ClickSpinBtn()
{
    UserData& user = *Main::m_UserData;
    if (user.m_SpinWheelTicket <= 0)
        return Toast("룰렛티켓이 부족합니다. 이벤트 기간내 하루 3장 제공됩니다.");
    // The ticket is taken and the save asked for before the wheel starts, so the cost does not
    // wait for the end of the turn.
    --user.m_SpinWheelTicket;
    user.SaveUserData();
    m_FortuneWheel->Spin();
}

void SpinWheelWindow::PlaceFrame()
{
    const int position = Main::m_UserData->m_SpinWheelPosition;
    // The frame lies over its place on the board, wherever the layout puts that place.
    if (position >= 0 && position < int(m_SpinWheelRewardSlot.size()))
        m_FocusFrameObj->SetParent(m_SpinWheelRewardSlot[size_t(position)]->GetNode());
}

void SpinWheelWindow::MoveCnt(int moveCnt)
{
    m_iMoveCnt = moveCnt;
    // All steps are scheduled at once, a sixth of a second apart. For 3 moves they fall at 1/6,
    // 2/6 and 3/6, and MoveEnd follows at 4/6, when the position is final.
    for (int step = 1; step <= moveCnt; ++step)
        Tween::Call(GetNode(), StepSeconds * float(step), [this] { Step(); });
    Tween::Call(GetNode(), StepSeconds * float(moveCnt + 1), [this] { MoveEnd(); });
}

void SpinWheelWindow::Step()
{
    int& position = Main::m_UserData->m_SpinWheelPosition;
    // The board is a ring of 24 places: 22 goes to 23, and 23 goes to 0.
    position = position + 1 > BoardSlots - 1 ? 0 : position + 1;
    PlaceFrame();
}

void SpinWheelWindow::MoveEnd()
{
    m_FocusGetEffectObj->Restart();
    // Done before the table is checked, so the button returns even when the place has no reward
    // row.
    if (m_FortuneWheel->m_StartBtn)
        m_FortuneWheel->m_StartBtn->SetActive(true);
    const int position = Main::m_UserData->m_SpinWheelPosition;
    if (!Tables().m_SPN.Has(position))
        return;
    const SpinWheelTable& reward = Tables().m_SPN[position];
    const Vec3 from = m_SpinWheelRewardSlot.at(size_t(position))->GetNode().WorldPosition();
    switch (reward.m_RewardType)
    {
    case Jewels: Main::m_MoveTrailManager_Jewel->Show(TrailLabels, reward.m_RewardCnt, from); break;
    case Tickets: Main::m_MoveTrailManager_Ticket->Show(TrailLabels, reward.m_RewardCnt, from); break;
    case Batteries: Main::m_MoveTrailManager_Battery->Show(TrailLabels, reward.m_RewardCnt, from); break;
    case Costume:
        m_ResultPanel->SetActive(true);
        // The details are hidden first and follow 0.3 seconds after the panel, by unscaled time,
        // so that the effect is seen before them.
        m_ResultCharInfoRoot->SetActive(false);
        Tween::Call(GetNode(), DetailDelay, [this] { m_ResultCharInfoRoot->SetActive(true); }).Unscaled();
        m_SummonEffectObj->Restart();
        break;
    default: break;
    }
}

void SpinWheelWindow::CloseResultPanel()
{
    m_ResultPanel->SetActive(false);
    m_ResultCharInfoRoot->SetActive(false);
    m_SummonEffectObj->SetActive(false);
}
