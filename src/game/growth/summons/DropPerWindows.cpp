/*
 * Lists the chances of drawing the prizes of a summon banner. OpenDropPerWindow chooses a window
 * by the banner's item type: heroes and runes each fill a single list, while the rest get a window
 * with a page for each summon level and a slot for each grade. The windows turn table rows into
 * entries of prize and text, which DropPerList::Fill hands to the pooled lines. The tables hold a
 * rate as one in so many, so a percentage is 100 divided by it.
 */
#include "game/growth/summons/DropPerWindows.h"

#include "game/growth/items/InvenListSlot.h"
#include "game/growth/summons/Summons.h"
#include "game/shell/Game.h"

// A prize's icon on its frame, beside its name and its chance.
class DropPerLine : public Component
{
public:
    void SetData(GotchaCreateTable result, std::string text)
    {
        // Resolves the pair of kind and row into the icon and grade to draw.
        const SummonPrize prize(result);
        ShowOnFrame(*m_IconSprite, *m_BGSprite, prize.icon, prize.grade);
        m_Label->SetText(std::move(text));
    }

    Ref<Sprite> m_BGSprite, m_IconSprite;
    Ref<Label> m_Label;
};

// A list of chances.
class DropPerList : public Component
{
public:
    struct Entry
    {
        // The kind of prize and its row in the table of that kind.
        GotchaCreateTable prize;
        std::string text;
    };

    void Fill(const std::vector<Entry>& entries)
    {
        // The pool is asked for as many lines as there are entries, so the iterator and the lines
        // advance together.
        auto entry = entries.begin();
        for (DropPerLine* line : m_Lines->Show<DropPerLine>(entries.size()))
        {
            line->SetData(entry->prize, entry->text);
            ++entry;
        }
    }

    Ref<SlotPool> m_Lines;
};

// The chances of one grade of gear or artifacts at one summon level.
class DropPerGradeSlot : public DropPerList
{
public:
    void UpdateWindow(int kind, int page, int grade)
    {
        std::vector<Entry> entries;
        // A grade whose first row cannot be drawn is not on offer yet.
        bool hidden = false;
        const auto add = [&](int row, const std::string& name, float rate) {
            // The list is empty until a row with a rate is added, so only a zero ahead of that
            // hides the grade. Rates of 0 then 500 hide it; 500 then 0 show one line. A grade with
            // no rows at all stays visible with an empty list.
            hidden = hidden || (entries.empty() && rate == 0);
            // Leaving out a rate of 0 also keeps it from being a divisor. A rate of 800 gives
            // 0.1250%.
            if (rate != 0)
                entries.push_back({{kind, row}, Format("{0} {1:0.0000}%", name, 100 / rate)});
        };

        const GradeTable& gradeRow = Tables().m_GRD[grade];
        for (const WeaponTable& gear : Tables().m_WPT)
            if (gear.m_GearType == kind && gear.m_iGrade == grade)
                add(gear.m_Index, gear.m_pINV->m_Name.Get() + "[-]", gear.m_fDropPer[page]);
        for (const ArtifactTable& artifact : Tables().m_ART)
            if (kind == SummonType::Artifact && artifact.m_iGrade == grade)
                add(artifact.m_Index,
                    Format("[{0}] {1} {2}[-]", gradeRow.m_GradeColorCode, gradeRow.m_GradeText.Get(),
                           artifact.m_Name.Get()),
                    artifact.m_fDropPer[page]);

        // Set on each call, so a grade that was hidden on one page can return on another.
        SetActive(!hidden);
        m_GradeLabel->SetText(CommonFuctions::GradeColorText(grade));
        Fill(entries);
    }

    Ref<Label> m_GradeLabel;
};

// The chances of a gear or artifact banner, with a page for each summon level.
class DropPerWindow_WPT : public Window
{
public:
    using Window::OpenWindow;
    void OpenWindow(const SummonListTable& banner)
    {
        m_pSMLT = &banner;
        Show();
        // Summon levels count from 1 and pages from 0, so level 3 opens page 2.
        ShowPage(banner.m_CurDropLevel - 1);
    }

    void RedrawTexts() override { ShowPage(m_page); }
    void ClickLeftBtn() { ShowPage(m_page - 1); }
    void ClickRightBtn() { ShowPage(m_page + 1); }

    Ref<Label> m_NameLabel;
    Ref<SlotPool> m_Grid;

private:
    // The grades shown are 0 to 7.
    static constexpr int GradeCount = 8;

    void ShowPage(int page)
    {
        // Texts can be redrawn before a banner has been opened, when there is nothing to show.
        if (!m_pSMLT)
            return;
        // The buttons rely on this clamp: at page 0 the left one asks for -1 and gets page 0
        // again.
        m_page = std::clamp(page, 0, Summons::LevelCount - 1);
        m_NameLabel->SetText(Format("{0} Lv.{1}", m_pSMLT->m_Name.Get(), m_page + 1));
        int grade = 0;
        // Slots receive their grades in order, and each decides for itself whether it is visible.
        for (DropPerGradeSlot* slot : m_Grid->Show<DropPerGradeSlot>(GradeCount))
            slot->UpdateWindow(m_pSMLT->m_Index, m_page, grade++);
    }

    const SummonListTable* m_pSMLT = nullptr;
    int m_page = 0;
};

// The chances of the skill heroes, which are the same at every summon level.
class DropPerWindow_SYST : public Window
{
public:
    void OpenWindow() override
    {
        std::vector<DropPerList::Entry> entries;
        for (const SkillYongSaTable& hero : Tables().m_SYST)
            if (hero.m_Index > 0 && hero.m_Use)
                entries.push_back({{SummonType::Hero, hero.m_Index},
                                   Format("{0} {1:0.0}%", hero.m_CharName.Get(), 100.f / float(hero.m_iDropPer))});
        m_List->Fill(entries);
        Show();
    }

    // The entries hold finished texts, so redrawing them means building the whole list again.
    void RedrawTexts() override { OpenWindow(); }

    Ref<DropPerList> m_List;
};

// The chances of the runes, which are the same at every summon level.
class DropPerWindow_RNT : public Window
{
public:
    void OpenWindow() override
    {
        std::vector<DropPerList::Entry> entries;
        // Starts at 1 because row 0 stands for no rune.
        for (int row = 1; row < Tables().m_RNT.size(); ++row)
        {
            const RuneTable& rune = Tables().m_RNT[row];
            entries.push_back({{SummonType::Rune, row},
                               Format("{0} {1:0.0000}%", GradedName(rune.m_GradeIndex, rune.m_Name.Get()),
                                      100.f / float(rune.m_iDropPer))});
        }
        m_List->Fill(entries);
        Show();
    }

    void RedrawTexts() override { OpenWindow(); }

    Ref<DropPerList> m_List;
};

COMPONENT(DropPerLine, Component, FIELDS(m_BGSprite, m_IconSprite, m_Label));
COMPONENT(DropPerList, Component, FIELDS(m_Lines));
COMPONENT(DropPerGradeSlot, DropPerList, FIELDS(m_GradeLabel));
COMPONENT(DropPerWindow_WPT, Window, FIELDS(m_NameLabel, m_Grid), HANDLERS(ClickLeftBtn, ClickRightBtn));
COMPONENT(DropPerWindow_SYST, Window, FIELDS(m_List));
COMPONENT(DropPerWindow_RNT, Window, FIELDS(m_List));

void OpenDropPerWindow(const SummonListTable& banner)
{
    // The hero and rune windows take no banner, as their chances do not depend on its level. The
    // default covers gear and artifacts.
    switch (banner.m_SummonItemType)
    {
    case SummonType::Hero: return Main::m_DropPerWindow_SYST->OpenWindow();
    case SummonType::Rune: return Main::m_DropPerWindow_RNT->OpenWindow();
    default: return Main::m_DropPerWindow_WPT->OpenWindow(banner);
    }
}
