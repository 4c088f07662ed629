/*
 * Picks attack clips, sets draw order by height on the field, and reads boosts by comparing the
 * server time with their end times. DepthSort repeats the sorting in each late update, so the
 * order follows a moving node.
 */
#include "game/battle/Battlefield.h"

#include "game/shell/Game.h"
#include "game/stage/StageManager.h"

COMPONENT(DepthSort, Component, FIELDS(setBack));

const Boost Boost::Exp{Sel::ExpBoostEnd, Sel::StrongExpBoostEnd, 2, 3};
const Boost Boost::Damage{Sel::DamageBoostEnd, Sel::StrongDamageBoostEnd, 1.1f, 1.2f};
const Boost Boost::Regen{Sel::RegenBoostEnd, Sel::StrongRegenBoostEnd, 1.1f, 1.2f};
const Boost Boost::Speed{Sel::SpeedBoostEnd, Sel::StrongSpeedBoostEnd, 1.1f, 1.2f};
const Boost Boost::Gold{Sel::GoldBoostEnd, Sel::StrongGoldBoostEnd, 2, 3};

float Boost::Factor() const
{
    if (Main::m_ServerTime < SelValue(strongEndRow))
        return strongFactor;
    return Main::m_ServerTime < SelValue(endRow) ? factor : 1;
}

bool Battlefield::InPlay()
{
    return Main::m_StageManager->IsPlaying();
}

int Battlefield::NextAttackIndex(int lastIndex)
{
    const int index = Random.Range(0, 3);
    // A repeat moves on by one and wraps: 2 after 2 gives 0.
    return index == lastIndex ? (index + 1) % 3 : index;
}

void Battlefield::SortByDepth(Node& node, float setBack)
{
    // At y -200 the order is 2000, or 1700 with a setBack of 30.
    node.SetSorting(FieldLayer::Fighters, 10 * int(-node.position.y - setBack));
}

void DepthSort::OnLateUpdate()
{
    Battlefield::SortByDepth(GetNode(), setBack);
}
