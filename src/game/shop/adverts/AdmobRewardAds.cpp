/*
 * Runs the round of a rewarded advert: load, show, pay, load the next. LoadRewardedAd stores what
 * the service delivers and hooks its closing and its failure to show back to itself. When a shown
 * advert reports its reward, ScheduleGrant waits half a second and GetRewardAds pays by type,
 * either into the inventory or through the slot that asked.
 */
#include "game/shop/adverts/AdmobRewardAds.h"

#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/shop/adverts/AdvertScreen.h"

COMPONENT(AdmobRewardAds, Component, FIELDS(m_Service, adUnitId));

namespace
{
constexpr float GrantDelay = 0.5f;
constexpr int AdvertRubies = 10000, AdvertStepTickets = 5;

// Moves one advert from the first row to the second: 3 left and 2 watched become 2 and 3.
void CountAdvert(int leftRow, int watchedRow)
{
    SelValue(leftRow) = SaturatingAdd(SelValue(leftRow), -1);
    SelValue(watchedRow) = SaturatingAdd(SelValue(watchedRow), 1);
}

// By name, since a slot's class is its window's own.
void CallSlot(const RefBase& slot, std::string_view handler)
{
    // Nothing is called when the cast yields no component. The handler must be registered on the
    // slot's type, as the result of FindMember is used at once.
    if (auto* component = dynamic_cast<Component*>(slot.GetObject()))
        component->Type()->FindMember(handler)->call(*component, 0);
}

void GetRewardAds(AdsType type, const Ref<StarDustListSlot>& starDust, const Ref<SummonListSlot>& summon)
{
    UserData& user = *Main::m_UserData;
    switch (type)
    {
    case AdsType::OptionRuby:
        CountAdvert(Sel::RubyAdvertsLeft, Sel::RubyAdvertsWatched);
        // Set before the rubies are added, so their source is already named when AddInvenItem
        // runs.
        user.m_GetRubyMethod = Sel::RubyFromAdverts;
        user.AddInvenItem(Inv::Ruby, AdvertRubies);
        break;
    case AdsType::StepTicket:
        CountAdvert(Sel::StepTicketAdvertsLeft, Sel::StepTicketAdvertsWatched);
        user.AddInvenItem(Inv::StepTicket, AdvertStepTickets);
        break;
    case AdsType::StarDustAds: CallSlot(starDust, "AddAdsTime"); break;
    case AdsType::WeaponAds: CallSlot(summon, "EndAdsShow"); break;
    default: break;
    }
}
}

bool AdmobRewardAds::isRewardAdsReady() const
{
    return rewardedAd && rewardedAd->CanShow();
}

void AdmobRewardAds::ShowRewardAds(AdsType type)
{
    m_AdsType = type;
    if (isRewardAdsReady())
        return rewardedAd->Show([this, type] { ScheduleGrant(type); });

    const LocalText notReady = TrEach("광고가 준비되지 않았습니다. 잠시후 다시 시도해 주세요.");
    rewardedAd ? ShowNotice(notReady) : ToastText(notReady);
    LoadRewardedAd();
}

void AdmobRewardAds::LoadRewardedAd()
{
    // Dropping the old advert first keeps isRewardAdsReady false until a new one arrives. After a
    // failed load it stays empty, and the next ShowRewardAds tries again.
    rewardedAd.reset();
    m_Service->Load(adUnitId, [this](std::shared_ptr<RewardedAdvert> advert, const std::string& error) {
        if (!advert)
            return Log::Error("Rewarded ad failed to load an ad with error : " + error);
        Log::Info("Rewarded ad loaded with response : " + advert->ResponseInfo());
        rewardedAd = std::move(advert);
        // Uses the stored pointer, since advert was emptied by the move.
        RegisterReloadHandler(*rewardedAd);
    });
}

void AdmobRewardAds::RegisterReloadHandler(RewardedAdvert& advert)
{
    advert.onClosed = [this] { LoadRewardedAd(); };
    advert.onShowFailed = [this](const std::string&) { LoadRewardedAd(); };
}

// The grant carries its own type and slots, so a request made while it waits cannot change what was earned.
void AdmobRewardAds::ScheduleGrant(AdsType type)
{
    Tween::Call(GetNode(), GrantDelay, [type, starDust = m_StarDustListSlot, summon = m_pSMLTSlot] {
        GetRewardAds(type, starDust, summon);
    }).Unscaled();
}
