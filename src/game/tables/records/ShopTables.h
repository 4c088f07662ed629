#pragma once

#include "game/tables/Cells.h"

// An offer of the common shop.
struct ShopTable
{
    int index = 0;
    int Category = 0;
    int m_MultipleBuyAble = 0;
    int SubType = 0;
    int LimitBuyCnt = 0; // -1 for no limit
    LocalText itemname;
    LocalText SubTitle;
    LocalText subitemname;
    int m_DayLimitCnt = 0;
    int m_DayLimitLeftSEL = 0; // -1 for no daily allowance
    int needpricetype = 0;
    int needprice = 0;
    int gettype = 0;
    FixedArray<int, 2> getINVindex;
    FixedArray<int, 2> getvalue;
    std::string ShopImageName;
    float m_fScale = 0;
    int m_UnlockStageIndex = 0;
    LocalText NeedPriceText;

    // In memory only.
    int m_BuyCnt = 0;

    void Read(RowReader& row);
};

// A timed boost of the clan shop.
struct GuildShopTable
{
    int m_Index = 0;
    int m_iUse = 0;
    int m_iShopGrade = 0;
    int m_iEndTimeSel = 0;
    LocalText m_Name;
    int m_iMin = 0;
    int m_iNeedGuildCoinCnt = 0;
    std::string m_IconFileName;

    void Read(RowReader& row);
};

// An item of the follow shop.
struct FollowShopTable
{
    int m_Index = 0;
    int m_iUse = 0;
    int m_iGetINVIndex = 0;
    std::string m_Name;
    int m_iGetCnt = 0;
    int m_iNeedFollowCoinCnt = 0;
    std::string m_IconFileName;

    void Read(RowReader& row);
};

// An offer of the story shop.
struct StoryShopTable
{
    int m_Index = 0;
    int m_iUse = 0;
    int m_iItemType = 0; // 0 names an INV row, 1 a YST row
    int m_iItemIndex = 0;
    LocalText m_Name;
    int m_iGetCnt = 0;
    int m_iBuyLimitCnt = 0;
    int m_iBuyLimit_SEL = 0;
    int m_iNeedStoryCoinCnt = 0;
    std::string m_IconFileName;

    void Read(RowReader& row);
};

// A list that can be summoned from.
struct SummonListTable
{
    int m_Index = 0;
    LocalText m_Name;
    int m_NeedTicketINV = 0;
    int m_SummonItemType = 0;
    int m_SummonCnt_Sel = 0;
    int m_GetRewardLevel_Sel = 0;
    int m_AdsShowCnt_Sel = 0; // -1 for no advert summon
    int m_NeedJewel = 0;

    // In memory only.
    int m_CurDropLevel = 0;

    void Read(RowReader& row);
};

// The bracket of summon counts that makes one summon level.
struct WeaponDropTable
{
    int m_Index = 0;
    std::string m_DevText;
    int m_NeedDropMinCnt = 0;
    int m_NeedDropMaxCnt = 0;

    void Read(RowReader& row);
};

// A star-dust effect.
struct StarDustTable
{
    int m_Index = 0;
    int m_iBUFindex = 0;
    int m_iLeftTime_Sel = 0;
    int m_iAdsLeftCnt_Sel = 0;

    void Read(RowReader& row);
};

// An artifact that is levelled by paying for it.
struct RubyArtifactTable
{
    int m_Index = 0;
    int m_Use = 0;
    int m_Type = 0;
    LocalText m_Name;
    int m_iBUFIndex = 0;
    std::string m_IconFileName;
    int m_NeedINVIndex = 0;
    int m_NeedINVCnt = 0;

    void Read(RowReader& row);
};

// A coupon code.
struct RedeemCodeTable
{
    int m_index = 0;
    std::string m_strCode;
    int m_iGetSELIndex = 0;
    int m_iINVindex = 0;
    int m_iGetCnt = 0;
    int m_iExpiration = 0;

    void Read(RowReader& row);
};

// A field of the spin wheel.
struct SpinWheelTable
{
    int m_index = 0;
    int m_RewardType = 0;
    int m_RewardCnt = 0;
    std::string m_IconFileName;
    std::string m_BGFileName;
    LocalText Explain;

    void Read(RowReader& row);
};
