#pragma once

#include <cstdint>

struct NewYongSaTable;

// The pub's six offers of cards, which change every three hours or on demand.
namespace PieceShop
{
constexpr int RefreshSeconds = 10800;
// Manual refreshes a day: the free ones, and all of them.
constexpr int FreeRefreshes = 10, MaxRefreshes = 30;

// One offer as it is saved.
struct Offer
{
    NewYongSaTable* character = nullptr;
    int cards = 0;
    int priceItem = 0;
    int64_t price = 0;
    bool bought = false;
};

Offer OfferAt(int index);
void DrawOffers();
// Restarts the day's count and draws new offers, each when it is due.
void CatchUp();
int SecondsLeft();
// The rubies that the next manual refresh costs, after this many today.
int64_t RefreshPrice(int refreshes);
}
