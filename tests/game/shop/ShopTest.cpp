/*
 * Tests what the shop pays out and charges for rewarded adverts, quantity purchases and the
 * attendance reward. The tests set balances, counters or table rows directly, act through window
 * scripts or direct calls, and then compare inventory and counters. The fixture starts with zero
 * rubies in a paused game, so a change in a count comes from the step under test.
 */
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/shell/MessageBoxManager.h"
#include "game/shop/adverts/AdmobRewardAds.h"
#include "game/shop/adverts/AdvertScreen.h"
#include "game/shop/store/CommonShopWindow.h"
#include "game/shop/store/ShopOffers.h"
#include "support/GameTest.h"

#include <climits>

namespace
{
// Signed in with no rubies, and paused, so that nothing drops.
class ShopTest : public GameTest
{
protected:
    void SetUp() override { Run("signin\ntap ClickPauseBtn\nset inv 1 0"); }

    static AdmobRewardAds& Adverts() { return *Main::m_AdmobRewardAds; }
    static void SetRubies(const BigInt& count) { Tables().m_INV[Inv::Ruby].m_iValue = count; }

    // Finds the first row whose m_MultipleBuyAble is 1; the table must hold one. The reference is
    // to the live row, so edits through it reach the shop.
    static ShopTable& QuantityOffer() { return *std::ranges::find(Tables().m_SHT, 1, &ShopTable::m_MultipleBuyAble); }
};

TEST_F(ShopTest, ASecondRequestDoesNotChangeTheRewardThatWasEarned)
{
    Adverts().ShowRewardAds(AdsType::OptionRuby);
    Run("until closed AdvertScreen 6");
    // The first advert ran to its end, while this one is closed after a second. Counts are read
    // only after both, so a reward type overwritten here would show up as step tickets.
    Adverts().ShowRewardAds(AdsType::StepTicket);
    Run("wait 1\ntap Advert/Close\nwait 6");
    EXPECT_EQ(InvCount(Inv::Ruby), 10000);
    EXPECT_EQ(InvCount(Inv::StepTicket), 0);
}

TEST_F(ShopTest, AnAdvertWithoutARewardPaysNothingAndOneThatIsShowingIsNotReady)
{
    const std::string before = UserData::CreateInvenCntState();
    Adverts().ShowRewardAds(AdsType::Speed);
    EXPECT_FALSE(Adverts().isRewardAdsReady());
    // Requested while the first advert is still up: it must not pay, which the unchanged snapshot
    // shows.
    Adverts().ShowRewardAds(AdsType::OptionRuby);
    Run("wait 7\nexpect closed AdvertScreen");
    EXPECT_TRUE(Main::m_MessageBoxManager->isShow);
    EXPECT_EQ(UserData::CreateInvenCntState(), before);
    EXPECT_TRUE(Adverts().isRewardAdsReady());
}

TEST_F(ShopTest, AFailedLoadIsLoggedPaysNothingAndIsTriedAgainAtTheNextRequest)
{
    Adverts().m_Service->m_Offline = true;
    Adverts().LoadRewardedAd();
    EXPECT_THROW(driver.Step(), std::exception);

    Adverts().m_Service->m_Offline = false;
    Adverts().ShowRewardAds(AdsType::OptionRuby);
    // This request opens no advert, but by the end of the wait one is loaded and ready.
    Run("expect closed AdvertScreen\nuntil text \"No advert is ready\" 1\nwait 7");
    EXPECT_EQ(InvCount(Inv::Ruby), 0);
    EXPECT_EQ(SelValue(Sel::RubyAdvertsWatched), 0);
    EXPECT_TRUE(Adverts().isRewardAdsReady());
}

TEST_F(ShopTest, AQuantityIsPricedIn64BitsAndBoundedByAnInt)
{
    const ShopTable& offer = QuantityOffer();
    const BigInt rubies("1000000000000000000000000"), owned = InvCount(offer.getINVindex[0]);
    SetRubies(rubies);
    Main::m_ShopMultiBuyWindow->OpenWindow(offer);
    Run("wait 1\ntap Quantity/Max\ntap Quantity/Plus\nlint\ntap Quantity/Buy");
    // INT_MAX is widened before the product, since an int would overflow at a price of 2 already.
    // Plus after Max must leave the quantity at the bound.
    EXPECT_EQ(InvCount(Inv::Ruby), rubies - BigInt(INT_MAX) * offer.needprice);
    EXPECT_EQ(InvCount(offer.getINVindex[0]), owned + INT_MAX);
}

TEST_F(ShopTest, FundsAreTestedAgainAtThePurchase)
{
    const ShopTable& offer = QuantityOffer();
    const BigInt owned = InvCount(offer.getINVindex[0]);
    SetRubies(3 * offer.needprice);
    Main::m_ShopMultiBuyWindow->OpenWindow(offer);
    Run("wait 1\ntap Quantity/Max");
    // One ruby short of three units, after the quantity was chosen. The order is refused whole,
    // not cut down to two.
    SetRubies(3 * offer.needprice - 1);
    Run("tap Quantity/Buy\nexpect closed ShopMultiBuyWindow");
    EXPECT_EQ(InvCount(Inv::Ruby), 3 * offer.needprice - 1);
    EXPECT_EQ(InvCount(offer.getINVindex[0]), owned);
}

TEST_F(ShopTest, AFreeQuantityOfferIsBoundedAndKeepsItsDailyLimit)
{
    ShopTable& offer = QuantityOffer();
    offer.needprice = 0;
    offer.m_DayLimitLeftSEL = Sel::RubyAdvertsLeft;
    SelValue(offer.m_DayLimitLeftSEL) = 1;
    const BigInt owned = InvCount(offer.getINVindex[0]);
    // At price 0 the funds set no bound. The daily limit of 1 covers one order of 999 units, and
    // the second attempt adds nothing; two orders would give 1998.
    for (int attempt = 0; attempt < 2; ++attempt)
        ShopOffers::BuyUnits(offer, ShopOffers::MostAffordable(offer));
    EXPECT_EQ(InvCount(offer.getINVindex[0]), owned + 999);
}

TEST_F(ShopTest, AnAttendanceItemLeavesNoRubySourceBehind)
{
    SelValue(Sel::Attendance30Taken) = 1;
    // Were this item rubies, its own source count could explain a nonzero result in the last
    // check.
    ASSERT_NE(Tables().m_DAY30[1].m_iInvIndex, Inv::Ruby);
    Run("call Day30RewardWindow::ClickGetBtn");
    ASSERT_EQ(SelValue(Sel::Attendance30Taken), 2);
    Main::m_UserData->AddInvenItem(Inv::Ruby, 7, false);
    EXPECT_EQ(SelValue(Sel::RubyFromAttendance30), 0);
}
}
