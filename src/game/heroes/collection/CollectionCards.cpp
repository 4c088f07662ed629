/*
 * Draws heroes and floating swords as cards and carries out the clicks made on them. SetItem
 * stores a CollectionItem, UpdateFace draws who it is, UpdateCard adds its progress, and the deck
 * and list cards put their prices and buttons on top. A click checks its conditions, changes the
 * cells behind the item, pays, and then redraws from those same cells. Deck and list cards can
 * show the same item at once, so a change paid for on a deck card also refreshes the list card
 * through the owning CollectionWindow.
 */
#include "game/heroes/collection/CollectionCards.h"

#include "engine/animation/Figure.h"
#include "game/battle/MyStat.h"
#include "game/growth/equipment/NewEquipListSlot.h"
#include "game/growth/equipment/NewEquipManager.h"
#include "game/growth/weapons/WeaponSkillUI.h"
#include "game/heroes/collection/CollectionWindow.h"
#include "game/heroes/collection/MainYongsaWindow.h"
#include "game/heroes/collection/SummonCharSlot.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/shell/MessageTextManager.h"
#include "game/shell/widgets/BtnNeedItem.h"

COMPONENT(CollectionFace, Component, FIELDS(m_BGSprite, m_CharRoot, m_NameLabel),
          OPTIONAL_FIELDS(m_GradeLabel, m_NeedMPLabel, m_WeaponSkillUI));
COMPONENT(SummonCharSlot, CollectionFace, FIELDS(m_GradeEffect));
COMPONENT(CollectionCard, CollectionFace,
          FIELDS(m_LevelLabel, m_PassiveBuffLabel, m_RandomBuffLabel, m_RandomBuffLockObj),
          OPTIONAL_FIELDS(m_EnchantLabel, m_BufPercentGauge, m_NewEquipListSlot, m_NewEquipMarkObj));
COMPONENT(DeckListSlot, CollectionCard,
          FIELDS(m_SlotIndex, m_ShowRoot, m_HideRoot, m_LevelUpEffectObj, m_GradeUpEffectObj, m_LevelUpNeedItem,
                 m_GradeUpNeedItem),
          OPTIONAL_FIELDS(m_OptionChangeNeedItem),
          HANDLERS(ClickLevelUpBtn, ClickGradeUpBtn, ClickOptionChangeBtn, ClickOptionListBtn, ClickOutBtn));
COMPONENT(YongSaListSlot, CollectionCard,
          FIELDS(m_BuyNeedItem, m_SettingBtnObj, m_LockObj, m_MergeEffectObj, m_isSetLabel, m_UnLockFloorLabel,
                 m_GetTypeLabel),
          OPTIONAL_FIELDS(m_MergeNeedItem, m_MergeBtnLabel), HANDLERS(ClickBuyBtn, ClickSettingBtn, ClickMergeBtn));

namespace
{
// Every stat hero is called by this grade's word, whatever its rarity.
constexpr int StatHeroGradeText = 2;
constexpr int FidgetPercent = 20;

std::string BuffText(int buffRow, double value)
{
    return CommonFuctions::GetBuffTextAndValueType1_CustomValue(Tables().m_BUF[buffRow], value);
}

// Serves the kinds without an option pool, so the second pair of texts is for super-skill heroes.
std::string PerkText(CollectionKind kind, int tier)
{
    if (kind == CollectionKind::SkillHero)
        return tier == 0 ? Tr("[B088FB]스킬 공격력 100%[-]") : Tr("[33FFE4]스킬 확률+10%[-]");
    return tier == 0 ? Tr("[B088FB]스킬 공격력 200%[-]") : Tr("[33FFE4]스킬 확률+20%[-]");
}
}

void CollectionFace::SetItem(const CollectionItem& item)
{
    m_item = item;
    // The figure is set only when the model differs, so redrawing the same item leaves it alone.
    if (m_CharRoot->figure != item.model)
        m_CharRoot->SetFigure(item.model);
}

void CollectionFace::UpdateFace()
{
    // A hero's frame stays at its rarity however far it is graded. A sword has no rarity, so a
    // grade 3 sword uses GRD row 3 and changes its frame with the next grade.
    const int frame = m_item.rarity.value_or(m_item.Grade());
    m_BGSprite->SetSprite(Tables().m_GRD[frame].m_IconBGFileName);
    // Without a grade label of its own, the card puts the grade word in front of the name instead.
    if (m_GradeLabel)
    {
        const bool statHero = m_item.kind == CollectionKind::StatHero;
        m_GradeLabel->SetText(CommonFuctions::GradeColorText(statHero ? StatHeroGradeText : frame));
        m_NameLabel->SetText(*m_item.name);
    }
    else
        m_NameLabel->SetText(Format("{0} {1}", CommonFuctions::GradeColorText(frame), m_item.name->Get()));
    if (m_NeedMPLabel)
        m_NeedMPLabel->SetText(Format("MP{0}", m_item.needMP));

    // m_WeaponSkillUI is optional, yet the three hero kinds use it unchecked, so a face that shows
    // heroes must have it bound. Swords return without touching it.
    switch (m_item.kind)
    {
    case CollectionKind::StatHero: return m_WeaponSkillUI->SetData(Tables().m_YST[m_item.row]);
    case CollectionKind::SkillHero: return m_WeaponSkillUI->SetData(Tables().m_SYST[m_item.row]);
    case CollectionKind::SuperSkillHero: return m_WeaponSkillUI->SetData(Tables().m_SSYST[m_item.row]);
    case CollectionKind::FloatSword: return;
    }
}

void SummonCharSlot::SetData(const SkillYongSaTable& hero)
{
    Reveal({CollectionKind::SkillHero, hero.m_Index});
}

void SummonCharSlot::SetData(const SuperSkillYongSaTable& hero)
{
    Reveal({CollectionKind::SuperSkillHero, hero.m_Index});
}

void SummonCharSlot::Reveal(const CollectionItem& hero)
{
    SetItem(hero);
    UpdateFace();
    // Lights the one effect whose index equals the rarity and switches the others off, which also
    // clears what an earlier reveal left on.
    for (int grade = 0; grade < int(m_GradeEffect.size()); ++grade)
        m_GradeEffect[grade]->SetActive(grade == hero.rarity);
}

CollectionWindow& CollectionCard::Owner() const
{
    return *GetNode().GetInParents<CollectionWindow>();
}

// Expects SetItem to have run, since everything here is read through m_item.
void CollectionCard::UpdateCard()
{
    UpdateFace();
    const int grade = m_item.Grade();
    m_LevelLabel->SetText(Format("Lv.{0} / Lv.{1}", m_item.Level(), m_item.MaxLevel()));
    if (m_EnchantLabel)
        m_EnchantLabel->SetText(grade > 0 ? Format("[{0}]+{1}[-]", Tables().m_GRD[grade].m_GradeColorCode, grade) : "");
    m_PassiveBuffLabel->SetText(BuffText(m_item.buffRow, m_item.Bonus()));
    for (int tier = 0; tier < CollectionItem::TierCount; ++tier)
        UpdateTier(tier);
    if (m_item.kind == CollectionKind::SuperSkillHero)
        UpdateEquipment();
}

void CollectionCard::UpdateTier(int tier)
{
    const bool open = m_item.TierOpen(tier);
    Label& label = *m_RandomBuffLabel.at(tier);
    m_RandomBuffLockObj.at(tier)->SetActive(!open);
    // Has to return before the gauge is fetched: a card with fixed perks has no gauges, and at()
    // would throw on the empty vector.
    if (!m_item.HasOptions())
        return label.SetText(open ? PerkText(m_item.kind, tier) : "");

    Gauge& gauge = *m_BufPercentGauge.at(tier);
    gauge.SetActive(open);
    if (!open)
        return label.SetText("");
    // The option is read only once its tier is open. At grade 5, for example, tier 0 shows its
    // option while tier 1, which needs grade 7, stays locked and blank.
    const CollectionItem::Option option = m_item.OptionOf(tier);
    label.SetText(BuffText(option.buffRow, option.value));
    gauge.SetValue(option.share);
}

void CollectionCard::UpdateEquipment()
{
    SuperSkillYongSaTable& hero = Tables().m_SSYST[m_item.row];
    for (int slot = 0; slot < int(m_NewEquipListSlot.size()); ++slot)
    {
        m_NewEquipListSlot[slot]->SetChar(nullptr, nullptr, &hero);
        m_NewEquipListSlot[slot]->SetData(hero.m_NewEquipInvenData[slot]);
    }
    const NewEquipManager& pieces = *Main::m_NewEquipManager;
    // Runs over the marks rather than the slots, so a card without marks skips this step.
    for (int slot = 0; slot < int(m_NewEquipMarkObj.size()); ++slot)
    {
        const NewEquipInvenData* worn = hero.m_NewEquipInvenData[slot];
        // A worn piece is marked when a better one exists, an empty slot when there is something
        // to put in it.
        m_NewEquipMarkObj[slot]->SetActive(worn ? pieces.GetExistBetterEquip(*worn) : pieces.GetExistEmptyEquip(slot));
    }
}

void CollectionCard::OnUpdate()
{
    // The countdown is asked last, so it is consulted only for a stat hero in a filled cell. Each
    // time it is due, one of the two idle animations is picked at random.
    if (m_item.kind == CollectionKind::StatHero && m_item.row != 0 && fAniUpdateLeftTime.Due())
        m_CharRoot->Play(CosmeticRandom.Range(0, 100) < FidgetPercent ? "idle2" : "idle");
}

void DeckListSlot::SetData(int row)
{
    // Must compare before SetItem overwrites the row. A different item switches off the effects of
    // the previous one, while showing the same row again lets a running effect go on.
    if (row != m_item.row)
        OnEnable();
    m_ShowRoot->SetActive(row != 0);
    m_HideRoot->SetActive(row == 0);
    // Row 0 is stored as well, so the next SetData compares with the empty cell and not with the
    // item that was taken out.
    SetItem({Owner().Kind(), row});
    if (row != 0)
        UpdateWindow();
}

void DeckListSlot::UpdateWindow()
{
    UpdateCard();
    const CollectionRules& rules = m_item.Rules();
    // Level 800 is what MaxLevel gives at grade 7, so the button disappears only when no further
    // grade could raise the limit.
    m_LevelUpNeedItem->SetActive(m_item.Level() < CollectionItem::TopLevel);
    m_LevelUpNeedItem->SetData(rules.levelItem, m_item.LevelUpCost());
    m_GradeUpNeedItem->SetActive(m_item.Grade() < CollectionItem::TopGrade);
    m_GradeUpNeedItem->SetData(rules.gradeItem, m_item.GradeUpCost());
    // The reroll price is an optional field, so cards whose items have no options must leave
    // before it is used.
    if (!m_item.HasOptions())
        return;
    m_OptionChangeNeedItem->SetActive(m_item.TierOpen(0));
    m_OptionChangeNeedItem->SetData(rules.gradeItem, CollectionItem::RerollCost);
}

void DeckListSlot::ClickLevelUpBtn()
{
    // The limit grows with the grade: at grade 2 it is 100 * 2 + 100 = 300, and the next level
    // needs a grade-up first.
    if (m_item.Level() >= m_item.MaxLevel())
        return Toast("최대레벨입니다");
    if (!m_LevelUpNeedItem->EnoughValueCheck())
        return;
    ++m_item.Level();
    // The level has already risen, but the button still holds the price set by the last redraw.
    // From level 10 that is 10 * 10 + 500 = 600, and the redraw then sets 610 for level 11.
    PayAndRedraw(*m_LevelUpNeedItem);
    if (m_item.Rules().powerOnLevelUp)
        Main::m_MyStat->ShowBPAddWindow();
    m_LevelUpEffectObj->Restart();
    PlaySfx("Upgrade");
    Toast("강화되었습니다.");
}

void DeckListSlot::ClickGradeUpBtn()
{
    // Heroes must stand exactly at their limit, for example 300 at grade 2. Swords are exempt
    // through their rules and can be graded at any level.
    if (m_item.Rules().gradeUpNeedsMaxLevel && m_item.Level() != m_item.MaxLevel())
        return Toast("레벨이 부족합니다.");
    if (m_item.Grade() >= CollectionItem::TopGrade || !m_GradeUpNeedItem->EnoughValueCheck())
        return;
    m_item.RaiseGrade();
    PayAndRedraw(*m_GradeUpNeedItem);
    m_GradeUpEffectObj->Restart();
    PlaySfx("LevelUp");
    Toast("승급되었습니다.");
}

void DeckListSlot::ClickOptionChangeBtn()
{
    if (!m_item.TierOpen(0) || !m_OptionChangeNeedItem->EnoughValueCheck())
        return;
    // One payment rerolls every open tier: just the first at grades 3 to 6, both at grade 7. There
    // is no way here to keep one of them.
    for (int tier = 0; tier < CollectionItem::TierCount; ++tier)
        if (m_item.TierOpen(tier))
            m_item.Roll(tier);
    PayAndRedraw(*m_OptionChangeNeedItem);
    PlaySfx("Merge");
}

void DeckListSlot::ClickOptionListBtn()
{
    Main::m_MainYongsaWindow->m_YongSaRandomOptionWindow->OpenWindow();
}

void DeckListSlot::ClickOutBtn()
{
    Owner().OutDeckSlot(m_SlotIndex);
}

void DeckListSlot::OnEnable()
{
    m_LevelUpEffectObj->SetActive(false);
    m_GradeUpEffectObj->SetActive(false);
}

void DeckListSlot::PayAndRedraw(const BtnNeedItem& price)
{
    // Pay before UpdateWindow, which replaces the price on the button with that of the next step.
    price.Pay();
    UpdateWindow();
    // The item's list card stands right beside this one.
    if (YongSaListSlot* card = Owner().CardOf(m_item.row))
        card->UpdateWindow();
}

void YongSaListSlot::SetData(const CollectionItem& item)
{
    SetItem(item);
    GetNode().name = Format("Card{0}", item.row);
    UpdateWindow();
}

void YongSaListSlot::UpdateWindow()
{
    UpdateCard();
    // A price in anything but rubies is counted in cards, which decides both how the price is
    // shown and whether too few of them lock the card.
    const bool owned = m_item.Owned(), forCards = m_item.priceItem != Inv::Ruby;
    m_BuyNeedItem->m_isShowNeedCnt = forCards;
    m_BuyNeedItem->SetData(m_item.priceItem, m_item.price);
    // An item with a get method is not for sale, so the method's text appears in place of the
    // button.
    m_BuyNeedItem->SetActive(!owned && m_item.getMethod.empty());
    m_SettingBtnObj->SetActive(owned);
    m_GetTypeLabel->SetText(owned ? "" : ErrorList::GetErrorText(m_item.getMethod));
    m_isSetLabel->SetText(m_item.Rules().Holds(Owner().m_CurDeckIndex, m_item.row) ? Tr("장착중") : "");

    const bool tooEarly = SelValue(Sel::HighestStage) < m_item.unlockStage;
    // With a price of 10 cards, 9 keep an unowned item locked and 10 open it. Once it is owned,
    // spending cards does not lock it again; an unreached stage locks it either way.
    m_LockObj->SetActive(tooEarly || (forCards && !owned && InvCount(m_item.priceItem) < m_item.price));
    m_UnLockFloorLabel->SetText(tooEarly ? CommonFuctions::GetStageName(m_item.unlockStage) : "");
    // The lock covers only the figure, so that the rest can be read.
    m_BuyNeedItem->GetNode().Get<Button>()->SetInteractable(!tooEarly);
    if (m_MergeNeedItem)
        UpdateEvolution();
}

void YongSaListSlot::UpdateEvolution()
{
    const std::optional<CollectionItem> target = m_item.EvolvesInto();
    m_MergeNeedItem->SetActive(target.has_value());
    if (!target)
        return;
    m_MergeNeedItem->m_isShowNeedCnt = true;
    // Evolving is paid with the same item that buys this hero, but at its own cost.
    m_MergeNeedItem->SetData(m_item.priceItem, m_item.evolveCost);
    m_MergeBtnLabel->SetText(Tr("{0}으로 진화", target->name->Get()));
}

void YongSaListSlot::ClickBuyBtn()
{
    // Ownership is tested here too, so a click on an owned item cannot charge for it again.
    if (!m_BuyNeedItem->EnoughValueCheck() || m_item.Owned())
        return;
    // Set before UpdateWindow, which reads this cell to swap the buy button for the setting
    // button.
    SelValue(m_item.ownedCell) = 1;
    Toast("[00FF00]구입하였습니다.[-]");
    m_BuyNeedItem->Pay();
    UpdateWindow();
    m_MergeEffectObj->Restart();
    PlaySfx("Purchase");
    if (m_item.Rules().powerOnBuy)
        Main::m_MyStat->ShowBPAddWindow();
}

void YongSaListSlot::ClickSettingBtn()
{
    if (m_item.Owned())
        Owner().InsertEmptyDeckSlot(m_item.row);
}

void YongSaListSlot::ClickMergeBtn()
{
    const std::optional<CollectionItem> target = m_item.EvolvesInto();
    if (!target || !m_MergeNeedItem->EnoughValueCheck())
        return;
    m_MergeNeedItem->Pay();
    // Evolving grants one unit of the target's price item and does not set its owned cell. The
    // target still has to be bought on its own card.
    Main::m_UserData->AddInvenItem(target->priceItem, 1, false);
    Main::m_MessageTextManager->AddMessage(
        InEachLanguage([&] { return Format("{0} (으)로 진화 하였습니다.", target->name->Get()); }),
        m_item.kind == CollectionKind::SkillHero);
    PlaySfx("Merge");

    // A target in another collection has no card here, so this one shines for it.
    YongSaListSlot* card = target->kind == m_item.kind ? Owner().CardOf(target->row) : nullptr;
    // The target's lock depends on how many cards are held, and that number has just gone up.
    if (card)
        card->UpdateWindow();
    (card ? card : this)->m_MergeEffectObj->Restart();
    // This card needs a redraw as well, since evolving spent some of its own cards.
    UpdateWindow();
}

void YongSaListSlot::OnEnable()
{
    m_MergeEffectObj->SetActive(false);
}
