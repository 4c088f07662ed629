/*
 * Shows the ladder of jobs and sells the next promotion. The window fills a slot for each JOB row
 * and scrolls to the player's job, and each slot compares its own index with Sel::Job to decide
 * what it offers. A promotion changes Sel::Job, pays, and then goes through the main window's job
 * tab, since the neighbouring slots change state as well.
 */
#include "engine/animation/Figure.h"
#include "game/battle/MyStat.h"
#include "game/growth/PooledRows.h"
#include "game/growth/character/MainCharWindow.h"
#include "game/growth/items/InvenListSlot.h"
#include "game/shell/Game.h"
#include "game/shell/widgets/BtnNeedItem.h"

// One job: its figure, its bonuses, and the promotion while it is the next.
class JobListSlot : public Component
{
public:
    void SetData(const JobTable& job)
    {
        m_pJOB = &job;
        GetNode().name = Format("Job{0}", job.m_Index);
        m_CharRoot->SetFigure(job.m_JobModelingFileName);
        UpdateWindow();
    }

    void UpdateWindow()
    {
        const int mine = SelValue(Sel::Job), job = m_pJOB->m_Index;
        m_NameLabel->SetText(GradedName(job, m_pJOB->m_JobName.Get()));
        // Filled in the fixed order attack, HP, regeneration, MP, so the slot needs at least four
        // labels laid out that way.
        auto label = m_JobBuffLabel.begin();
        for (const int row : {Buf::JobAttack, Buf::JobHP, Buf::JobRegen, Buf::JobMP})
            (*label++)->SetText(BonusText(row));

        // With job 3 held, slot 3 is marked as current, slot 4 can be bought, and slots from 5 up
        // are locked. Slots below 3 show none of the three.
        m_CurrentObj->SetActive(job == mine);
        m_JobBuyBtnObj->SetActive(job == mine + 1);
        m_JobLockBtnObj->SetActive(job > mine + 1);
        m_NeedItem->SetData(Inv::JobStone, m_pJOB->m_NeedStoneCnt);
        // Names the job just below as the one to reach first; job - 1 is a valid row, as a locked
        // job is at least 2 above the held one.
        if (job > mine + 1)
            m_JobNeedJobBtnLabel->SetText(
                Format("[{0}] {1}", CommonFuctions::GradeColorText(job - 1), Tables().m_JOB[job - 1].m_JobName.Get()));
        m_GradeSprite->SetSprite(Tables().m_GRD[job].m_IconBGFileName);
    }

    void ClickGradeUpBtn()
    {
        // The second test ignores a click on a job already reached, which would otherwise charge
        // again or move the player down.
        if (!m_NeedItem->EnoughValueCheck() || SelValue(Sel::Job) >= m_pJOB->m_Index)
            return;
        SelValue(Sel::Job) = m_pJOB->m_Index;
        m_NeedItem->Pay();
        Toast("승급되었습니다.");
        Main::m_MyStat->ShowBPAddWindow();
        Main::m_MainCharWindow->ClickTab(MainCharWindow::JobTab);
        // Comes after the tab click: should that enable the slot anew, OnEnable would switch off
        // an effect started earlier.
        m_GetEffectObj->Restart();
        PlaySfx("LevelUp");
    }

    void OnEnable() override { m_GetEffectObj->SetActive(false); }

    Ref<Label> m_NameLabel, m_JobNeedJobBtnLabel;
    Ref<Figure> m_CharRoot;
    std::vector<Ref<Label>> m_JobBuffLabel;
    Ref<Node> m_JobLockBtnObj, m_JobBuyBtnObj, m_CurrentObj, m_GetEffectObj;
    Ref<BtnNeedItem> m_NeedItem;
    Ref<Sprite> m_GradeSprite;
    const JobTable* m_pJOB = nullptr;

private:
    std::string BonusText(int row) const
    {
        // A zero here blanks all four lines, the MP one included, even if the MP figure is not
        // zero.
        if (m_pJOB->m_JobBuffStat == 0)
            return {};
        // Attack, HP and regeneration share one figure; MP has its own.
        const int value = row == Buf::JobMP ? m_pJOB->m_JobBuffStatMP : m_pJOB->m_JobBuffStat;
        return Format("{0} {1}%", Tables().m_BUF[row].m_ShowText.Get(), CommonFuctions::GetMoneyString(value));
    }
};

// The ladder of jobs.
class JobChangeWindow : public Window
{
public:
    void OpenWindow() override
    {
        Show();
        UpdateWindow();
        // Turns the job into a share of the ladder: job 3 of 8 rows gives 3 / 7, about 0.43. The
        // table needs at least two rows, or the divisor is zero.
        m_UIScrollView->SetValue(float(SelValue(Sel::Job)) / float(Tables().m_JOB.size() - 1));
    }

    void UpdateWindow() { ShowRows<JobListSlot>(*m_JobListSlot, Tables().m_JOB); }

    Ref<ScrollView> m_UIScrollView;
    Ref<SlotPool> m_JobListSlot;
};

COMPONENT(JobListSlot, Component,
          FIELDS(m_NameLabel, m_JobNeedJobBtnLabel, m_CharRoot, m_JobBuffLabel, m_JobLockBtnObj, m_JobBuyBtnObj,
                 m_CurrentObj, m_GetEffectObj, m_NeedItem, m_GradeSprite),
          HANDLERS(ClickGradeUpBtn));
COMPONENT(JobChangeWindow, Window, FIELDS(m_UIScrollView, m_JobListSlot));
