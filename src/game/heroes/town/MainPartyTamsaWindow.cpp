/*
 * Fills one icon per exploration site from the site table and passes the gold button on to
 * Town::CollectGold. RedrawTexts runs OpenWindow as well, so SetData runs repeatedly on the same
 * icon and must set the lock and the tint both ways.
 */
#include "game/heroes/town/MainPartyTamsaWindow.h"

#include "game/heroes/town/TownRules.h"
#include "game/shell/Game.h"

COMPONENT(PartyTamsaIcon, Component, FIELDS(m_IconSprite, m_LevelLabel, m_LockObj), HANDLERS(ClickBtn));
COMPONENT(PartyIcon, TownIcon);
COMPONENT(PartyMemberIcon, TownIcon);
COMPONENT(MainPartyTamsaWindow, Window, FIELDS(m_PartyTamsaIcon), HANDLERS(ClickGetGoldBtn));

void PartyTamsaIcon::SetData(const PartyTamsaTable& site)
{
    m_pPTAMSA = &site;
    const bool locked = SelValue(Sel::ClassRank) < site.m_iOpenClassIndex;
    m_LockObj->SetActive(locked);
    m_IconSprite->tint = locked ? Color::Hex(0x808080) : Color{};
    // A locked icon keeps whatever picture and label it had; the code below runs for open sites
    // only.
    if (locked)
        return;
    const auto& party = site.m_iMemberCharIndex;
    m_IconSprite->SetSprite(Tables().m_NYST[party[party.size() - 1]].m_IconFileName);
    m_LevelLabel->SetText(Format("Lv.{0} {1}", SelValue(site.m_iLevel_SEL), site.m_Name.Get()));
}

void PartyTamsaIcon::ClickBtn()
{
    if (m_LockObj->ActiveSelf())
        ToastText(InEachLanguage([&] { return Town::NeedClassText(m_pPTAMSA->m_iOpenClassIndex); }));
}

void MainPartyTamsaWindow::OpenWindow()
{
    // A site finds its icon by m_Index, and at throws when the list is too short.
    for (const PartyTamsaTable& site : Tables().m_PTAMSA)
        m_PartyTamsaIcon.at(site.m_Index)->SetData(site);
    Show();
}

void MainPartyTamsaWindow::ClickGetGoldBtn()
{
    Town::CollectGold();
}
