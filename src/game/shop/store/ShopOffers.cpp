/*
 * Decides whether an offer can be had, takes its price and hands over its goods. Saved counters
 * hold the purchases left today, and a day stamp tells whether they have been refilled. Both ways
 * of buying go through Charge, which does all its checks before it changes anything, and goods are
 * added only after it succeeds.
 */
#include "game/shop/store/ShopOffers.h"

#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/shop/adverts/AdmobRewardAds.h"

namespace
{
constexpr int None = -1;
constexpr int RubyAdvertOffer = 22, StepTicketAdvertOffer = 23;
constexpr int MostFreeUnits = 999;

// Takes the price and one of the day's purchases, or nothing at all.
bool Charge(const ShopTable& offer, int quantity)
{
    if (!ShopOffers::CheckStock(offer))
        return false;
    // The quantity raises the price only: ten units still use up one of the day's purchases.
    const int64_t price = ShopOffers::Price(offer, quantity);
    if (InvCount(offer.needpricetype) < price)
    {
        Toast("재료가 부족합니다.");
        PlaySfx("Refusal");
        return false;
    }
    Main::m_UserData->AddInvenItem(offer.needpricetype, -price);
    if (ShopOffers::HasDailyLimit(offer))
        --SelValue(offer.m_DayLimitLeftSEL);
    PlaySfx("Purchase");
    return true;
}
}

void ShopOffers::RefillIfDue()
{
    // StampToday asks and records in one step, so only the first call of a day goes on to the
    // refill.
    if (!StampToday(Sel::ShopDay))
        return;
    // The counter is set, not added to, so unused purchases do not carry over.
    for (const ShopTable& offer : Tables().m_SHT)
        if (HasDailyLimit(offer))
            SelValue(offer.m_DayLimitLeftSEL) = offer.m_DayLimitCnt;
}

void ShopOffers::CreditCoins()
{
    // Both cells are running totals: 120 granted and 100 credited leave 20 to add. Levelling them
    // afterwards makes a repeated call add nothing.
    const int64_t owed = int64_t(SelValue(Sel::ShopCoinsGranted)) - SelValue(Sel::ShopCoinsCredited);
    if (owed <= 0)
        return;
    Main::m_UserData->AddInvenItem(Inv::ShopCoin, owed, false);
    SelValue(Sel::ShopCoinsCredited) = SelValue(Sel::ShopCoinsGranted);
}

bool ShopOffers::HasDailyLimit(const ShopTable& offer)
{
    return offer.m_DayLimitLeftSEL != None;
}

bool ShopOffers::SoldOut(const ShopTable& offer)
{
    return HasDailyLimit(offer) && SelValue(offer.m_DayLimitLeftSEL) < 1;
}

bool ShopOffers::PaidByAdvert(const ShopTable& offer)
{
    return offer.index == RubyAdvertOffer || offer.index == StepTicketAdvertOffer;
}

bool ShopOffers::GiftWaits(const ShopTable& offer)
{
    // A counter at 0 may be left from an earlier day, since the refill waits for the shop to open.
    // A missing stamp for today therefore counts as a waiting gift.
    return offer.needprice == 0 && !PaidByAdvert(offer) && (!SoldOut(offer) || !StampedToday(Sel::ShopDay));
}

int ShopOffers::MostAffordable(const ShopTable& offer)
{
    if (offer.needprice <= 0)
        return MostFreeUnits;
    // Rounded down: funds of 950 at a price of 300 pay for 3 units.
    return ToInt(BigInt(InvCount(offer.needpricetype) / offer.needprice));
}

int64_t ShopOffers::Price(const ShopTable& offer, int quantity)
{
    // Widened before the multiplication, so a large quantity does not overflow int.
    return int64_t(quantity) * offer.needprice;
}

void ShopOffers::Buy(const ShopTable& offer)
{
    if (!Charge(offer, 1))
        return;
    Main::m_UserData->AddInvenItem(offer.getINVindex[0], offer.getvalue[0]);
    if (offer.getINVindex[1] != None)
        Main::m_UserData->AddInvenItem(offer.getINVindex[1], offer.getvalue[1]);
}

void ShopOffers::BuyUnits(const ShopTable& offer, int quantity)
{
    // Zero units would cost nothing yet use up one of the day's purchases, so they are turned away
    // before Charge.
    if (quantity <= 0 || !Charge(offer, quantity))
        return;
    Main::m_UserData->AddInvenItem(offer.getINVindex[0], quantity);
}

bool ShopOffers::CheckStock(const ShopTable& offer)
{
    if (SoldOut(offer))
        Toast("내일 다시 받으 실 수 있습니다.");
    return !SoldOut(offer);
}

void ShopOffers::WatchAdvert(const ShopTable& offer)
{
    Main::m_AdmobRewardAds->ShowRewardAds(offer.index == RubyAdvertOffer ? AdsType::OptionRuby : AdsType::StepTicket);
}
