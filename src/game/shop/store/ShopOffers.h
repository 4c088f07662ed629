#pragma once

#include <cstdint>

struct ShopTable;

// The rules of the common shop.
namespace ShopOffers
{
// Gives every row its daily purchases back, once a server day.
void RefillIfDue();
// Credits the medals that the server has granted since the last time.
void CreditCoins();

bool HasDailyLimit(const ShopTable& offer);
bool SoldOut(const ShopTable& offer);
bool PaidByAdvert(const ShopTable& offer);
// It costs nothing and is still to be had today, or will be once the shop is opened.
bool GiftWaits(const ShopTable& offer);
// The most that the player's funds pay for.
int MostAffordable(const ShopTable& offer);
int64_t Price(const ShopTable& offer, int quantity);

// The row's own goods, and `quantity` units of its first item. Both say why when they refuse.
void Buy(const ShopTable& offer);
void BuyUnits(const ShopTable& offer, int quantity);
// False, with the message, when the row is sold out.
bool CheckStock(const ShopTable& offer);
void WatchAdvert(const ShopTable& offer);
}
