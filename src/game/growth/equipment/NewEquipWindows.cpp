/*
 * Runs the windows in which the player puts a piece of equipment on a hero, exchanges it or takes
 * it off. A tap on a hero's slot opens the info window for a worn piece, or the change window for
 * an empty super-skill slot; a tap on an entry of the change list picks that piece. The wearer is
 * recorded in the piece itself, so putting on and taking off edit m_YSTType and m_YSTIndex and
 * then call ShowNewWearers to bring the heroes' slots in line. The list entries read m_pOriEquip
 * from the change window, so it has to be set before the list is filled.
 */
#include "game/growth/equipment/NewEquipWindows.h"

#include "game/growth/items/InvenListSlot.h"
#include "game/heroes/collection/CollectionWindow.h"
#include "game/shell/Game.h"

COMPONENT(NewEquipListSlot, Component,
          FIELDS(m_GradeBG, m_IconSprite, m_MasterSprite, m_EmptyObj, m_MasterObj, m_iSlotType, m_iSlotIndex),
          HANDLERS(ClickBtn));
COMPONENT(NewEquipListSlotInven, Component, FIELDS(m_NewEquipListSlot, m_UpObj, m_DownObj, m_UpDownValueLabel));
COMPONENT(NewEquipChangeWindow, Window,
          FIELDS(m_List, m_EquipTypeLabel, m_EquipNameLabel, m_StatNameLabel, m_StatValueLabel, m_StatAddValueLabel,
                 m_DisableBtnLabel, m_NewEquipListSlot_Cur, m_NewEquipListSlot_Next, m_NextItemRoot, m_StatValueRoot,
                 m_EmptyStatRoot, m_EmptyListObj, m_DisableBtnObj, m_EquipSetBtnObj, m_EquipChangeBtnObj,
                 m_ArrowSprite),
          HANDLERS(ClickSetBtn, ClickChangeBtn));
COMPONENT(CurNewEquipInfoWindow, Window,
          FIELDS(m_EquipTypeLabel, m_EquipNameLabel, m_EquipExplainNameLabel, m_StatNameLabel, m_StatValueLabel,
                 m_NewEquipListSlot_Cur),
          HANDLERS(ClickChangeBtn, ClickOutBtn));

namespace
{
const Color Better = Color::Hex(0x399eff), Worse = Color::Hex(0xff393f), Equal = Color::Hex(0x292929);

// A piece holds only the row of its kind, so its name, icon, grade and stat all come from this
// table.
const NewEquipTable& KindOfPiece(const NewEquipInvenData& piece)
{
    return Tables().m_NEQP[piece.m_NEQPIndex];
}

// Depends on the kind alone: experience and options add nothing, so two pieces of one kind compare
// as equal.
int ValueOf(const NewEquipInvenData& piece)
{
    return KindOfPiece(piece).m_iBUFValue;
}

const std::string& StatName(const NewEquipInvenData& piece)
{
    return Tables().m_BUF[KindOfPiece(piece).m_iBUFIndex].m_ShowText;
}

// The slot must be 0 to 3, in the order head, body, arms, legs.
std::string BodySlotName(int slot)
{
    return FixedArray<std::string, 4>{{Tr("머리"), Tr("몸통"), Tr("팔"), Tr("다리")}}[slot];
}

// m_YSTIndex is a row of a different table for each kind of hero, so it means nothing without
// m_YSTType.
std::string WearerIcon(const NewEquipInvenData& piece)
{
    switch (piece.m_YSTType)
    {
    case YSTTYPE::YST: return Tables().m_YST[piece.m_YSTIndex].m_IconFileName;
    case YSTTYPE::SYST: return Tables().m_SYST[piece.m_YSTIndex].m_IconFileName;
    case YSTTYPE::SSYST: return Tables().m_SSYST[piece.m_YSTIndex].m_IconFileName;
    default: return "empty";
    }
}

// The heroes' slots are derived from the pieces' wearers, so they are rebuilt before the hero
// window opens to show them.
void ShowNewWearers()
{
    Main::m_NewEquipManager->UpdateSetEquipChar();
    Scene::Find<SuperSkillYongSaWindow>()->OpenWindow();
}
}

void NewEquipListSlot::SetChar(const YongSaTable* statHero, const SkillYongSaTable* skillHero,
                               const SuperSkillYongSaTable* superSkillHero)
{
    m_pYST = statHero;
    m_pSYST = skillHero;
    m_pSSYST = superSkillHero;
}

// Null stands for an empty slot: it gives the "empty" sprites, the frame of grade 0 and
// m_EmptyObj.
void NewEquipListSlot::SetData(NewEquipInvenData* piece)
{
    m_pInven = piece;
    ShowOnFrame(*m_IconSprite, *m_GradeBG, piece ? KindOfPiece(*piece).m_IconFileName : "empty",
                piece ? KindOfPiece(*piece).m_iDefaultGrade : 0);
    m_MasterSprite->SetSprite(piece ? WearerIcon(*piece) : "empty");
    m_MasterObj->SetActive(piece && piece->Worn());
    m_EmptyObj->SetActive(!piece);
}

// An empty hero slot opens the change window only if SetChar gave it a super-skill hero; with one
// of the other two kinds the tap does nothing.
void NewEquipListSlot::ClickBtn()
{
    if (m_iSlotType == NewEquipListSlotType::ChangeInven)
        Main::m_NewEquipChangeWindow->SetNextEquip(m_pInven);
    else if (m_iSlotType == NewEquipListSlotType::CharSlot && m_pInven)
        Main::m_CurNewEquipInfoWindow->OpenWindow(*m_pInven);
    else if (m_iSlotType == NewEquipListSlotType::CharSlot && m_pSSYST)
        Main::m_NewEquipChangeWindow->OpenWindow(YSTTYPE::SSYST, m_pSSYST->m_Index, m_iSlotIndex, nullptr);
}

void NewEquipListSlotInven::SetData(NewEquipInvenData& piece)
{
    m_NewEquipListSlot->SetData(&piece);
    UpdateUI();
}

// Compares with the piece worn at the opening, not with the current pick, so the marks hold while
// the player taps through the list. Against a worn 30, a piece of 50 shows "+20", one of 10 shows
// "-20" and another 30 shows a bare "-". With nothing worn, the whole value counts as the gain.
void NewEquipListSlotInven::UpdateUI()
{
    const NewEquipInvenData* worn = Main::m_NewEquipChangeWindow->m_pOriEquip;
    const int gain = ValueOf(*m_NewEquipListSlot->m_pInven) - (worn ? ValueOf(*worn) : 0);
    const bool up = !worn || gain > 0, down = !up && gain < 0;
    m_UpObj->SetActive(up);
    m_DownObj->SetActive(down);
    m_UpDownValueLabel->SetText(up ? Format("+{0}", gain) : down ? Format("-{0}", -gain) : "-");
    m_UpDownValueLabel->color = up ? Better : down ? Worse : Equal;
}

void NewEquipChangeWindow::OpenWindow(YSTTYPE wearerKind, int heroRow, int bodySlot, NewEquipInvenData* worn)
{
    m_YSTType = wearerKind;
    m_YSTIndex = heroRow;
    m_EQPSlotType = bodySlot;
    m_EquipTypeLabel->SetText(BodySlotName(bodySlot));
    // Null for an empty slot. Clearing the next piece as well drops a pick left from an earlier
    // opening.
    m_pOriEquip = m_pCurEquip = worn;
    m_pNextEquip = nullptr;
    Show();
    UpdateInfoPanel();
    UpdateList();
}

void NewEquipChangeWindow::RedrawTexts()
{
    m_EquipTypeLabel->SetText(BodySlotName(m_EQPSlotType));
    UpdateInfoPanel();
}

void NewEquipChangeWindow::UpdateList()
{
    // The filter looks at the body slot alone, so pieces that this hero or another one wears are
    // listed too.
    FillList(*m_List, Main::m_NewEquipManager->m_NewEquipInven,
             [this](const NewEquipInvenData& piece) { return piece.m_EquipSlotType == m_EQPSlotType; });
    m_List->ScrollToTop();
    m_EmptyListObj->SetActive(m_List->Count() == 0);
}

// With a worn piece the pick becomes its replacement. For an empty slot the pick itself is shown
// as the current piece, and a later pick overwrites it.
void NewEquipChangeWindow::SetNextEquip(NewEquipInvenData* piece)
{
    (m_pOriEquip ? m_pNextEquip : m_pCurEquip) = piece;
    UpdateInfoPanel();
}

// Picks one of three states: no piece shows the empty panel and the disabled button, one piece the
// set button, and two pieces the change button with the next item beside the current one.
void NewEquipChangeWindow::UpdateInfoPanel()
{
    const bool exchanges = m_pCurEquip && m_pNextEquip;
    m_EmptyStatRoot->SetActive(!m_pCurEquip);
    m_DisableBtnObj->SetActive(!m_pCurEquip);
    m_StatValueRoot->SetActive(m_pCurEquip);
    m_EquipSetBtnObj->SetActive(m_pCurEquip && !exchanges);
    m_EquipChangeBtnObj->SetActive(exchanges);
    m_NextItemRoot->SetActive(exchanges);
    m_DisableBtnLabel->SetText(exchanges ? Tr("교환") : Tr("장착"));
    // The rest dereferences the current piece, so the empty state ends here.
    if (!m_pCurEquip)
        return;

    m_EquipNameLabel->SetText(KindOfPiece(*m_pCurEquip).m_Name);
    m_StatNameLabel->SetText(StatName(*m_pCurEquip));
    m_NewEquipListSlot_Cur->SetData(m_pCurEquip);
    m_NewEquipListSlot_Next->SetData(m_pNextEquip);

    // An exchange shows the new piece's value and the difference: from 30 to 50 gives "50" and
    // "(+20)", from 50 to 30 gives "30" and "(-20)". A lone piece of 50 gives "50" and "(+50)".
    const int value = ValueOf(exchanges ? *m_pNextEquip : *m_pCurEquip);
    const int gain = exchanges ? value - ValueOf(*m_pCurEquip) : value;
    const bool better = !exchanges || gain > 0;
    m_StatValueLabel->SetText(Format("{0}", value));
    m_StatAddValueLabel->SetText(better ? Format("(+{0})", gain) : Format("(-{0})", -gain));
    m_StatValueLabel->color = m_StatAddValueLabel->color = m_ArrowSprite->tint = better ? Better : Worse;
}

void NewEquipChangeWindow::ClickSetBtn()
{
    if (m_pCurEquip)
        Wear(*m_pCurEquip, TrEach("장비가 장착되었습니다."));
}

void NewEquipChangeWindow::ClickChangeBtn()
{
    if (!m_pCurEquip || !m_pNextEquip)
        return;
    // The old piece is released before the new one is put on. If the player picked the worn piece
    // itself, both pointers are the same, and this order leaves it worn.
    m_pCurEquip->m_YSTType = YSTTYPE::NONE;
    m_pCurEquip->m_YSTIndex = 0;
    Wear(*m_pNextEquip, TrEach("장비가 변경되었습니다."));
}

// A piece has room for one wearer, so putting on a piece that another hero wears moves it to this
// one.
void NewEquipChangeWindow::Wear(NewEquipInvenData& piece, LocalText message)
{
    piece.m_YSTType = m_YSTType;
    piece.m_YSTIndex = m_YSTIndex;
    ShowNewWearers();
    ToastText(std::move(message));
    PlaySfx("Equip");
    Hide();
}

void CurNewEquipInfoWindow::OpenWindow(NewEquipInvenData& piece)
{
    m_pCurItem = &piece;
    Show();
    UpdateWindow();
}

// Needs m_pCurItem: OpenWindow sets it beforehand, and RedrawTexts tests it.
void CurNewEquipInfoWindow::UpdateWindow()
{
    const NewEquipTable& kind = KindOfPiece(*m_pCurItem);
    m_EquipTypeLabel->SetText(BodySlotName(m_pCurItem->m_EquipSlotType));
    m_NewEquipListSlot_Cur->SetData(m_pCurItem);
    m_EquipNameLabel->SetText(kind.m_Name);
    m_EquipExplainNameLabel->SetText(kind.m_Explain);
    m_StatNameLabel->SetText(StatName(*m_pCurItem));
    m_StatValueLabel->SetText(Format("{0}", kind.m_iBUFValue));
}

void CurNewEquipInfoWindow::ClickChangeBtn()
{
    if (!m_pCurItem)
        return;
    // The piece's own wearer and slot tell the change window which hero it serves.
    Main::m_NewEquipChangeWindow->OpenWindow(m_pCurItem->m_YSTType, m_pCurItem->m_YSTIndex, m_pCurItem->m_EquipSlotType,
                                             m_pCurItem);
    Hide();
}

void CurNewEquipInfoWindow::ClickOutBtn()
{
    if (!m_pCurItem)
        return;
    // NONE is what makes Worn() false and lets WearerIcon ignore the index.
    m_pCurItem->m_YSTType = YSTTYPE::NONE;
    m_pCurItem->m_YSTIndex = -1;
    ShowNewWearers();
    Hide();
}
