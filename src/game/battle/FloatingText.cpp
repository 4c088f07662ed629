/*
 * Raises, scales and fades short texts and recycles them through a pool. Take hands out an idle
 * text, Begin starts its motion, and OnUpdate poses it until its life ends and Disable frees it
 * for the next Take.
 */
#include "game/battle/FloatingText.h"

#include "engine/Engine.h"

#include <algorithm>

COMPONENT(FloatingText, Component, FIELDS(m_Label));
COMPONENT(FloatingTextPool, Component, FIELDS(m_TextPrefab));

void FloatingText::Begin(const FloatingMotion& motion, Vec3 from)
{
    m_motion = motion;
    m_from = from;
    m_age = 0;
    m_Enable = true;
    // Posed before it is shown, so a reused text does not appear at its last place.
    Pose();
    SetActive(true);
}

void FloatingText::Disable()
{
    m_Enable = false;
    SetActive(false);
}

void FloatingText::OnUpdate()
{
    m_age += m_motion.unscaled ? Time::UnscaledDelta() : Time::Delta();
    // A fully faded text is no longer posed but stays taken until its life ends.
    if (m_age >= m_motion.lifeSeconds)
        Disable();
    else if (GetNode().alpha > 0)
        Pose();
}

void FloatingText::Pose()
{
    constexpr float FadeSeconds = 0.5f;
    const float risen = Eased(m_motion.riseEase, std::min(m_age / m_motion.riseSeconds, 1.f));
    // With a fade starting at 1 second, an age of 1.25 gives 0.5: the scale is halfway and the
    // alpha still 0.875.
    const float faded = std::clamp((m_age - m_motion.fadeStart) / FadeSeconds, 0.f, 1.f);
    const float scale = Lerp(m_motion.fromScale, m_motion.toScale, faded);
    Node& node = GetNode();
    node.position = m_from + Vec3{0, m_motion.rise * risen * scale};
    node.scale = {scale, scale, 1};
    // Half-faded text takes on the colour of the ground, so it passes through that quickly.
    node.alpha = 1 - faded * faded * faded;
}

// The text is not marked as taken until Begin, so two calls without a Begin between them can
// return the same one.
FloatingText& FloatingTextPool::Take()
{
    for (const Ref<FloatingText>& text : m_TextList)
        if (!text->m_Enable)
        {
            // Brings back a text that was moved under another parent during its last use.
            text->GetNode().SetParent(GetNode());
            return *text;
        }
    return *m_TextList.emplace_back(GetNode().Instantiate(m_TextPrefab).Get<FloatingText>());
}

void FloatingTextPool::Disable()
{
    for (const Ref<FloatingText>& text : m_TextList)
        text->Disable();
}
