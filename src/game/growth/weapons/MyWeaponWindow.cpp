/*
 * Shows the gear of one type as a grid of cards, with a panel where the selected piece is
 * levelled, graded up, merged or equipped. The window's type decides which rows are listed, and
 * the panel's m_Row decides which piece its buttons act on. Level and grade-up count live in the
 * WPT rows themselves, so cards and panel read the same data and just need a refresh after a
 * change. Which piece is in use comes from the current preset's deck.
 */
#include "game/growth/weapons/MyWeaponWindow.h"

#include "game/battle/MyStat.h"
#include "game/growth/items/InvenListSlot.h"
#include "game/growth/summons/SummonWindow.h"
#include "game/growth/weapons/GearRules.h"
#include "game/growth/weapons/MainGearWindow.h"
#include "game/growth/weapons/WeaponDeck.h"
#include "game/growth/weapons/WeaponSkillUI.h"
#include "game/shell/Game.h"
#include "game/shell/widgets/BtnNeedItem.h"
#include "game/shop/missions/Missions.h"

COMPONENT(WeaponListSlot, MergeCard, FIELDS(m_EnchantLabel));
COMPONENT(WeaponActiveBuffLine, Component, FIELDS(m_BuffLabel, m_SlotIndex));
COMPONENT(WeaponActiveEffectUI, Component, FIELDS(m_WeaponActiveBuffLine));
COMPONENT(WeaponBuffLine, Component, FIELDS(m_SpriteIcon, m_BuffLabel, m_ThresholdLabel, m_SlotIndex));
COMPONENT(WeaponEnchantEffectUI, Component, FIELDS(m_WeaponBuffLine));
COMPONENT(WeaponRightUI, MergePanel,
          FIELDS(m_WeaponActiveEffectUI, m_WeaponEnchantEffectUI, m_WeaponSkillUI, m_GradeUpNeedStone,
                 m_GradeUpNeedWeapon, m_GradeUpBtnObj, m_SettingBtnObj, m_EquippedObj, m_EnchantEffectObj),
          HANDLERS(ClickGradeUpBtn, ClickSettingBtn));
COMPONENT(MyWeaponWindow, MergeWindow, FIELDS(m_TabToggle, m_RewardPanel), HANDLERS(ClickPreset, ClickSummon));

namespace
{
bool Equipped(const WeaponTable& piece)
{
    // The deck holds one row for each gear type, so a piece is compared with the entry of its own
    // type.
    return WeaponDeck::GetCurDeckWeaponIndex(piece.m_GearType) == piece.m_Index;
}
}

void WeaponListSlot::SetData(const WeaponTable* piece)
{
    if (piece)
        return ShowRow(piece->m_Index);
    // Marks the card as empty. UpdateWindow must not run in this state, since it uses m_Row as an
    // index.
    m_Row = -1;
    ShowOnFrame(*m_IconSprite, *m_BgSprite, "empty", 0);
    for (const Ref<Label>& label : {m_NameLabel, m_LevelLabel, m_EnchantLabel})
        if (label)
            label->SetText({});
}

void WeaponListSlot::UpdateWindow()
{
    const WeaponTable& piece = Tables().m_WPT[m_Row];
    ShowLevelled(MergeCollection::Gear.at(m_Row), piece.m_IconFileName, piece.m_iGrade, GearRules::Name(piece));
    // A piece without grade-ups shows no text instead of +0.
    m_EnchantLabel->SetText(piece.m_CurEnchantCnt != 0 ? Format("+{0}", piece.m_CurEnchantCnt) : "");
    // Cards used elsewhere, such as those of a gear set, leave the mark untouched.
    if (m_isInven)
        m_UseMarkObj->SetActive(Equipped(piece));
}

void WeaponActiveBuffLine::SetData(const WeaponTable& piece)
{
    // The first effect grows with the piece's level; the others stay at their table value.
    const float value = m_SlotIndex == 0 ? GearRules::OwnedEffect(piece) : piece.m_fBUFDefaultValue[m_SlotIndex];
    m_BuffLabel->SetText(
        CommonFuctions::GetBuffTextAndValueType1_CustomValue(Tables().m_BUF[piece.m_iBUFIndex[m_SlotIndex]], value));
}

void WeaponActiveEffectUI::SetData(const WeaponTable& piece)
{
    for (const auto& line : m_WeaponActiveBuffLine)
        line->SetData(piece);
}

void WeaponBuffLine::SetData(const WeaponTable& piece)
{
    const int buff = piece.m_iEnchantBuffType[m_SlotIndex], threshold = GearRules::EffectThresholds[m_SlotIndex];
    // A line without an effect hides itself, and must leave before NoEffect is used as an index
    // into BUF.
    SetActive(buff != GearRules::NoEffect);
    if (buff == GearRules::NoEffect)
        return;
    // An effect is grey until its threshold is reached: with thresholds of 3, 5 and 10, a piece at
    // +5 shows two in colour and the third in grey.
    const std::string grey = piece.m_CurEnchantCnt < threshold ? "[808080]" : "";
    m_SpriteIcon->SetSprite(piece.m_IconFileName);
    m_ThresholdLabel->SetText(Format("+{0}", threshold));
    m_BuffLabel->SetText(grey + CommonFuctions::GetBuffTextAndValueType0(Tables().m_BUF[buff]));
}

void WeaponEnchantEffectUI::SetData(const WeaponTable& piece)
{
    SetActive(GearRules::HasGradeUps(piece));
    for (const auto& line : m_WeaponBuffLine)
        line->SetData(piece);
}

WeaponTable& WeaponRightUI::Piece() const
{
    // Returns the live row, so a change made through it is a change to the player's piece.
    return Tables().m_WPT[m_Row];
}

void WeaponRightUI::OnEnable()
{
    MergePanel::OnEnable();
    // Keeps an effect that was cut off by closing from showing when the panel returns.
    m_EnchantEffectObj->SetActive(false);
}

void WeaponRightUI::UpdateWindow()
{
    const WeaponTable& piece = Piece();
    m_WeaponActiveEffectUI->SetData(piece);
    m_WeaponEnchantEffectUI->SetData(piece);
    m_WeaponSkillUI->SetData(piece);
    m_LevelUpNeedItem->SetData(Inv::GearLevelStone, GearRules::LevelUpPrice(piece));

    const GearRules::GradeUpPrice price = GearRules::PriceOfGradeUp(piece);
    m_GradeUpNeedStone->SetData(Inv::GearMergeStone, price.stones);
    m_GradeUpNeedStone->SetActive(price.stones != 0);
    m_GradeUpNeedWeapon->SetData(piece.m_iInvIndex, price.copies);
    // Hidden for a piece that has no grade-ups and for one that has reached the last of them.
    m_GradeUpBtnObj->SetActive(GearRules::CanGradeUp(piece));

    // A piece at level 0 shows neither the button nor the mark, even if the deck names its row.
    const bool owned = piece.m_CurLevel != 0;
    m_SettingBtnObj->SetActive(owned && !Equipped(piece));
    m_EquippedObj->SetActive(owned && Equipped(piece));
}

void WeaponRightUI::ClickLevelUpBtn()
{
    // The missions for the gear types follow one another in type order, so type 2 counts towards
    // GearLevelUp + 2. GearMerge is used the same way.
    Missions::Count(MissionType::GearLevelUp + Piece().m_GearType);
    if (Piece().m_CurLevel >= GearRules::MaxLevel)
        Toast("최대레벨입니다");
    else if (LevelUp())
        Main::m_MyStat->ShowBPAddWindow();
}

void WeaponRightUI::ClickGradeUpBtn()
{
    WeaponTable& piece = Piece();
    // Both costs are checked before either is paid, so a lack of copies cannot take the stones.
    if (piece.m_CurLevel == 0 || !GearRules::CanGradeUp(piece) || !m_GradeUpNeedStone->EnoughValueCheck() ||
        !m_GradeUpNeedWeapon->EnoughValueCheck())
        return;
    m_GradeUpNeedStone->Pay();
    m_GradeUpNeedWeapon->Pay();
    ++piece.m_CurEnchantCnt;
    // Refreshes after the payment and the new count, so that the cards show both.
    Page().UpdateList();
    m_EnchantEffectObj->Restart();
    PlaySfx("LevelUp");
    Main::m_MyStat->ShowBPAddWindow();
}

void WeaponRightUI::ClickMergeBtn()
{
    // A merge that did not happen counts for no mission.
    if (!Merge())
        return;
    Missions::Count(MissionType::GearMerge + Piece().m_GearType);
    Main::m_MyStat->ShowBPAddWindow();
}

void WeaponRightUI::ClickSettingBtn()
{
    if (Piece().m_CurLevel == 0)
        return;
    // Stores the row in the current preset, where Equipped looks it up; the other presets keep
    // their piece.
    WeaponDeck::GetCurDeckWeaponSEL(Piece().m_GearType).m_iValue = Piece().m_Index;
    // Reopening, rather than just refreshing, also selects the piece now in use and scrolls to it.
    Page().OpenWindow();
    PlaySfx("Equip");
    Main::m_MyStat->ShowBPAddWindow();
}

std::vector<int> MyWeaponWindow::Rows() const
{
    std::vector<int> rows;
    // Rows keep the table's order, and the list takes its order from them.
    for (const WeaponTable& piece : Tables().m_WPT)
        if (piece.m_GearType == int(m_MyWeaponWindowType))
            rows.push_back(piece.m_Index);
    return rows;
}

void MyWeaponWindow::OpenWindow(MyWeaponWindowType type)
{
    // Must be set first, because the list, the reward panel and the selection all depend on it.
    m_MyWeaponWindowType = type;
    OpenWindow();
}

void MyWeaponWindow::OpenWindow()
{
    for (int type = 0; type < int(m_RewardPanel.size()); ++type)
        m_RewardPanel[type]->SetActive(type == int(m_MyWeaponWindowType));
    m_TabToggle.at(SelValue(Sel::WeaponPreset))->SetValue(true);
    UpdateList();
    // Each opening starts from the piece in use, whatever was selected before.
    Select(WeaponDeck::GetCurDeckWeaponIndex(int(m_MyWeaponWindowType)));
    m_MergeAllEffectObj->SetActive(false);
    Show();
    // The list is longer than its view, and the piece in use is usually far down it.
    const int columns = m_Grid->GetNode().style.columns, lastLine = (int(m_SlotList.size()) - 1) / columns;
    const auto line =
        (std::ranges::find(m_SlotList, m_RightUI->m_Row, &MergeCard::m_Row) - m_SlotList.begin()) / columns;
    m_Grid->GetNode().GetInParents<ScrollView>()->SetValue(float(line) / float(lastLine));
}

void MyWeaponWindow::ClickPreset(int preset)
{
    SelValue(Sel::WeaponPreset) = preset;
    // Another preset may use another piece, so marks, selection and scroll position are all worked
    // out again.
    OpenWindow();
}

void MyWeaponWindow::ClickMergeAllBtn()
{
    // Merges through the whole type on show, not just the selected piece, and returns the number
    // for the message.
    const BigInt merges = MergeAll();
    Missions::Count(MissionType::GearMerge + int(m_MyWeaponWindowType));
    ToastText(Format("{0}개 합성되었습니다.", merges));
}

void MyWeaponWindow::ClickSummon()
{
    // The gear screen that holds this window is closed first, so the summon screen does not open
    // on top of it.
    Main::m_MainGearWindow->CloseWindow();
    Main::m_SummonWindow->OpenWindow();
}
