/*
 * Builds single widgets from their templates, feeds them table rows or selector values, and checks
 * what they show. Some widgets redraw as soon as they are given data, while others poll, so those
 * tests let game time pass with a wait before they look again. Ruby's inventory row is the shared
 * state behind the cost, gauge and amount checks. The last test drives a tab host that borrows its
 * panels and buttons from an existing window.
 */
#include "game/shell/Game.h"
#include "game/shell/MessageTextManager.h"
#include "game/shell/TabHostWindow.h"
#include "game/shell/widgets/BtnNeedItem.h"
#include "game/shell/widgets/ClassNamePad.h"
#include "game/shell/widgets/CommonBuffLine.h"
#include "game/shell/widgets/InvenItem.h"
#include "game/shell/widgets/LanguageSprite.h"
#include "game/shell/widgets/Marks.h"
#include "support/GameTest.h"

namespace
{
class Widgets : public GameTest
{
protected:
    template <class T>
    T& Make(std::string_view templateName)
    {
        // The new node hangs under UI, which owns it. Nothing is checked before the dereference,
        // so the template must exist and carry a T.
        return *Scene::Root().Find("UI")->Instantiate(templateName).Get<T>();
    }

    static void OwnRubies(int count) { Tables().m_INV[Inv::Ruby].m_iValue = count; }
};
}

TEST_F(Widgets, CostIsRedAndRefusedOnlyWhileShort)
{
    Run("language english");
    auto& cost = Make<BtnNeedItem>("CostButton");
    // Bound by reference, so it follows later messages without being fetched again.
    const std::string& message = Main::m_MessageTextManager->m_LastMessage;
    // A button without a cost yet refuses as well.
    EXPECT_FALSE(cost.EnoughValueCheck());
    OwnRubies(11999);
    cost.SetData(Inv::Ruby, 12000);
    EXPECT_EQ(cost.m_Label->Text(), "[ff0000]1.2만");
    // With false the check refuses silently; the default also posts the message expected below.
    EXPECT_FALSE(cost.EnoughValueCheck(false));
    EXPECT_EQ(message, "");
    EXPECT_FALSE(cost.EnoughValueCheck());
    EXPECT_EQ(message, "Not enough " + Tables().m_INV[Inv::Ruby].m_Name.Get() + ".");

    OwnRubies(12000);
    // No SetData follows the change in rubies, so the label loses its red only through its own
    // refresh.
    Run("wait 1.1");
    EXPECT_EQ(cost.m_Label->Text(), "1.2만");
    EXPECT_TRUE(cost.EnoughValueCheck());
    // Paying takes all 12000 rubies, so the cost is short again and only m_NoRedText keeps the
    // label plain.
    cost.Pay();
    cost.m_NoRedText = true;
    Run("wait 0.3");
    EXPECT_EQ(cost.m_Label->Text(), "1.2만");
    cost.m_isShowNeedCnt = true;
    cost.SetData(Inv::Ruby, 12001);
    // The owned-over-needed form writes the need in full and turns red although m_NoRedText was
    // set above.
    EXPECT_EQ(cost.m_Label->Text(), "[ff0000]0 / 12001");
}

TEST_F(Widgets, GaugeShowsOwnedOverNeeded)
{
    auto& gauge = Make<InvenItemGauge>("ItemGauge");
    // The owned amount is shortened, the needed one is not. A need of zero counts as full instead
    // of dividing by zero. The shares are exact in binary, so comparing floats for equality holds.
    const std::tuple<int, double, const char*, float> cases[] = {
        {15000, 60000, "1.5만 / 60000", 0.25f}, {8, 8, "8 / 8", 1}, {0, 0, "0 / 0", 1}};
    for (const auto& [owned, need, text, share] : cases)
    {
        OwnRubies(owned);
        gauge.SetValue(Inv::Ruby, need);
        EXPECT_EQ(gauge.m_Label->Text(), text);
        EXPECT_EQ(gauge.m_Gauge->Value(), share);
        EXPECT_EQ(gauge.m_CheckObj->ActiveSelf(), share == 1);
    }
}

TEST_F(Widgets, AmountsLocksAndNoticesPollOnlyAfterLogin)
{
    auto& amount = Make<InvenItem>("OwnedPill");
    auto& lock = Make<UnLockMark>("LockMark");
    auto& notice = Make<GetNoticeActiveOnActive>("NoticeMark");
    Node& hidden = Scene::Root().CreateChild();
    Node& watched = hidden.CreateChild();
    hidden.SetActive(false);
    amount.SetValue(Inv::Ruby, 5);
    lock.m_UnLockStageIndex = 900;
    // The watched node is active itself although its parent is not, and the mark goes by the
    // node's own flag.
    notice.m_NoticeActiveObj = {&hidden, &watched};
    Run("wait 1");
    // Still the amount passed to SetValue: before the sign-in the inventory is not read.
    EXPECT_EQ(amount.m_Label->Text(), "5");
    EXPECT_FALSE(lock.m_LockObj->ActiveSelf() || notice.m_GetAbleMarkObj->ActiveSelf());

    Run("signin\nset inv 1 42\nwait 0.6");
    EXPECT_EQ(amount.m_Label->Text(), "42");
    EXPECT_TRUE(lock.m_LockObj->ActiveSelf() && notice.m_GetAbleMarkObj->ActiveSelf());
    watched.SetActive(false);
    // Reaching stage 900 exactly is enough to open the lock, and the notice goes out once no node
    // in its list is active.
    Run("set sel 0 900\nwait 5.1");
    EXPECT_FALSE(lock.m_LockObj->ActiveSelf() || notice.m_GetAbleMarkObj->ActiveSelf());
}

TEST_F(Widgets, PlatesLinesAndPicturesShowTheirRows)
{
    Run("language english");
    auto& plate = Make<ClassNamePad>("ClassPlate");
    plate.SetData(2);
    // Class rows count from zero, the plate from one.
    EXPECT_EQ(plate.m_ClassIndexLabel->Text(), "3");
    EXPECT_EQ(plate.m_ClassNameLabel->Text(), Tables().m_CLS[2].m_NameText[Language::English]);

    auto& line = Make<CommonBuffLine>("BuffLine");
    // A line that has no buff yet hides itself.
    line.UpdateWindow();
    EXPECT_FALSE(line.ActiveSelf());
    line.m_BuffIndex = Buf::JobAttack;
    // The shown value is the default plus the gain per level: 10 + 3 * 0.5 = 11.5.
    Tables().m_BUF[Buf::JobAttack] = {.m_ShowText = {"공격력", "Attack"},
                                      .m_isPercent = 1,
                                      .m_fDefaultValue = 10,
                                      .m_fPerLevelUp = 0.5f,
                                      .m_iCurLevel = 3};
    line.UpdateWindow();
    EXPECT_TRUE(line.ActiveSelf());
    EXPECT_EQ(line.m_BuffLabel->Text(), "Attack +11.5%");

    Node& node = Scene::Root().CreateChild();
    auto& picture = node.Add<LanguageUISprite>();
    picture.m_Target = &node.Add<Sprite>();
    // One picture per language, in the same order as the text columns, so English takes the
    // second.
    picture.m_Sprite = {"ui_lock", "ui_star"};
    picture.UpdateSprite();
    EXPECT_EQ(picture.m_Target->sprite, "ui_star");
}

TEST_F(Widgets, TabHostRefusesALockedTab)
{
    struct Host : TabHostWindow
    {
        // An empty string lets the tab open; other text refuses it and becomes the message.
        std::string TabRefusal(int tab) const override { return tab == 1 && locked ? "Locked" : ""; }
        bool locked = true;
    };
    const auto& puzzle = *static_cast<TabHostWindow*>(Scene::Find("MainPuzzleWindow"));
    auto& host = Scene::Root().CreateChild().Add<Host>();
    host.m_MainPanel = puzzle.m_MainPanel;
    host.m_TabWindows = puzzle.m_TabWindows;
    host.m_TabBtn = puzzle.m_TabBtn;
    host.m_TabDisableObj = puzzle.m_TabDisableObj;

    host.OpenOnTab(1);
    // The toggle is already on when the click is handled, as after a real press, so the host has
    // to switch it back to tab 0.
    host.m_TabBtn[1]->SetValue(true);
    host.ClickTab(1);
    EXPECT_EQ(Main::m_MessageTextManager->m_LastMessage, "Locked");
    EXPECT_TRUE(host.m_TabBtn[0]->Value() && host.m_TabWindows[0]->m_isVisible &&
                host.m_TabDisableObj[1]->ActiveSelf());
    host.locked = false;
    // Opening again asks TabRefusal anew, which also clears the lock picture.
    host.OpenOnTab(1);
    EXPECT_TRUE(host.m_TabBtn[1]->Value() && host.m_TabWindows[1]->m_isVisible);
    EXPECT_FALSE(host.m_TabWindows[0]->m_isVisible || host.m_TabDisableObj[1]->ActiveSelf());
}
