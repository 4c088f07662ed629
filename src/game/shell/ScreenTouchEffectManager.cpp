/*
 * Shows a ripple at the point of each new touch, reusing a hidden node before making another. A
 * ripple hides itself when its fade ends, and that is what frees it for reuse.
 */
#include "game/shell/ScreenTouchEffectManager.h"

COMPONENT(TouchRipple, Component);
COMPONENT(ScreenTouchEffectManager, Component, FIELDS(m_pPrefabObj));

void TouchRipple::OnEnable()
{
    constexpr float Duration = 0.35f;
    Node& node = GetNode();
    // A reused node was left at full size and fully faded, so both are reset.
    node.scale = {0.3f, 0.3f, 1};
    node.alpha = 1;
    Tween::Scale(node, {1, 1, 1}, Duration).Ease(Ease::OutCubic).Unscaled();
    Tween::Alpha(node, 0, Duration).Ease(Ease::InQuad).Unscaled().OnComplete([this] { SetActive(false); });
}

Node& ScreenTouchEffectManager::GetEmptyEffect()
{
    for (const auto& effect : m_EffectList)
        if (!effect->ActiveInHierarchy())
            return *effect;
    return *m_EffectList.emplace_back(&GetNode().Instantiate(m_pPrefabObj));
}

void ScreenTouchEffectManager::OnLateUpdate()
{
    if (!Input::TouchDown())
        return;
    Node& effect = GetEmptyEffect();
    effect.SetActive(true);
    effect.SetWorldPosition(Input::TouchPosition());
}
