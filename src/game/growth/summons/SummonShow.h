#pragma once

#include "engine/Engine.h"
#include "game/growth/summons/Summons.h"

class Effect;

// One result. It lies face down and glows, the longer the higher its grade, before it turns over.
class GotchaListSlot : public Component
{
public:
    // Shows the result face up.
    void SetData(GotchaCreateTable result);
    // Hides it again, and turns it after `delay` and its grade's suspense, both times `pace`.
    void TurnOver(float delay, float pace);

    Ref<Sprite> m_IconSprite, m_BGSprite, m_GlowSprite;
    Ref<Label> m_GradeLabel, m_NameLabel;
    Ref<Node> m_Card, m_Front, m_Back, m_Texts;
    // The burst as it turns, and the light that stays behind a fine prize.
    Ref<Effect> m_GradeEffect, m_GradeEffectLine;

    // Names the prize again in the new language, face up or down.
    void OnLanguage() override;

private:
    Task Turn(float delay, float pace);
    void ShowFace(bool up);
    void ShowTexts();

    std::optional<GotchaCreateTable> m_result;
    int m_grade = 0;
};

// The light and sound around a batch, which grow with its best grade. It only shows: the prizes are granted already.
class SummonShow : public Component
{
public:
    // `pace` scales every wait, and 0 leaves the show out.
    void Play(const std::vector<GotchaCreateTable>& results, float pace);
    // Deals the result of this place in the batch.
    void Deal(GotchaListSlot& slot, size_t place) const;

    // The cards, which give way to the spotlight.
    Ref<Node> m_Cards;
    Ref<Effect> m_Circle, m_Gather, m_Burst;
    Ref<Node> m_Flash, m_Spotlight, m_Confetti;
    Ref<GotchaListSlot> m_SpotlightSlot;

private:
    Task Run(GotchaCreateTable best);
    float DelayOf(size_t place) const;

    float m_pace = 0;
    size_t m_count = 0, m_bestPlace = 0;
};
