/*
 * An advert component that does nothing: none is ever ready, and a request to show one is dropped.
 */
#pragma once

#include "engine/scene/Component.h"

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

// The rewarded adverts.
class AdmobRewardAds : public Component
{
public:
    bool isRewardAdsReady() const { return false; }
    void ShowRewardAds(AdsType) {}
};
