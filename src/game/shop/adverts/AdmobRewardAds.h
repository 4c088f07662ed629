#pragma once

#include "engine/scene/Component.h"

class AdvertScreen;
class RewardedAdvert;
class StarDustListSlot;
class SummonListSlot;

// What an advert is watched for. The first three pay nothing.
enum class AdsType
{
    Speed,
    StageReward,
    CircleBall,
    OptionRuby,
    StarDustAds,
    WeaponAds,
    StepTicket
};

// Keeps one rewarded advert loaded, shows it when a feature asks, and pays once it was watched to the end.
class AdmobRewardAds : public Component
{
public:
    bool isRewardAdsReady() const;
    void ShowRewardAds(AdsType type);
    void LoadRewardedAd();

    Ref<AdvertScreen> m_Service;
    std::string adUnitId;
    AdsType m_AdsType = AdsType::Speed;
    // The slots that pay for StarDustAds and WeaponAds. A slot enters itself here when it asks.
    Ref<StarDustListSlot> m_StarDustListSlot;
    Ref<SummonListSlot> m_pSMLTSlot;

    void OnStart() override { LoadRewardedAd(); }

private:
    void RegisterReloadHandler(RewardedAdvert& advert);
    void ScheduleGrant(AdsType type);

    std::shared_ptr<RewardedAdvert> rewardedAd;
};
