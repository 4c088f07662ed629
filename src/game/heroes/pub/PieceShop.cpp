/*
 * Keeps the pub's offers as runs of saved cells, one run for each property, with the offer's index
 * as the offset. The price itself isn't saved: OfferAt derives it from the cards, the character's
 * grade and the saved currency kind.
 */
#include "game/heroes/pub/PieceShop.h"

#include "game/heroes/newchars/NewCharRules.h"
#include "game/shell/Game.h"

namespace
{
constexpr int LeastCards = 2, MostCards = 5;
constexpr int RubiesPerCoin = 10000;
}

PieceShop::Offer PieceShop::OfferAt(int index)
{
    Offer offer;
    offer.character = NewChars::Roster().at(SelValue(Sel::PieceOfferCharacter + index));
    offer.cards = SelValue(Sel::PieceOfferPieces + index);
    offer.bought = SelValue(Sel::PieceOfferBought + index) == 1;
    const bool forRubies = SelValue(Sel::PieceOfferPriceKind + index) == 1;
    const int64_t coins = int64_t(offer.cards) * Tables().m_GRD[offer.character->m_iGrade].m_OnePieceScoutCoin;
    offer.priceItem = forRubies ? Inv::Ruby : Inv::PieceCoin;
    // With 3 cards at 2 coins each, the price is 6 coins or 60000 rubies.
    offer.price = forRubies ? coins * RubiesPerCoin : coins;
    return offer;
}

void PieceShop::DrawOffers()
{
    for (int i = 0; i < Sel::PieceOfferCount; ++i)
    {
        // Each offer is drawn on its own, so one character can turn up in several.
        SelValue(Sel::PieceOfferCharacter + i) = Random.Range(0, int(NewChars::Roster().size()));
        SelValue(Sel::PieceOfferPieces + i) = Random.Range(LeastCards, MostCards + 1);
        SelValue(Sel::PieceOfferPriceKind + i) = Random.Range(0, 2);
        SelValue(Sel::PieceOfferBought + i) = 0;
    }
}

void PieceShop::CatchUp()
{
    // The day's count and the timed draw are independent: a new day restores the free refreshes
    // without changing the offers.
    if (StampToday(Sel::PieceShopDay))
        SelValue(Sel::PieceShopRefreshes) = 0;
    if (Main::m_ServerTime > double(SelValue(Sel::PieceShopRefreshTime)) + RefreshSeconds)
    {
        SelValue(Sel::PieceShopRefreshTime) = ServerSeconds();
        DrawOffers();
    }
}

int PieceShop::SecondsLeft()
{
    return ToInt(double(SelValue(Sel::PieceShopRefreshTime)) - ServerSeconds() + RefreshSeconds);
}

int64_t PieceShop::RefreshPrice(int refreshes)
{
    if (refreshes < FreeRefreshes)
        return 0;
    // The curve starts at the first paid refresh: 10 made today gives step 0 of 20, and 29 gives
    // step 19.
    return ToInt64(
        CommonFuctions::CalculateLogValue(10000, 1000000, MaxRefreshes - FreeRefreshes, refreshes - FreeRefreshes));
}
