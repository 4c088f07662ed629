/*
 * Supplies the loaded tables to the overload that needs them.
 */
#include "game/tables/SavedRows.h"
#include "game/shell/Game.h"

std::vector<SavedRow> SavedRow::All()
{
    return All(Tables());
}
