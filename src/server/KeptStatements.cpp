#include "server/KeptStatements.h"

Statement* KeptStatements::Take(const char* sql)
{
    Entry& entry = m_kept[sql];
    if (entry.inUse)
        return nullptr;
    if (!entry.statement)
        entry.statement = std::make_unique<Statement>(m_database, sql);
    entry.inUse = true;
    return entry.statement.get();
}

void KeptStatements::Give(const char* sql)
{
    Entry& entry = m_kept.at(sql);
    // A statement left half read would hold its read of the tables.
    entry.statement->reset();
    entry.statement->clearBindings();
    entry.inUse = false;
}

Kept::~Kept()
{
    if (!m_own)
        m_kept->Give(m_sql);
}
