/*
 * Gives each field of the login record its index, and its kind as the letter at the same index in
 * LoginShape. The order is the layout of the record, so a field must be added, moved or removed in
 * both lists together.
 */
#pragma once

#include <cstddef>
#include <string_view>

// The fields of the login reply's one record, which carries the whole account.
namespace LoginField
{
// Plain numbers counted from 0: LowestVersion is 41, and the letter at 41 is f.
enum : size_t
{
    AccountNumber,
    AccountCode,
    NickName,
    UserId,
    SecurityCode,
    LoginKey,
    Language,
    Inventory,
    Selected,
    BuffLevels,
    WeaponLevels,
    WeaponEnchants,
    // Holds its place, so that OtherSum stays at 13.
    Unused,
    OtherSum,
    GoldSum,
    RubySum,
    ExpSum,
    MaxDamage,
    MinDamage,
    HitsTaken,
    HitsDealt,
    GetRuby,
    UseRuby,
    GetGold,
    UseGold,
    HitTakenRises,
    HitDealtRises,
    Kills,
    MoveDistance,
    GRTNormal,
    GRTPremium,
    SRTNormal,
    SRTPremium,
    MKRT,
    NewEquips,
    TextStates,
    ChatBans,
    ServerTime,
    ServerState,
    NoticeKorean,
    NoticeEnglish,
    LowestVersion,
    MondayCount,
    Week,
    WeekEnd,
    DayEnd,
    WeekDay,
    Year,
    Month,
    Day,
    YMD,
    Hour,
    DayMissions,
    StoreVersionAndroid,
    StoreVersionIos,
    ClanIndex,
    ClanName,
    ClanJoinDay,
    BestAzitAttack,
    LastAzitBattle,
    AzitEntries,
    Count
};
}

// The kind of each field, as Record::Check reads it.
inline constexpr std::string_view LoginShape = "iitttii"
                                               "BIIIIt"
                                               "llllddll"
                                               "llddllld"
                                               "IIIIIttt"
                                               "dittf"
                                               "iiiiiiiiii"
                                               "Itt"
                                               "ittdii";
// Catches a field added to one list only, but not two fields that change places, as the count
// stays 61.
static_assert(LoginShape.size() == LoginField::Count && LoginField::Count == 61);
