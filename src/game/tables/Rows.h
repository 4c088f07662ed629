#pragma once

// The rows that code addresses by number. Every other row is named by a column of some table.

// Rows of SEL, the numbers of the player's state. A "Day" row holds a server date, a "Week" row a server week.
namespace Sel
{
constexpr int HighestStage = 0;
constexpr int CurrentStage = 1;
constexpr int Job = 2;
constexpr int PlayerLevel = 6;
constexpr int Title = 1736;
constexpr int ClassRank = 1927;
constexpr int KillCount = 615;
constexpr int NicknameChanges = 1276;
constexpr int ChatFace = 1300;
constexpr int RepeatStage = 1309;
constexpr int AutoGodMode = 1310;

// The chosen preset of each deck.
constexpr int PresetCount = 3;
constexpr int SkillHeroPreset = 3;
constexpr int RunePreset = 4;
constexpr int SuperSkillHeroPreset = 5;
constexpr int WeaponPreset = 7;
constexpr int AccessoryPreset = 8;
constexpr int StatHeroPreset = 239;
constexpr int FloatSwordPreset = 478;

// Cell i of preset p is first row + stride * p + i.
constexpr int StatHeroDeck = 212;
constexpr int StatHeroDeckStride = 3;
constexpr int WeaponDeck = 279;
constexpr int WeaponDeckStride = 3;
constexpr int SkillHeroDeck = 348;
constexpr int SkillHeroDeckStride = 3;
constexpr int SuperSkillHeroDeck = 1137;
constexpr int SuperSkillHeroDeckStride = 3;
constexpr int FloatSwordDeck = 453;
constexpr int FloatSwordDeckStride = 5;
constexpr int RuneDeck = 828;
constexpr int RuneDeckStride = 6;
constexpr int AccessoryOption = 636;
constexpr int AccessoryValue = 732;
constexpr int AccessoryStride = 24;

// The worn costume of type t is WornCostume + t.
constexpr int WornCostume = 609;
constexpr int WornDress = 609;
constexpr int WornLeftWeapon = 610;
constexpr int WornRightWeapon = 611;

// Growth.
constexpr int LevelPointsSpent = 613;
constexpr int JobStonesSpent = 614;
constexpr int StarDustAdvertDay = 1063;
constexpr int ArtifactStoneDay = 1065;
constexpr int ArtifactStoneBuysLeft = 1066;
constexpr int SummonAdvertDay = 1192;
constexpr int LastNewEquipId = 1592;

// The counters of the seeded draws.
constexpr int BlessDraws = 1451;
constexpr int OfflineDraws = 1452;
constexpr int StoryOptionDraws = 1453;
constexpr int AccessoryOptionDraws = 1454;
constexpr int CastleOptionDraws = 1874;

// The piece shop of the pub. Offer s is each of the four runs + s.
constexpr int PieceShopDay = 2357;
constexpr int PieceShopRefreshTime = 2358;
constexpr int PieceShopRefreshes = 2359;
constexpr int PieceOfferCharacter = 2360;
constexpr int PieceOfferPieces = 2366;
constexpr int PieceOfferPriceKind = 2372;
constexpr int PieceOfferBought = 2378;
constexpr int PieceOfferCount = 6;

// The server times at which the boosts end. The strong one of a pair wins while it runs.
constexpr int ExpBoostEnd = 1228;
constexpr int DamageBoostEnd = 1229;
constexpr int RegenBoostEnd = 1230;
constexpr int SpeedBoostEnd = 1231;
constexpr int GoldBoostEnd = 1232;
constexpr int OfflineBoostEnd = 1233;
constexpr int StrongExpBoostEnd = 1234;
constexpr int StrongDamageBoostEnd = 1235;
constexpr int StrongRegenBoostEnd = 1236;
constexpr int StrongSpeedBoostEnd = 1237;
constexpr int StrongGoldBoostEnd = 1238;
constexpr int StrongOfflineBoostEnd = 1239;

// Modes.
constexpr int NextQuest = 1227;
constexpr int LastInfinityStep = 1252;
constexpr int PvPPlays = 1262;
constexpr int DpsPlays = 1263;
constexpr int LastStepReached = 1266;
constexpr int TotalSteps = 1288;
constexpr int RandomPvPWins = 1315;
constexpr int RandomPvPPlays = 1316;
constexpr int ClassPvPTriesLeft = 1320;
constexpr int ClassPvPTriesDay = 1321;
constexpr int ClassPvPPointsClaimed = 1322;
constexpr int ClassPvPPlays = 1323;
constexpr int ClassPvPSeatRewardDay = 1324;
constexpr int MainStory = 1455;
constexpr int GatePlays = 1873;

// The weeks in which the ranking rewards were last taken.
constexpr int StageRankingWeek = 972;
constexpr int PvPRankingWeek = 1210;
constexpr int DpsRankingWeek = 1242;
constexpr int InfinityRankingWeek = 1261;
constexpr int StepRankingWeek = 1275;
constexpr int RandomPvPRankingWeek = 1317;

// Missions and rewards.
constexpr int StageMission = 9;
constexpr int StageMissionProgress = 10;
constexpr int StageMissionDay = 1264;
constexpr int DailyMissionDay = 1499;
constexpr int WeeklyMissionWeek = 1500;
constexpr int OfflineRewardTime = 612; // 0 marks a new account
constexpr int StageClearRewardDay = 971;
constexpr int OnlineRewardDay = 985;
constexpr int OnlineRewardClaimed = 986;
constexpr int OnlineRewardCount = 15;
constexpr int PlayDay = 1001;
constexpr int PlaySeconds = 1002;
constexpr int Attendance30Day = 1283;
constexpr int Attendance30Taken = 1284;
constexpr int Attendance7Day = 1285;
constexpr int Attendance7Taken = 1286;
constexpr int Attendance14Day = 1449;
constexpr int Attendance14Taken = 1450;
constexpr int StarterPackTaken = 1287;
constexpr int CountedMailClaims = 926;
constexpr int WorldChatRewardDay = 1373;
constexpr int ClanChatRewardDay = 1374;

// Shop and adverts.
constexpr int ShopCoinsGranted = 14;
constexpr int ShopCoinsCredited = 1602;
constexpr int ShopDay = 1278;
constexpr int RubyAdvertsLeft = 1277;
constexpr int RubyAdvertsWatched = 1279;
constexpr int StarDustAdvertsWatched = 1280;
constexpr int StepTicketAdvertsLeft = 1281;
constexpr int StepTicketAdvertsWatched = 1282;
constexpr int StepResultAdverts = 1299;

// The rubies gained from each source. The breakdown lists RubyTallyFirst to RubyTallyLast, then RubyFromLetters.
constexpr int RubyTallyFirst = 1375;
constexpr int RubyTallyLast = 1414;
constexpr int RubyFromOther = 1375;
constexpr int RubyFromStarterPack = 1376;
constexpr int RubyFromAdverts = 1377;
constexpr int RubyFromClassPvPAttack = 1378;
constexpr int RubyFromQuestBattle = 1379;
constexpr int RubyFromQuestTalk = 1380;
constexpr int RubyFromItemSale = 1380;
constexpr int RubyFromClassPvPPoints = 1381;
constexpr int RubyFromClassPvPSeat = 1382;
constexpr int RubyFromDpsRanking = 1383;
constexpr int RubyFromCollectionClaimAll = 1384;
constexpr int RubyFromInfinityRanking = 1385;
constexpr int RubyFromClanChat = 1386;
constexpr int RubyFromKillClaimAll = 1387;
constexpr int RubyFromWorldChat = 1388;
constexpr int RubyFromPvPRanking = 1389;
constexpr int RubyFromRandomPvPRanking = 1390;
constexpr int RubyFromStageClear = 1392;
constexpr int RubyFromStageMission = 1393;
constexpr int RubyFromStageRanking = 1394;
constexpr int RubyFromStageClaimAll = 1395;
constexpr int RubyFromStepRanking = 1396;
constexpr int RubyFromCollectionGauge = 1397;
constexpr int RubyFromMail = 1398;
constexpr int RubyFromAttendance30 = 1399;
constexpr int RubyFromAttendance7 = 1400;
constexpr int RubyFromCollection = 1401;
constexpr int RubyFromCollectionPremium = 1402;
constexpr int RubyFromLevel = 1403;
constexpr int RubyFromLevelPremium = 1404;
constexpr int RubyFromKills = 1405;
constexpr int RubyFromOnlineTime = 1406;
constexpr int RubyFromCoupon = 1407;
constexpr int RubyFromStageTrack = 1411;
constexpr int RubyFromStageTrackPremium = 1412;
constexpr int RubyFromStepDungeon = 1413;
constexpr int RubyFromStory = 1414;
constexpr int RubyFromDailyBox = 1415;
constexpr int RubyFromWeeklyBox = 1591;
constexpr int RubyFromLetters = 1635;
// Each achievement's normal count, then its premium count; -1 once taken. Two rows for each ACV row.
constexpr int AchieveCounts = 2384;

constexpr int FixedRowCount = 2384;
}

// Rows of INV, the kinds of item.
namespace Inv
{
constexpr int Gold = 0;
constexpr int Ruby = 1;
constexpr int LevelPoint = 2;
constexpr int JobStone = 3;
constexpr int GearLevelStone = 5;
constexpr int GearMergeStone = 6;
constexpr int ArtifactStone = 7;
constexpr int AccessoryOptionStone = 8;
constexpr int AccessoryGradeStone = 9;
constexpr int CostumeCoupon = 13;
constexpr int Exp = 32;
constexpr int BlessStone = 33;
constexpr int ClanCoin = 35;
constexpr int FollowCoin = 37;
constexpr int PvPTicket = 38;
constexpr int TapCharge = 39;
constexpr int DpsTicket = 40;
constexpr int InfinityTicket = 41;
constexpr int StepTicket = 43;
constexpr int StoryCoin = 46;
constexpr int DailyPoint = 47;
constexpr int WeeklyPoint = 48;
constexpr int ShopCoin = 55;
constexpr int CastleGradeStone = 56;
constexpr int CastleOptionStone = 57;
constexpr int GateTicket = 58;
constexpr int FirstGear = 62; // + the WPT row
constexpr int LastGear = 157;
constexpr int HeroLevelStone = 158;
constexpr int HeroGradeStone = 159;
constexpr int SwordLevelStone = 160;
constexpr int SwordGradeStone = 161;
constexpr int FirstLetter = 308;
constexpr int LetterCount = 9;
constexpr int TownGold = 317; // not yet collected
constexpr int Honor = 318;
constexpr int TownGoldPerSec = 319;
constexpr int DevelopPoint = 320;
constexpr int NewCharMaterial = 321;
constexpr int BuildingMaterial = 322;
constexpr int PieceCoin = 393;

constexpr int FixedRowCount = 394;

// Values of m_iType and of m_iSNTDropIndex.
constexpr int TypeNewEquip = 3;
constexpr int TypeFirstBox = 100;
constexpr int TypeLastBox = 199;
constexpr int DropsEverywhere = 99;
}

// Rows of BUF, the stat effects.
namespace Buf
{
// Filled by the stat sources.
constexpr int JobAttack = 13;
constexpr int JobHP = 89;
constexpr int JobRegen = 138;
constexpr int JobMP = 1036;
constexpr int CostumeWorn = 15;
constexpr int GodBlessing = 33;
constexpr int ArtifactAttack = 52;
constexpr int ArtifactMP = 53;
constexpr int ArtifactPvPHP = 1053;
constexpr int RuneAttack = 438;
constexpr int RuneHP = 439;
constexpr int RuneRegen = 443;
constexpr int StatHeroesOwned = 1033;
constexpr int SkillHeroesOwned = 1034;
constexpr int SuperSkillHeroesOwned = 1035;
constexpr int FloatSwordsOwned = 1037;
constexpr int StepTimeBonus = 1046;
constexpr int TownGoldPerSec = 1059;
constexpr int ExtraPvPHP = 1135;

// The sums of each buff type.
constexpr int AttackSum = 278;
constexpr int AttackPercentSum = 279;
constexpr int HPSum = 280;
constexpr int HPPercentSum = 281;
constexpr int RegenSum = 282;
constexpr int RegenPercentSum = 283;
constexpr int AttackSpeedSum = 285;
constexpr int AttackSpeedPercentSum = 286;
constexpr int MoveSpeedSum = 287;
constexpr int MoveSpeedPercentSum = 288;
constexpr int CritChanceSum = 289;
constexpr int CritDamageSum = 290;
constexpr int GoldSum = 291;
constexpr int ExpSum = 292;
constexpr int GodCoolSum = 1047;
constexpr int GodCoolPercentSum = 1048;

// The finished figures.
constexpr int Attack = 268;
constexpr int MaxHP = 269;
constexpr int Regen = 270;
constexpr int AttackSpeed = 271;
constexpr int MoveSpeed = 272;
constexpr int CritChance = 273;
constexpr int CritDamage = 274;
constexpr int Gold = 275;
constexpr int Exp = 276;
constexpr int PvPAttack = 1026;
constexpr int PvPMaxHP = 1027;
constexpr int PvPRegen = 1028;
constexpr int MaxMP = 1044;
constexpr int MPRegen = 1045;
constexpr int GodCool = 1049;

constexpr int FixedRowCount = 1136;
}

// Rows of DGT, the dungeons and modes.
namespace Dgt
{
constexpr int FirstDungeon = 0;
constexpr int ResourceDungeonCount = 6;
constexpr int Follow = 6;
constexpr int Clan = 7;
constexpr int NormalStage = 8;
constexpr int PvP = 9;
constexpr int Territory = 10;
constexpr int Dps = 12;
constexpr int Infinity = 13;
constexpr int Step = 14;
constexpr int RandomPvP = 15;
constexpr int ClassPvP = 16;
constexpr int Story = 17;
constexpr int Gate = 18;
}

// Rows of SST, the stages.
namespace Sst
{
constexpr int LastStage = 25000;
constexpr int DpsDungeon = 10000;
constexpr int RowsPerDungeonStep = 20;
constexpr int RowsPerInfinityStep = 100;
constexpr int LevelsPerRow = 8;
}

// BuffTable::m_BuffType: the figure that a row feeds.
namespace BuffType
{
enum : int
{
    None = -1,
    Attack = 0,
    AttackPercent = 1,
    HP = 20,
    HPPercent = 21,
    Regen = 30,
    RegenPercent = 31,
    CritChance = 40,
    CritDamage = 50,
    AttackSpeed = 60,
    AttackSpeedPercent = 61,
    MoveSpeed = 70,
    MoveSpeedPercent = 71,
    GodCool = 80,
    GodCoolPercent = 81,
    Gold = 90,
    Exp = 100,
    ExpPercent = 101,
    MP = 130,
    MPRegen = 140
};
}

// BuffTable::m_iWindowType: the feature that a row belongs to, by which rows are switched and reset together.
namespace BuffWindow
{
enum : int
{
    None = -1,
    Base = 0,
    Enhancement = 1,
    Job = 2,
    Artifact = 3,
    StarDust = 4,
    Blessing = 5,
    RubyArtifact = 6,
    Lab = 7,
    AccessoryOption = 8,
    StatHero = 9,
    StatHeroOption = 10,
    GodMode = 11,
    SkillHero = 12,
    OwnedCount = 13,
    FloatSwordOption = 14,
    FloatSword = 15,
    CostumeWorn = 16,
    Rune = 17,
    Weapon = 20,
    WeaponEnchant = 22,
    Costume = 23,
    SuperSkillHero = 25,
    Collection = 27,
    CostumeSpecial = 28,
    StoryOption = 30,
    NewEquip = 31,
    Title = 34,
    GateOption = 35,
    GearSet = 36
};
}
