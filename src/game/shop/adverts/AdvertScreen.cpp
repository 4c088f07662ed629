/*
 * Plays a timed screen as an advert. Load hands out an Advert, whose Show passes itself and the
 * reward callback to Play; OnUpdate then counts m_left down, runs the reward at zero and closes.
 * An early close reaches CloseWindow alone, so onClosed still runs but the reward does not.
 */
#include "game/shop/adverts/AdvertScreen.h"

#include <cmath>

COMPONENT(AdvertScreen, Window, FIELDS(m_Gauge, m_LeftTimeLabel, m_Offline));

namespace
{
constexpr float AdvertSeconds = 5;
// The time during which the game was minimised was not watched.
constexpr float LongestStep = 0.1f;
}

// One showing of the screen.
class AdvertScreen::Advert : public RewardedAdvert, public std::enable_shared_from_this<Advert>
{
public:
    Advert(AdvertScreen& screen, std::string unitId) : m_screen(&screen), m_unitId(std::move(unitId)) {}

    // An advert can be shown once, and not while the screen is playing another.
    bool CanShow() const override { return !m_shown && !m_screen->m_playing; }
    std::string ResponseInfo() const override { return "stand-in for " + m_unitId; }

    void Show(std::function<void()> onReward) override
    {
        m_shown = true;
        // The screen gets a share of its own, which requires the advert to have been made by
        // make_shared, as Load does.
        m_screen->Play(shared_from_this(), std::move(onReward));
    }

private:
    Ref<AdvertScreen> m_screen;
    std::string m_unitId;
    bool m_shown = false;
};

void AdvertScreen::Load(const std::string& unitId, Loaded done)
{
    if (m_Offline)
        done(nullptr, "offline");
    else
        done(std::make_shared<Advert>(*this, unitId), {});
}

void AdvertScreen::Play(std::shared_ptr<RewardedAdvert> advert, std::function<void()> onReward)
{
    m_playing = std::move(advert);
    m_onReward = std::move(onReward);
    m_left = AdvertSeconds;
    ShowTimeLeft();
    Show();
}

void AdvertScreen::CloseWindow()
{
    Hide();
    // m_playing is cleared before the handler runs, and the local share keeps the advert alive if
    // the handler makes its owner let go of it.
    if (const auto advert = std::exchange(m_playing, nullptr); advert && advert->onClosed)
        advert->onClosed();
}

void AdvertScreen::OnUpdate()
{
    if (!m_playing)
        return;
    // A frame that took 3 seconds still takes only 0.1 off the time.
    m_left -= std::min(Time::UnscaledDelta(), LongestStep);
    ShowTimeLeft();
    if (m_left > 0)
        return;
    m_onReward();
    CloseWindow();
}

void AdvertScreen::ShowTimeLeft()
{
    m_Gauge->SetRatio(AdvertSeconds - m_left, AdvertSeconds);
    m_LeftTimeLabel->SetText(Format("{0}", int(std::ceil(m_left))));
}
