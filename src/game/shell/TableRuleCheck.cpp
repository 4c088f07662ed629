/*
 * Registers one check that runs the rules on the tables and then on the looked-up texts.
 */
#include "engine/core/Assets.h"
#include "engine/core/Strings.h"
#include "game/shell/Game.h"
#include "game/tables/check/TableCheck.h"

namespace
{
void CheckTableRules(Checks::Faults& faults)
{
    CheckTables(Tables(), faults);
    CheckTranslations(Tables(), ReadFile(Assets::Folder() / "LookedUpTexts.txt"), faults);
}
}

REGISTER_CHECK(CheckTableRules);
