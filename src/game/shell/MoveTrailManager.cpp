#include "game/shell/MoveTrailManager.h"

#include "engine/draw/Camera.h"
#include "engine/draw/Screen.h"
#include "game/shell/Pool.h"

COMPONENT(MoveTrail, Component, FIELDS(m_Panel, m_AddLabel, m_MoveTrailType));
COMPONENT(MoveTrailManager, Component, FIELDS(m_ShowRoot, m_Prefab, m_TargetPosObj));

namespace
{
// The scatter is given in half screen heights.
constexpr float Scatter = 0.02f, HalfScreen = 360, RowGap = 4;

Vec3 RandomOffset()
{
    return Vec3{CosmeticRandom.Range(-Scatter, Scatter), CosmeticRandom.Range(-Scatter, Scatter)} * HalfScreen;
}

// Moves a point so that the whole of a panel centred on it is in the interface's view.
Vec3 InView(const Node& panel, Vec3 at)
{
    for (const Camera* camera : Camera::Live())
        if (camera->interface && camera->root && panel.IsBelow(*camera->root))
        {
            const Vec2 eye = camera->GetNode().WorldPosition().XY();
            const Vec2 room = (camera->ViewSize() - panel.size) / 2;
            at.x = std::clamp(at.x, eye.x - std::max(room.x, 0.f), eye.x + std::max(room.x, 0.f));
            at.y = std::clamp(at.y, eye.y - std::max(room.y, 0.f), eye.y + std::max(room.y, 0.f));
        }
    return at;
}
}

void MoveTrail::SetData(Vec3 startPos, Vec3 targetPos, int value, bool randomPos)
{
    Node& node = GetNode();
    m_Add = value;
    m_Panel->alpha = 1;
    m_Panel->scale = {0, 0, 0};
    m_AddLabel->SetText(Format("+{0}", value));
    // A reward claimed near an edge of the screen shows its whole label while it waits to fly.
    Screen::Layout();
    startPos = InView(*m_Panel, startPos);
    node.SetWorldPosition(startPos);

    const Vec3 hop = InView(*m_Panel, randomPos ? startPos + RandomOffset() + Vec3{0, 0, 1} : startPos);
    const float delay = CosmeticRandom.Range(0.f, 0.5f);
    Tween::Scale(*m_Panel, {1, 1, 1}, 0.15f).Delay(delay).Ease(Ease::InOutQuart).Unscaled();
    Tween::MoveWorld(node, hop, 0.15f).Delay(delay).Ease(Ease::InOutQuart).Unscaled();
    Tween::MoveWorld(node, targetPos + RandomOffset(), 1)
        .Delay(delay + 1)
        .Ease(Ease::InOutQuart)
        .Unscaled()
        .OnComplete([this] { MoveEnd(); });
}

void MoveTrail::MoveEnd()
{
    Tween::Alpha(*m_Panel, 0, 2).Ease(Ease::OutQuart).Unscaled().OnComplete([this] { Disable(); });
    Tween::Scale(*m_Panel, {1.2f, 1.2f, 1}, 0.15f).Ease(Ease::InOutQuart).Unscaled();
}

void MoveTrail::Enable()
{
    m_Enable = true;
    SetActive(true);
}

void MoveTrail::Disable()
{
    m_Enable = false;
    SetActive(false);
}

void MoveTrailManager::Show(int dropCnt, int value, Vec3 startPos, bool randomPos)
{
    // The counter has no place until the interface has been laid out.
    Screen::Layout();
    dropCnt = std::max(dropCnt, 1);
    const int share = value / dropCnt;
    int remainder = value;
    for (int label = 1; label <= dropCnt; ++label)
    {
        const int amount = label == dropCnt || remainder < share ? remainder : share;
        // Each label of one reward keeps a row below the one before, clear of its scatter, so that none hides another.
        MoveTrail& trail = GetEmpty();
        Screen::Layout();
        const Vec3 row{0, -float(label - 1) * (trail.m_Panel->size.y + 2 * Scatter * HalfScreen + RowGap)};
        trail.SetData(startPos + row, m_TargetPosObj->WorldPosition() + row, amount, randomPos);
        if (remainder == amount)
            break;
        remainder -= amount;
    }
}

MoveTrail& MoveTrailManager::GetEmpty()
{
    MoveTrail& trail = TakeFromPool(m_MoveTrailList, *m_ShowRoot, m_Prefab);
    trail.Enable();
    return trail;
}
