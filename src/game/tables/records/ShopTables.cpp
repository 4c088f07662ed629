/*
 * Fills the records of the shops, summons, drops, artifacts, redeem codes and the spin wheel from
 * table rows. Each method reads one row in column order and only stores what it finds: it checks
 * no limit, price or expiry, so that is left to the code that uses the records. The shop tables
 * look alike but order their columns differently, so a call sequence can't be copied from one to
 * another.
 */
#include "game/tables/records/ShopTables.h"

#include "game/tables/RowReader.h"

void ShopTable::Read(RowReader& row)
{
    row.Read(index);
    row.Read(Category);
    row.Read(m_MultipleBuyAble);
    row.Read(SubType);
    row.Read(LimitBuyCnt);
    row.Read(itemname);
    row.Read(SubTitle);
    row.Read(subitemname);
    row.Read(m_DayLimitCnt);
    row.Read(m_DayLimitLeftSEL);
    row.Read(needpricetype);
    row.Read(needprice);
    row.Read(gettype);
    // Two rewards follow as index and value pairs. Unlike the counts of the reward tables, the
    // values go through Read, so the member's own type decides how the cell is read.
    row.Read(getINVindex[0]);
    row.Read(getvalue[0]);
    row.Read(getINVindex[1]);
    row.Read(getvalue[1]);
    // Passes the cell between the second reward and the image name, which has no member. Removing
    // this line would put that cell into ShopImageName and shift the rest.
    row.Skip();
    row.Read(ShopImageName);
    row.Read(m_fScale);
    row.Read(m_UnlockStageIndex);
    row.Read(NeedPriceText);
}

void GuildShopTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_iUse);
    row.Read(m_iShopGrade);
    row.Read(m_iEndTimeSel);
    row.Read(m_Name);
    row.Read(m_iMin);
    row.Read(m_iNeedGuildCoinCnt);
    row.Read(m_IconFileName);
}

void FollowShopTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_iUse);
    // The item index stands before the name here, whereas GuildShopTable has no such index and
    // goes on with its grade.
    row.Read(m_iGetINVIndex);
    row.Read(m_Name);
    row.Read(m_iGetCnt);
    row.Read(m_iNeedFollowCoinCnt);
    row.Read(m_IconFileName);
}

void StoryShopTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_iUse);
    // An item is named by two cells, a type and an index, so the index means little without the
    // type read just before it.
    row.Read(m_iItemType);
    row.Read(m_iItemIndex);
    row.Read(m_Name);
    row.Read(m_iGetCnt);
    row.Read(m_iBuyLimitCnt);
    row.Read(m_iBuyLimit_SEL);
    row.Read(m_iNeedStoryCoinCnt);
    row.Read(m_IconFileName);
}

void SummonListTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_Name);
    row.Read(m_NeedTicketINV);
    row.Read(m_SummonItemType);
    row.Read(m_SummonCnt_Sel);
    row.Read(m_GetRewardLevel_Sel);
    row.Read(m_AdsShowCnt_Sel);
    row.Read(m_NeedJewel);
}

void WeaponDropTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_DevText);
    row.Read(m_NeedDropMinCnt);
    row.Read(m_NeedDropMaxCnt);
}

void StarDustTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_iBUFindex);
    row.Read(m_iLeftTime_Sel);
    row.Read(m_iAdsLeftCnt_Sel);
}

void RubyArtifactTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_Use);
    row.Read(m_Type);
    row.Read(m_Name);
    row.Read(m_iBUFIndex);
    row.Read(m_IconFileName);
    row.Read(m_NeedINVIndex);
    row.Read(m_NeedINVCnt);
}

void RedeemCodeTable::Read(RowReader& row)
{
    row.Read(m_index);
    row.Read(m_strCode);
    row.Read(m_iGetSELIndex);
    row.Read(m_iINVindex);
    row.Read(m_iGetCnt);
    // The expiry is stored as it stands; a row is loaded whether or not its code has run out.
    row.Read(m_iExpiration);
}

void SpinWheelTable::Read(RowReader& row)
{
    row.Read(m_index);
    row.Read(m_RewardType);
    row.Read(m_RewardCnt);
    row.Read(m_IconFileName);
    row.Read(m_BGFileName);
    row.Read(Explain);
}
