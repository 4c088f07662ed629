#pragma once

#include "game/shell/Window.h"
#include "platform/Adverts.h"

// The advert service of a device that has none: a plain screen that pays after five seconds.
class AdvertScreen : public Window, public AdvertService
{
public:
    void Load(const std::string& unitId, Loaded done) override;
    // Closing it before the time is up pays nothing.
    void CloseWindow() override;

    Ref<Gauge> m_Gauge;
    Ref<Label> m_LeftTimeLabel;
    // While it is set, every load fails.
    bool m_Offline = false;

    void OnUpdate() override;

private:
    class Advert;

    void Play(std::shared_ptr<RewardedAdvert> advert, std::function<void()> onReward);
    void ShowTimeLeft();

    std::shared_ptr<RewardedAdvert> m_playing;
    std::function<void()> m_onReward;
    float m_left = 0;
};
