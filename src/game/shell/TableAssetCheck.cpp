/*
 * Checks that the pictures, figures, effects and sounds named in the game tables exist, and
 * reports those that do not as faults. CheckTableAssets chooses the tables and columns, the
 * inspector's public methods pair each kind with its existence test, and Names walks the rows. A
 * new table or asset column has to be added to CheckTableAssets to be covered.
 */
#include "engine/animation/Effect.h"
#include "engine/animation/Figure.h"
#include "engine/draw/Art.h"
#include "engine/sound/Sound.h"
#include "game/shell/Game.h"
#include "game/tables/check/Inspector.h"

namespace
{
// Tests that the pictures, figures, effects and sounds that the tables name are there.
class AssetInspector
{
public:
    explicit AssetInspector(Checks::Faults& faults) : m_check(Tables(), faults) {}

    // The fold walks the whole table once for each column given, in the order of the arguments.
    template <class Record, class... Column>
    void Pictures(const Table<Record>& table, Column... columns)
    {
        (Names(table, columns, "picture", Art::Exists, false), ...);
    }
    // Row 0 may stand for an empty cell, and then has no figure.
    template <class Record, class Column>
    void Figures(const Table<Record>& table, Column column)
    {
        Names(table, column, "figure", Figure::Exists, true);
    }
    template <class Record, class Column>
    void Effects(const Table<Record>& table, Column column)
    {
        Names(table, column, "effect", Effect::Exists, false);
    }
    // The lambda turns the clip pointer into a yes or no and captures nothing, so it fits the
    // plain function pointer that Names takes. Music and effect clips both pass.
    template <class Record, class Column>
    void Sounds(const Table<Record>& table, Column column)
    {
        Names(
            table, column, "sound", [](std::string_view name) { return SoundClip::Named(name) != nullptr; }, false);
    }

private:
    template <class Record, class Column>
    void Names(const Table<Record>& table, Column column, const char* kind, bool (*exists)(std::string_view),
               bool firstMayBeEmpty)
    {
        m_check.Each(table, [&](const Record& record) {
            // std::invoke lets a column be either a pointer to a member or a function that builds
            // the name from the record.
            const std::string name = std::invoke(column, record);
            // The exemption needs all three conditions: a name in row 0 is still tested, and an
            // empty cell in row 1 is tested like any other name.
            if (!(firstMayBeEmpty && m_check.Row() == 0 && name.empty()))
                m_check.Expect(exists(name), Format("there is no {0} \"{1}\"", kind, name));
        });
    }

    Inspector m_check;
};

void CheckTableAssets(Checks::Faults& faults)
{
    const GameTableManager& tables = Tables();
    AssetInspector check(faults);
    // These generic lambdas accept any record type that has the named column; passing a table
    // without it fails to compile.
    const auto icon = [](const auto& record) { return record.m_IconFileName; };
    const auto model = [](const auto& record) { return record.m_ModelFileName; };
    const auto icons = [&](const auto&... table) { (check.Pictures(table, icon), ...); };
    const auto models = [&](const auto&... table) { (check.Figures(table, model), ...); };

    icons(tables.m_INV, tables.m_WPT, tables.m_RNT, tables.m_ART, tables.m_RAT, tables.m_NLT, tables.m_NEQP,
          tables.m_SET, tables.m_JOB, tables.m_COS, tables.m_FST, tables.m_YST, tables.m_SYST, tables.m_SSYST,
          tables.m_NYST, tables.m_LAB, tables.m_SKT, tables.m_GATE, tables.m_AZT, tables.m_GST, tables.m_FLST,
          tables.m_STST, tables.m_DAY, tables.m_SPN, tables.m_CCT);
    // These picture columns have names of their own, so they are listed one by one. m_NYST is also
    // in the list above, as it has an icon besides its big image.
    check.Pictures(tables.m_GRD, &GradeTable::m_IconBGFileName);
    check.Pictures(tables.m_SIC, &SkillIconTable::m_SkillIconFileName);
    check.Pictures(tables.m_NYST, &NewYongSaTable::m_BigImageFileName);
    check.Pictures(tables.m_TOWN, &TownTable::m_BuildingImageFileName);
    check.Pictures(tables.m_BCT, &BlaCharTable::m_FaceIconName);
    check.Pictures(tables.m_NMRT, &NewMissionRewardTable::m_BoxFileNameClose,
                   &NewMissionRewardTable::m_BoxFileNameOpen);
    check.Pictures(tables.m_QCT, &QuestCharTable::m_BGFileName, &QuestCharTable::m_CharFileName,
                   &QuestCharTable::m_FaceIconFileName);
    check.Pictures(tables.m_BMT, &BattleMapTable::m_SkyFileName, &BattleMapTable::m_MiddleFileName,
                   &BattleMapTable::m_Ground1FileName, &BattleMapTable::m_Ground2FileName,
                   &BattleMapTable::m_ThumbnailFileName);

    // These tables were in the icon list too, since their records name both an icon and a model.
    models(tables.m_COS, tables.m_FST, tables.m_YST, tables.m_SYST, tables.m_SSYST);
    check.Figures(tables.m_MON, &MonsterTable::m_ModelingFileName);
    check.Figures(tables.m_JOB, &JobTable::m_JobModelingFileName);
    check.Figures(tables.m_TKT, &TalkTable::ImageFileName);

    check.Effects(tables.m_SIC, &SkillIconTable::m_SkillEffectFileName);
    // The costume table holds a number, not a name, so the effect's name is built from it: index 3
    // must have "SwordEffect3". Row 0 is not exempt here.
    check.Effects(tables.m_COS,
                  [](const CostumeTable& costume) { return Format("SwordEffect{0}", costume.m_iEffectIndex); });
    check.Sounds(tables.m_SDT, &SoundDataTable::m_SoundFileName);
}
}

REGISTER_CHECK(CheckTableAssets);
