/*
 * Plays the reveal of a batch whose results are already known. Play finds the best result and
 * starts Run, which drives the circle, gathering light, burst, flash and spotlight around it. Deal
 * turns the cards, each with a task of its own. The two sides stay in step because both take their
 * times from DelayOf, the grade's Dramas row and m_pace, so Play has to set the pace and count
 * before Deal is called for that batch. Tweens and waits run on unscaled time, so the game's speed
 * does not touch them.
 */
#include "game/growth/summons/SummonShow.h"

#include "engine/animation/Effect.h"
#include "game/growth/items/InvenListSlot.h"
#include "game/shell/Game.h"

#include <cmath>

COMPONENT(GotchaListSlot, Component,
          FIELDS(m_IconSprite, m_BGSprite, m_GlowSprite, m_GradeLabel, m_NameLabel, m_Card, m_Front, m_Back, m_Texts,
                 m_GradeEffect, m_GradeEffectLine));
COMPONENT(SummonShow, Component,
          FIELDS(m_Cards, m_Circle, m_Gather, m_Burst, m_Flash, m_Spotlight, m_Confetti, m_SpotlightSlot));

namespace
{
// One row for each grade from 0, read by the card's own turn and by the show around the batch.
struct Drama
{
    // Seconds for which the card trembles before it turns.
    float suspense;
    // Size of the burst. Half of it is also how far the glow swells during the suspense: 1.3 lets
    // it approach 1 + 1.3 * 0.5 = 1.65.
    float burstScale;
    const char* sound;
};

constexpr Drama Dramas[] = {
    {0, 0.5f, "RevealCommon"},    {0.1f, 0.6f, "RevealCommon"}, {0.35f, 0.8f, "RevealRare"},  {0.7f, 1, "RevealEpic"},
    {1.1f, 1.3f, "RevealLegend"}, {1.4f, 1.5f, "RevealLegend"}, {1.7f, 1.7f, "RevealLegend"}, {2, 2, "RevealLegend"},
};
// From these grades on a card keeps its light, the screen flashes, and the best prize gets the stage to itself.
constexpr int ShiningGrade = 2, FlashGrade = 3, SpotlightGrade = 4;
// The first card turns after the lead-in, and the others follow within the sweep.
constexpr float LeadIn = 0.55f, Sweep = 0.6f, HalfTurn = 0.08f, SpotlightSeconds = 1.8f;

const Drama& DramaOf(int grade)
{
    // Grades past the table share its last row.
    return Dramas[std::clamp(grade, 0, int(std::size(Dramas)) - 1)];
}

Color ColorOf(int grade)
{
    Color color;
    ReadValue("#" + Tables().m_GRD[grade].m_GradeColorCode, color);
    return color;
}

void Fire(Effect& effect, int grade)
{
    const float scale = DramaOf(grade).burstScale;
    effect.tint = ColorOf(grade);
    effect.GetNode().scale = {scale, scale, 1};
    effect.GetNode().Restart();
}

void PopIn(Node& node, Vec3 from, float seconds)
{
    // The tween is given just its target, so the starting size must be on the node first.
    node.scale = from;
    Tween::Scale(node, {1, 1, 1}, seconds).Ease(Ease::OutBack).Unscaled();
}
}

void GotchaListSlot::ShowTexts()
{
    const SummonPrize prize(*m_result);
    m_GradeLabel->SetText(prize.gradeText);
    m_NameLabel->SetText(prize.nameText);
    m_NameLabel->SetActive(!prize.nameText.empty());
}

void GotchaListSlot::OnLanguage()
{
    // The language can change before the slot has been given a result.
    if (m_result)
        ShowTexts();
}

void GotchaListSlot::SetData(GotchaCreateTable result)
{
    const SummonPrize prize(result);
    m_result = result;
    m_grade = prize.grade;
    ShowOnFrame(*m_IconSprite, *m_BGSprite, prize.icon, m_grade);
    ShowTexts();
    m_GradeEffectLine->tint = ColorOf(m_grade);

    // A turn still under way from an earlier result would otherwise go on to flip and scale this
    // card.
    StopTasks();
    Tween::Cancel(*m_Card);
    m_Card->scale = {1, 1, 1};
    m_GradeEffect->SetActive(false);
    ShowFace(true);
}

void GotchaListSlot::ShowFace(bool up)
{
    m_Card->rotation = 0;
    m_Front->SetActive(up);
    m_Texts->SetActive(up);
    m_Back->SetActive(!up);
    m_GlowSprite->SetActive(false);
    // On a card that lies face down this light would give the grade away.
    m_GradeEffectLine->SetActive(up && m_grade >= ShiningGrade);
}

void GotchaListSlot::TurnOver(float delay, float pace)
{
    // Relies on SetData having run before it, since the suspense, colours and sound come from
    // m_grade.
    ShowFace(false);
    PopIn(*m_Card, {0, 0, 1}, 0.25f * pace);
    Start(Turn(delay, pace));
}

Task GotchaListSlot::Turn(float delay, float pace)
{
    co_await RealSeconds(delay * pace);

    // The glow climbs through the colours of the grades, so nobody knows where it will stop.
    const float suspense = DramaOf(m_grade).suspense * pace;
    // A suspense of 0, as for grade 0, skips the loop and with it the division by zero.
    for (float waited = 0; waited < suspense; waited += Time::UnscaledDelta())
    {
        const float share = waited / suspense, size = 1 + share * DramaOf(m_grade).burstScale * 0.5f;
        m_GlowSprite->SetActive(true);
        // The share stays below 1, so the colour ends at the card's own grade: for grade 3, a
        // share of 0.5 gives int(0.5 * 4) = 2, and 0.9 gives 3.
        m_GlowSprite->tint = ColorOf(int(share * float(m_grade + 1)));
        m_GlowSprite->GetNode().scale = {size, size, 1};
        m_Card->rotation = std::sin(waited * 55) * share * float(2 + m_grade);
        co_await NextFrame();
    }

    // The card narrows to no width, and the faces are swapped while it is edge-on. The pace does
    // not shorten this part.
    Tween::Scale(*m_Card, {0, 1.1f, 1}, HalfTurn).Unscaled();
    co_await RealSeconds(HalfTurn);
    // A closing tween that is still alive would pull against the one that PopIn starts.
    Tween::Cancel(*m_Card);
    ShowFace(true);
    PopIn(*m_Card, {0.2f, 1.15f, 1}, 3 * HalfTurn);
    Fire(*m_GradeEffect, m_grade);
    PlaySfx(DramaOf(m_grade).sound);
}

float SummonShow::DelayOf(size_t place) const
{
    // Of 10 results, place 0 waits 0.55 s, place 5 waits 0.55 + 0.6 * 5 / 10 = 0.85 s and place 9
    // waits 1.09 s, before the pace is applied.
    return LeadIn + Sweep * float(place) / float(m_count);
}

void SummonShow::Deal(GotchaListSlot& slot, size_t place) const
{
    // At pace 0 the slot stays as SetData left it, face up.
    if (m_pace > 0)
        slot.TurnOver(DelayOf(place), m_pace);
}

void SummonShow::Play(const std::vector<GotchaCreateTable>& results, float pace)
{
    // An earlier Run may be cut off at any wait, even with the cards transparent and the spotlight
    // on, so its leftovers are reset below.
    StopTasks();
    m_pace = pace;
    m_count = results.size();
    m_Cards->alpha = 1;
    for (Node* node : {&m_Gather->GetNode(), &m_Burst->GetNode(), m_Flash.Get(), m_Spotlight.Get(), m_Confetti.Get()})
        node->SetActive(false);
    // An empty batch has no best result to dereference, and its count of 0 must not reach DelayOf.
    if (results.empty() || pace <= 0)
        return;
    // The last of the best, since it is the last to turn.
    const auto best = std::ranges::max_element(results.rbegin(), results.rend(), {},
                                               [](GotchaCreateTable result) { return SummonPrize(result).grade; });
    // Turns the reverse iterator into a place from the front: if the last of 10 results is best,
    // the distance to rend is 10 and the place is 9.
    m_bestPlace = size_t(results.rend() - best - 1);
    Start(Run(*best));
}

Task SummonShow::Run(GotchaCreateTable best)
{
    const int grade = SummonPrize(best).grade;
    PlaySfx("Summon");
    m_Circle->tint = ColorOf(0);
    PopIn(m_Circle->GetNode(), {0.3f, 0.3f, 1}, LeadIn * m_pace);
    m_Gather->SetActive(true);
    m_Gather->tint = ColorOf(0);
    // The same wait as that of the best card, so the climb below starts with its suspense.
    co_await RealSeconds(DelayOf(m_bestPlace) * m_pace);

    for (int step = 0; step <= grade; ++step)
    {
        m_Circle->tint = m_Gather->tint = ColorOf(step);
        if (step >= FlashGrade)
            PlaySfx("RevealRise");
        // The steps share out the best card's suspense, so the climb ends as that card turns:
        // grade 3 has four steps of 0.7 / 4 = 0.175 s at pace 1.
        co_await RealSeconds(DramaOf(grade).suspense * m_pace / float(grade + 1));
    }
    m_Gather->SetActive(false);
    if (grade < FlashGrade)
        co_return;

    Fire(*m_Burst, grade);
    // Play hides the flash but leaves its tween, which could still be fading it from the show
    // before.
    Tween::Cancel(*m_Flash);
    m_Flash->SetActive(true);
    m_Flash->alpha = 0.1f * float(grade);
    Tween::Alpha(*m_Flash, 0, 0.5f).Unscaled();
    // A hurried show has no time for the spotlight.
    if (grade < SpotlightGrade || m_pace < 1)
        co_return;

    m_Cards->alpha = 0;
    m_Spotlight->SetActive(true);
    // SetData alone leaves the slot face up, so the prize appears here without a turn.
    m_SpotlightSlot->SetData(best);
    PopIn(*m_Spotlight, {0.3f, 0.3f, 1}, 0.4f);
    m_Confetti->Restart();
    co_await RealSeconds(SpotlightSeconds);
    m_Spotlight->SetActive(false);
    m_Cards->alpha = 1;
}
