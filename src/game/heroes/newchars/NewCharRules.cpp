/*
 * Reads the roster, the formation and the development steps from the tables and the saved cells,
 * and changes who is in the formation. Size and head count are worked out afresh on each call, so
 * nothing here can go stale.
 */
#include "game/heroes/newchars/NewCharRules.h"

#include "game/battle/MyCharManager.h"
#include "game/battle/MyStat.h"
#include "game/shell/Game.h"

#include <algorithm>

const std::vector<NewYongSaTable*>& NewChars::Roster()
{
    return Main::m_MyCharManager->NewCharList();
}

int NewChars::CardPrice(const NewYongSaTable& character)
{
    return Tables().m_GRD[character.m_iGrade].m_NeedScoutTicketCnt;
}

int NewChars::FormationSize()
{
    return Tables().m_CLS[SelValue(Sel::ClassRank)].m_iMaxDeckCharCnt;
}

int NewChars::GetInDeckCharCnt()
{
    return int(std::ranges::count_if(
        Roster(), [](const NewYongSaTable* character) { return SelValue(character->m_inDeckState_SEL) != 0; }));
}

const ClassTable* NewChars::GetNextAddDeckCharSlotCLS()
{
    const auto& ranks = Tables().m_CLS;
    // Ranks that add no room are passed over: with sizes 3, 3 and 4 and the first rank held, the
    // third is returned.
    for (int rank = SelValue(Sel::ClassRank) + 1; rank < ranks.size(); ++rank)
        if (ranks[rank].m_iMaxDeckCharCnt > FormationSize())
            return &ranks[rank];
    return nullptr;
}

bool NewChars::SetInFormation(NewYongSaTable& character, bool member)
{
    if (member && GetInDeckCharCnt() >= FormationSize())
    {
        Toast("빈슬롯이 없습니다.");
        return false;
    }
    SelValue(character.m_inDeckState_SEL) = member;
    Main::m_MyStat->CalcuateCharStat_NewTable();
    return true;
}

int NewChars::NextDevelopLevel(int level)
{
    // The raises within a step run from 0 to 4, so level 13 goes to 14, but 14 goes to 20.
    const bool endsStep = level % LevelsPerStep == RaisesPerStep - 1;
    return endsStep ? (level / LevelsPerStep + 1) * LevelsPerStep : level + 1;
}
