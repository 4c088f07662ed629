/*
 * Fills the tables of GameTableManager from one file per code. Load and LoadOnly both walk the
 * list in LoadGameTable, and LoadTable decides for each code whether to read it, count its rows or
 * pass over it. Load then refuses blank rows in SEL and INV, links records to each other and sets
 * m_LoadTable last, so a load that throws leaves the flag false. LoadOnly uses m_only and
 * m_counted as checklists, and what remains on them at the end is an error.
 */
#include "engine/core/Format.h"
#include "game/tables/GameTableManager.h"
#include "game/tables/RowReader.h"

#include <algorithm>
#include <stdexcept>

namespace
{
// Saves go by position, so a gap in these tables would lose every value after it.
void RefuseBlankRows(const TableBase& table)
{
    for (int row = 0; row < table.size(); row++)
    {
        if (!table.Has(row))
            throw std::runtime_error(Format("{0} row {1} is blank", table.Code(), row));
    }
}
}

// Each table has a slot per row and a packed array of records. Blank rows take a slot but no
// record, so row numbers stay as in the file: a filled, a blank and a filled row give the slots 0,
// Blank, 1 and a record count of 2.
template <class Record>
void GameTableManager::LoadTable(const std::filesystem::path& folder, const char* code, Table<Record>& table)
{
    table.m_code = code;
    if (m_partial)
    {
        const auto counted = std::ranges::find(m_counted, std::string_view(code));
        if (counted != m_counted.end())
        {
            // One call strikes off one entry, so a code that is listed twice, or in both lists, is
            // left over and makes LoadOnly throw.
            m_counted.erase(counted);
            RowReader row(folder, code);
            table.m_slots.reserve(row.RowCount());
            // Only blank or filled is noted here; no cell is parsed and no array is made, so a
            // malformed number in a counted table goes unnoticed.
            while (row.NextRow())
                table.m_slots.push_back(row.IsBlank() ? Table<Record>::Blank : Table<Record>::Counted);
            return;
        }
        const auto wanted = std::ranges::find(m_only, std::string_view(code));
        // A code on neither list leaves its table empty, and its file is not even opened.
        if (wanted == m_only.end())
            return;
        m_only.erase(wanted);
    }
    RowReader row(folder, code);
    // RowCount includes the blank rows, so the array is large enough and never has to grow. That
    // keeps the address of each record fixed, which the pointers made in LinkRecords rely on.
    Record* records = new Record[row.RowCount()];
    // The array is owned before any row is read, so a row that throws does not leak it. The
    // storage holds untyped pointers, so the deleter has to carry the record type with it.
    m_storage.emplace_back(
        static_cast<void*>(records), +[](void* array) { delete[] static_cast<Record*>(array); });

    table.m_records = records;
    table.m_slots.reserve(row.RowCount());
    while (row.NextRow())
    {
        // The slot must be written before the count goes up below, since it holds the index that
        // this row's record is about to take.
        table.m_slots.push_back(row.IsBlank() ? Table<Record>::Blank : table.m_recordCount);
        if (!row.IsBlank())
            records[table.m_recordCount++].Read(row);
    }
}

void GameTableManager::Load(const std::filesystem::path& folder)
{
    // An array that is already stored means that a load has begun. One that failed after storing
    // an array counts too, so a retry needs a fresh manager.
    if (!m_storage.empty())
        throw std::logic_error("The tables load only once");
    LoadGameTable(folder);
    RefuseBlankRows(m_SEL);
    // INV is checked before LinkRecords takes the addresses of its records.
    RefuseBlankRows(m_INV);
    LinkRecords();
    m_LoadTable = true;
}

void GameTableManager::LoadOnly(const std::filesystem::path& folder, std::initializer_list<std::string_view> codes,
                                std::initializer_list<std::string_view> counted)
{
    if (!m_storage.empty() || m_LoadTable)
        throw std::logic_error("The tables load only once");
    m_partial = true;
    m_only.assign(codes.begin(), codes.end());
    m_counted.assign(counted.begin(), counted.end());
    LoadGameTable(folder);
    // Both lists are empty after a full success, so no view of the caller's codes is kept.
    // Otherwise the message names the first code left, with those to read ahead of those to count.
    m_only.insert(m_only.end(), m_counted.begin(), m_counted.end());
    if (!m_only.empty())
        throw std::invalid_argument(Format("There is no table {0}", m_only.front()));
}

// Runs once, after all tables are read: WPT is loaded before INV, so its gear could not be linked
// while it was being read. A second run would append each text to the lists again.
void GameTableManager::LinkRecords()
{
    for (PassiveText& text : m_PTXT)
        m_PTXTList.push_back(&text);
    for (StaticText& text : m_STXT)
        m_STXTList.push_back(&text);
    for (WeaponTable& gear : m_WPT)
        gear.m_pINV = &m_INV[gear.m_iInvIndex];
    for (ArtifactTable& artifact : m_ART)
        artifact.m_pINV = &m_INV[artifact.m_iInvIndex];
}

// The code is also the file's name in the folder. The order of the calls does not affect the
// result, since each fills only its own table and links come later; it only decides which fault is
// met first. A new table needs a line here as well as its member, or it stays empty and LoadOnly
// rejects its code.
void GameTableManager::LoadGameTable(const std::filesystem::path& folder)
{
    LoadTable(folder, "ITM", m_ITM);
    LoadTable(folder, "SHT", m_SHT);
    LoadTable(folder, "SDT", m_SDT);
    LoadTable(folder, "PET", m_PET);
    LoadTable(folder, "CHT", m_CHT);
    LoadTable(folder, "SST", m_SST);
    LoadTable(folder, "BST", m_BST);
    LoadTable(folder, "SKT", m_SKT);
    LoadTable(folder, "RNT", m_RNT);
    LoadTable(folder, "SWT", m_SWT);
    LoadTable(folder, "PSV", m_PSV);
    LoadTable(folder, "WPT", m_WPT);
    LoadTable(folder, "LVT", m_LVT);
    LoadTable(folder, "TKT", m_TKT);
    LoadTable(folder, "STT", m_STT);
    LoadTable(folder, "ACV", m_ACV);
    LoadTable(folder, "MST", m_MST);
    LoadTable(folder, "CTT", m_CTT);
    LoadTable(folder, "SLT", m_SLT);
    LoadTable(folder, "STA", m_STA);
    LoadTable(folder, "SLV", m_SLV);
    LoadTable(folder, "MON", m_MON);
    LoadTable(folder, "PST", m_PST);
    LoadTable(folder, "SBT", m_SBT);
    LoadTable(folder, "RLT", m_RLT);
    LoadTable(folder, "EXT", m_EXT);
    LoadTable(folder, "MIT", m_MIT);
    LoadTable(folder, "MIX", m_MIX);
    LoadTable(folder, "EXG", m_EXG);
    LoadTable(folder, "CAD", m_CAD);
    LoadTable(folder, "WP0", m_WP0);
    LoadTable(folder, "WP1", m_WP1);
    LoadTable(folder, "SKN", m_SKN);
    LoadTable(folder, "AREA", m_AREA);
    LoadTable(folder, "RED", m_RED);
    LoadTable(folder, "DAY", m_DAY);
    LoadTable(folder, "SPN", m_SPN);
    LoadTable(folder, "TIP", m_TIP);
    LoadTable(folder, "SET", m_SET);
    LoadTable(folder, "BUF", m_BUF);
    // Gear and artifacts point into this table, so its records must exist before LinkRecords runs.
    LoadTable(folder, "INV", m_INV);
    LoadTable(folder, "SNT", m_SNT);
    LoadTable(folder, "SEL", m_SEL);
    LoadTable(folder, "YST", m_YST);
    LoadTable(folder, "YSR", m_YSR);
    LoadTable(folder, "JER", m_JER);
    LoadTable(folder, "GRD", m_GRD);
    LoadTable(folder, "JOB", m_JOB);
    LoadTable(folder, "FST", m_FST);
    LoadTable(folder, "FSR", m_FSR);
    LoadTable(folder, "SYST", m_SYST);
    LoadTable(folder, "SSYST", m_SSYST);
    LoadTable(folder, "COS", m_COS);
    LoadTable(folder, "DGT", m_DGT);
    LoadTable(folder, "SMLT", m_SMLT);
    LoadTable(folder, "NLT", m_NLT);
    LoadTable(folder, "WDT", m_WDT);
    LoadTable(folder, "CMAIL", m_CMAIL);
    LoadTable(folder, "SRRT", m_SRRT);
    LoadTable(folder, "SCRT", m_SCRT);
    LoadTable(folder, "DAY30", m_DAY30);
    LoadTable(folder, "CRT", m_CRT);
    LoadTable(folder, "DUR", m_DUR);
    LoadTable(folder, "PTR", m_PTR);
    LoadTable(folder, "LVR", m_LVR);
    LoadTable(folder, "DAY7", m_DAY7);
    LoadTable(folder, "ART", m_ART);
    LoadTable(folder, "GST", m_GST);
    LoadTable(folder, "AZT", m_AZT);
    LoadTable(folder, "STD", m_STD);
    LoadTable(folder, "RAT", m_RAT);
    LoadTable(folder, "GRT", m_GRT);
    LoadTable(folder, "SRT", m_SRT);
    LoadTable(folder, "BMT", m_BMT);
    LoadTable(folder, "XGRT", m_XGRT);
    LoadTable(folder, "BLS", m_BLS);
    LoadTable(folder, "MKRT", m_MKRT);
    LoadTable(folder, "QCT", m_QCT);
    LoadTable(folder, "QST", m_QST);
    LoadTable(folder, "FLST", m_FLST);
    LoadTable(folder, "SIC", m_SIC);
    LoadTable(folder, "CCT", m_CCT);
    LoadTable(folder, "CLRT", m_CLRT);
    LoadTable(folder, "STDT", m_STDT);
    LoadTable(folder, "DAY14", m_DAY14);
    LoadTable(folder, "STST", m_STST);
    LoadTable(folder, "SMST", m_SMST);
    LoadTable(folder, "NMST", m_NMST);
    LoadTable(folder, "NMRT", m_NMRT);
    LoadTable(folder, "NEQP", m_NEQP);
    LoadTable(folder, "NEQPLV", m_NEQPLV);
    LoadTable(folder, "LAB", m_LAB);
    LoadTable(folder, "BCT", m_BCT);
    LoadTable(folder, "BLA", m_BLA);
    LoadTable(folder, "TITLE", m_TITLE);
    LoadTable(folder, "GATE", m_GATE);
    // LoadOnly can read STXT and PTXT, but it links nothing, so m_STXTList and m_PTXTList stay
    // empty then.
    LoadTable(folder, "STXT", m_STXT);
    LoadTable(folder, "PTXT", m_PTXT);
    LoadTable(folder, "GSET", m_GSET);
    LoadTable(folder, "TLT", m_TLT);
    LoadTable(folder, "TOWN", m_TOWN);
    LoadTable(folder, "CLS", m_CLS);
    LoadTable(folder, "NYST", m_NYST);
    LoadTable(folder, "NCGUT", m_NCGUT);
    LoadTable(folder, "NCDT", m_NCDT);
    LoadTable(folder, "PTAMSA", m_PTAMSA);
}
