#pragma once

#include "game/tables/Rows.h"
#include "game/tables/Table.h"
#include "game/tables/records/CharacterTables.h"
#include "game/tables/records/GearTables.h"
#include "game/tables/records/HeroTables.h"
#include "game/tables/records/MissionTables.h"
#include "game/tables/records/ModeTables.h"
#include "game/tables/records/ReserveTables.h"
#include "game/tables/records/RewardTables.h"
#include "game/tables/records/ShopTables.h"
#include "game/tables/records/StageTables.h"
#include "game/tables/records/StateTables.h"
#include "game/tables/records/TalkTables.h"

#include <filesystem>
#include <memory>
#include <string_view>

// The store of all game-data tables. The records of SEL, INV, BUF and a few more also hold the player's state.
class GameTableManager
{
public:
    GameTableManager();
    ~GameTableManager();
    GameTableManager(const GameTableManager&) = delete;
    GameTableManager& operator=(const GameTableManager&) = delete;
    // The records stay where they are, so what points into them still does.
    GameTableManager& operator=(GameTableManager&&);

    // Reads every table from the folder that holds the files, once. Throws with table, row, column and value when a
    // file is missing or malformed.
    void Load(const std::filesystem::path& folder);
    // Reads only the tables of these codes and leaves the others empty, for a reader of shipped rows that keeps no
    // player's state: nothing is linked, and the state tables need not be among them. Of the `counted` tables only the
    // rows are counted: each has its size and its blank rows, and asking one for a record throws. Throws as Load
    // does, and for a code that names no table.
    void LoadOnly(const std::filesystem::path& folder, std::initializer_list<std::string_view> codes,
                  std::initializer_list<std::string_view> counted = {});

    // The numbers of a list such as "3,4". Throws when a piece is no number.
    static void DotSplit(std::vector<int>& dest, std::string_view src);
    // The lines of a talk script, without quotes and without those shorter than two characters.
    static TalkScript StringParser(std::string_view src);

    // These give null for a blank row, and throw for a row outside the table.
    ItemTable* Find_ITM_Table(int index) { return m_ITM.Slot(index); }
    MonsterTable* Find_MON_Table(int index) { return m_MON.Slot(index); }
    RuneTable* Find_RNT_Table(int index) { return m_RNT.Slot(index); }
    SpecialWeaponTable* Find_SWT_Table(int index) { return m_SWT.Slot(index); }
    MITTable* Find_MIT_Table(int index) { return m_MIT.Slot(index); }
    RelicTable* Find_RLT_Table(int index) { return m_RLT.Slot(index); }
    WeaponTable* Find_WPT_Table(int index) { return m_WPT.Slot(index); }
    PetTable* Find_PET_Table(int index) { return m_PET.Slot(index); }
    MissionTable* Find_MST_Table(int index) { return m_MST.Slot(index); }
    PassiveTable* Find_PSV_Table(int index) { return m_PSV.Slot(index); }
    WP1* Find_WP1_Table(int index) { return m_WP1.Slot(index); }
    SkinTable* Find_SKN_Table(int index) { return m_SKN.Slot(index); }
    StageTable* Find_SST_Table(int index) { return m_SST.Slot(index); }
    BossStageTable* Find_BST_Table(int index) { return m_BST.Slot(index); }
    StatListTable* Find_SLT_Table(int index) { return m_SLT.Slot(index); }
    StatTable* Find_STA_Table(int index) { return m_STA.Slot(index); }
    ShopTable* Find_SHT_Table(int index) { return m_SHT.Slot(index); }
    SkillTable* Find_SKT_Table(int index) { return m_SKT.Slot(index); }
    PassiveSkillTable* Find_PST_Table(int index) { return m_PST.Slot(index); }
    LevelTable* Find_LVT_Table(int level) { return m_LVT.Slot(level - 1); }
    SummonLevelTable* Find_SLV_Table(int level) { return m_SLV.Slot(level - 1); }

    // These give null when nothing matches.
    CHTTable* Find_CHT_Table(int index) { return m_CHT.Has(index) ? &m_CHT[index] : nullptr; }
    TalkTable* Find_TKT_Table(int index);
    DayMissionTable* Find_DAY_Table(int index);
    ShopTable* Find_SHT_TableByPackIndex(int packIndex);
    SoundDataTable* Find_SDT_Table(std::string_view soundFileName);

    std::string FindSKillIconName(std::string_view skillEffectName) const;
    std::string FindSKillName(std::string_view skillEffectName) const;
    // Copies of a star level and of a development step, scaled by the character's grade.
    NewCharGradeUpTable GetNCGUT(int starLevel, int charGrade) const;
    NewCharDevelopTable GetNCDT(int developLevel, int charGrade) const;

    bool m_LoadTable = false;
    std::vector<PassiveText*> m_PTXTList;
    std::vector<StaticText*> m_STXTList;

    Table<ItemTable> m_ITM;
    Table<ShopTable> m_SHT;
    Table<SoundDataTable> m_SDT;
    Table<PetTable> m_PET;
    Table<CHTTable> m_CHT;
    Table<StageTable> m_SST;
    Table<BossStageTable> m_BST;
    Table<SkillTable> m_SKT;
    Table<RuneTable> m_RNT;
    Table<SpecialWeaponTable> m_SWT;
    Table<PassiveTable> m_PSV;
    Table<WeaponTable> m_WPT;
    Table<LevelTable> m_LVT;
    Table<TalkTable> m_TKT;
    Table<StoryTable> m_STT;
    Table<AchieveTable> m_ACV;
    Table<MissionTable> m_MST;
    Table<CharTalkTable> m_CTT;
    Table<StatListTable> m_SLT;
    Table<StatTable> m_STA;
    Table<SummonLevelTable> m_SLV;
    Table<MonsterTable> m_MON;
    Table<PassiveSkillTable> m_PST;
    Table<SpecialBossTable> m_SBT;
    Table<RelicTable> m_RLT;
    Table<ChangeTicketTable> m_EXT;
    Table<MITTable> m_MIT;
    Table<MIXTable> m_MIX;
    Table<ChangeGoldTable> m_EXG;
    Table<CardTable> m_CAD;
    Table<WP0> m_WP0;
    Table<WP1> m_WP1;
    Table<SkinTable> m_SKN;
    Table<AreaTable> m_AREA;
    Table<RedeemCodeTable> m_RED;
    Table<DayMissionTable> m_DAY;
    Table<SpinWheelTable> m_SPN;
    Table<TipTable> m_TIP;
    Table<SimpleEnchantTable> m_SET;
    Table<BuffTable> m_BUF;
    Table<InvenTable> m_INV;
    Table<StageNameTable> m_SNT;
    Table<SelectedTable> m_SEL;
    Table<YongSaTable> m_YST;
    Table<YongSaRandomBuff> m_YSR;
    Table<JewelEquipRandomBuff> m_JER;
    Table<GradeTable> m_GRD;
    Table<JobTable> m_JOB;
    Table<FloatingSwordTable> m_FST;
    Table<FloatingSwordRandomBuff> m_FSR;
    Table<SkillYongSaTable> m_SYST;
    Table<SuperSkillYongSaTable> m_SSYST;
    Table<CostumeTable> m_COS;
    Table<DungeonTable> m_DGT;
    Table<SummonListTable> m_SMLT;
    Table<NecklaceTable> m_NLT;
    Table<WeaponDropTable> m_WDT;
    Table<CustomMailTable> m_CMAIL;
    Table<StageRankingRewardTable> m_SRRT;
    Table<StageClearRewardTable> m_SCRT;
    Table<Day30RewardTable> m_DAY30;
    Table<CashRewardTable> m_CRT;
    Table<DiaUseRewardTable> m_DUR;
    Table<PlayTimeRewardTable> m_PTR;
    Table<LevelUpRewardTable> m_LVR;
    Table<Day7RewardTable> m_DAY7;
    Table<ArtifactTable> m_ART;
    Table<GuildShopTable> m_GST;
    Table<AzitTable> m_AZT;
    Table<StarDustTable> m_STD;
    Table<RubyArtifactTable> m_RAT;
    Table<GetRewardTable> m_GRT;
    Table<StageRewardTable> m_SRT;
    Table<BattleMapTable> m_BMT;
    Table<XGetRewardTable> m_XGRT;
    Table<BlessTable> m_BLS;
    Table<MonsterKillRewardTable> m_MKRT;
    Table<QuestCharTable> m_QCT;
    Table<QuestTable> m_QST;
    Table<FollowShopTable> m_FLST;
    Table<SkillIconTable> m_SIC;
    Table<ChatCharTable> m_CCT;
    Table<ClassRankingTable> m_CLRT;
    Table<StoryDungeonTable> m_STDT;
    Table<Day14RewardTable> m_DAY14;
    Table<StoryShopTable> m_STST;
    Table<StoryMissionTable> m_SMST;
    Table<NewMissionTable> m_NMST;
    Table<NewMissionRewardTable> m_NMRT;
    Table<NewEquipTable> m_NEQP;
    Table<NewEquipLevelTable> m_NEQPLV;
    Table<LabTable> m_LAB;
    Table<BlaCharTable> m_BCT;
    Table<BlaBlaTable> m_BLA;
    Table<TitleTable> m_TITLE;
    Table<GateTable> m_GATE;
    Table<StaticText> m_STXT;
    Table<PassiveText> m_PTXT;
    Table<GearSetTable> m_GSET;
    Table<TownLeveUpTable> m_TLT;
    Table<TownTable> m_TOWN;
    Table<ClassTable> m_CLS;
    Table<NewYongSaTable> m_NYST;
    Table<NewCharGradeUpTable> m_NCGUT;
    Table<NewCharDevelopTable> m_NCDT;
    Table<PartyTamsaTable> m_PTAMSA;

private:
    void LoadGameTable(const std::filesystem::path& folder);
    template <class Record>
    void LoadTable(const std::filesystem::path& folder, const char* code, Table<Record>& table);
    void LinkRecords();

    std::vector<std::shared_ptr<void>> m_storage;
    // While LoadOnly runs: the codes that it reads and those that it counts, each struck off once done.
    std::vector<std::string_view> m_only, m_counted;
    bool m_partial = false;
};
