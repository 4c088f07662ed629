/*
 * Turns the names of targets into touches on the screen, and judges by the front pop-up and the
 * purse what a touch has done. Purchases first pass through Affordable, which sorts out the
 * buttons worth pressing, and then through Pay, which presses and measures. BackTo brings the
 * longer actions back to the page on which they began. Pay adds to `paid` and lowers
 * `rubyAllowance`, which the caller sets beforehand, while Affordable counts in `shortOf` what was
 * lacking.
 */
#include "drive/autoplay/Hands.h"

#include "drive/Targets.h"
#include "game/shell/Game.h"
#include "game/shell/widgets/BtnNeedItem.h"

#include <algorithm>
#include <set>

namespace
{
// The pace of a quick hand, and long enough for a window to finish opening or closing.
constexpr double TapPause = 0.15, Settle = 0.55;
// A held button that pays nothing for this long has reached its top.
constexpr double LongestRepeatPause = 0.5;
constexpr int MostTries = 200, DeepestBadge = 3;

// A button without a price and a price without an item both give null, so one check covers the
// two.
const BtnNeedItem* PriceOf(const Node& button)
{
    const BtnNeedItem* price = button.GetInChildren<BtnNeedItem>();
    return price && price->m_pINV ? price : nullptr;
}

double Purse(int item)
{
    return ToDouble(InvCount(item));
}

void CollectBadged(Node& node, std::vector<Node*>& buttons)
{
    // A hidden or fully transparent node hides all that is below it, so its badges do not count.
    if (!node.ActiveSelf() || node.alpha <= 0)
        return;
    if (const Button* button = node.name == "Badge" ? node.GetInParents<Button>() : nullptr)
        buttons.push_back(&button->GetNode());
    for (Node* child : node.Children())
        CollectBadged(*child, buttons);
}
}

// True means that the touch was made and, for a tab, that it is now the chosen one. It does not
// tell whether a plain button did anything.
bool Hands::Tap(Node& node)
{
    const Node* front = Targets::FrontPopUp();
    const auto pixel = node.ActiveInHierarchy() ? Targets::Reach(node) : std::nullopt;
    if (!pixel)
        return false;
    const Ref<Toggle> tab = node.GetInParents<RadioGroup>() ? node.Get<Toggle>() : nullptr;
    Targets::Hold(m_driver, *pixel);
    Wait(TapPause);
    // A changed front pop-up means that a window is on the move, so the pause is stretched from
    // 0.15 to 0.55 seconds in all.
    if (Targets::FrontPopUp() != front)
        Wait(Settle - TapPause);
    return !tab || tab->Value();
}

// The matches are tried in order until one takes the tap, so a covered or hidden one does not
// block those after it.
bool Hands::Tap(const std::string& target)
{
    return std::ranges::any_of(Targets::Matching(target), [this](Node* node) { return Tap(*node); });
}

void Hands::TapEach(const std::string& target)
{
    const Node* page = Targets::FrontPopUp();
    const std::vector<Node*> nodes = Targets::Matching(target);
    // A tap may rebuild the page, so the nodes are held as Refs and checked again before their
    // turn.
    for (const Ref<Node>& node : std::vector<Ref<Node>>(nodes.begin(), nodes.end()))
        if (node && Tap(*node))
            BackTo(page);
}

void Hands::HoldWhile(const std::string& target, const std::function<bool()>& wanted)
{
    if (!wanted())
        return;
    const Vec2 pixel = Targets::Locate(m_driver, target);
    Input::PostTouch(true, pixel);
    // The touch is let go after 60 seconds even if more is still wanted.
    m_driver.WaitUntil(std::not_fn(wanted), 60);
    Input::PostTouch(false, pixel);
    Wait(TapPause);
}

std::vector<Ref<Node>> Hands::Affordable(const std::string& target)
{
    std::vector<Node*> buttons = Targets::Matching(target);
    // This has to come before the sort, which reads the price of each button without a check.
    std::erase_if(buttons, [](const Node* node) {
        const BtnNeedItem* price = PriceOf(*node);
        return !price || !price->m_AutoUpdateValue || !node->Get<Button>() || !node->Get<Button>()->interactable;
    });
    std::ranges::stable_sort(buttons, {}, [](const Node* node) { return PriceOf(*node)->m_NeedCnt; });
    // The cheapest button is now in front. If even that is too dear, one shortage of its item is
    // counted, however many buttons there are.
    if (!buttons.empty() && !PriceOf(*buttons[0])->EnoughValueCheck(false))
        ++shortOf[PriceOf(*buttons[0])->m_InvType];
    std::erase_if(buttons,
                  [](const Node* node) { return !PriceOf(*node)->EnoughValueCheck(false) || !Targets::Reach(*node); });
    return {buttons.begin(), buttons.end()};
}

// The budget limits what follows the first purchase, not the first one itself. That is how Buy,
// with a budget of 0, gets exactly one.
bool Hands::Pay(Node& button, double budget)
{
    const BtnNeedItem& price = *PriceOf(button);
    const int item = price.m_InvType;
    // The item must stay the same, since a button that turned to another currency would spoil the
    // sums in `spent` and `paid`.
    const auto canPay = [&] {
        return button.ActiveInHierarchy() && price.m_InvType == item && price.EnoughValueCheck(false) &&
               (item != Inv::Ruby || double(price.m_NeedCnt) <= rubyAllowance);
    };
    const Node* page = Targets::FrontPopUp();
    const auto pixel = canPay() ? Targets::Reach(button) : std::nullopt;
    if (!pixel)
        return false;
    double spent = 0, purse = Purse(item);
    // The fight pays all the while, so only a fall of the purse is a purchase.
    const auto fell = [&] {
        // The purse is remembered at every look, also when it rises: 100, 130 and 90 give a fall
        // of 0 and then of 40. Asking also books the fall, so each one is counted once.
        const double fall = std::max(std::exchange(purse, Purse(item)) - Purse(item), 0.0);
        spent += fall;
        rubyAllowance -= item == Inv::Ruby ? fall : 0;
        return fall > 0;
    };
    const auto wantsMore = [&] { return canPay() && spent + double(price.m_NeedCnt) <= budget; };
    const bool holds = button.Get<Button>()->repeats && wantsMore();
    do
    {
        Input::PostTouch(true, *pixel);
        // The touch stays down for as long as each wait sees another purchase and the budget
        // allows one more.
        while (holds && wantsMore() && m_driver.WaitUntil(fell, LongestRepeatPause))
            ;
        Input::PostTouch(false, *pixel);
        // A button that was not held is first looked at here, after its release. If the purse has
        // not fallen, nothing was sold and pressing again is pointless.
        if (!m_driver.WaitUntil(fell, TapPause))
            break;
        Wait(TapPause);
    } while (!holds && wantsMore() && Targets::FrontPopUp() == page);
    paid[item] += spent;
    BackTo(page);
    return spent > 0;
}

bool Hands::Buy(const std::string& target)
{
    return std::ranges::any_of(Affordable(target),
                               [this](const Ref<Node>& button) { return button && Pay(*button, 0); });
}

void Hands::Spend(const std::string& target, double share)
{
    const std::vector<Ref<Node>> buttons = Affordable(target);
    if (buttons.empty())
        return;
    const int item = PriceOf(*buttons[0])->m_InvType;
    const double kept = Purse(item) * (1 - share);
    // A button gets an equal part of what is left, so savings pass on to the later ones: of 900
    // for three, the first may use 300, and if it takes only 100, the second may use 400. A price
    // above that part but within what is left is still paid once.
    for (size_t i = 0; i < buttons.size(); ++i)
        if (const double left = Purse(item) - kept; buttons[i] && double(PriceOf(*buttons[i])->m_NeedCnt) <= left)
            Pay(*buttons[i], left / double(buttons.size() - i));
}

void Hands::ClaimBadges(int depth)
{
    Node* page = Targets::FrontPopUp();
    std::set<const Node*> tried;
    for (int tries = 0; page && tries < MostTries; ++tries)
    {
        std::vector<Node*> badged;
        CollectBadged(*page, badged);
        // What a page holds comes before its tabs.
        std::ranges::stable_partition(badged, [](const Node* button) { return !button->Get<Toggle>(); });
        // The button is marked as tried before the tap, so one that cannot be reached is not
        // picked again and again.
        const auto tapped =
            std::ranges::find_if(badged, [&](Node* button) { return tried.insert(button).second && Tap(*button); });
        if (tapped == badged.end())
            return;
        // A list moves its next reward under the same button, and another tab fills the same buttons anew.
        const bool obtained = !Targets::Matching("Obtained/Close").empty();
        // The tabs beside a tapped one stay marked, or two badged tabs would take turns until the
        // tries ran out. A newly opened pop-up is cleared one level deeper before BackTo returns
        // here.
        if (obtained)
            tried.erase(*tapped);
        else if (Targets::FrontPopUp() == page)
            std::erase_if(tried, [&](const Node* button) {
                return (*tapped)->Get<Toggle>() && button->Parent() != (*tapped)->Parent();
            });
        else if (depth < DeepestBadge)
            ClaimBadges(depth + 1);
        BackTo(page);
    }
}

void Hands::Scroll(float notches)
{
    // The sign is turned round so that positive notches move on down a list.
    Input::PostWheel(-notches, Screen::Size() * 0.6f);
    Wait(Settle);
}

// Null closes every pop-up. The one given is only compared and never opened, so if it is already
// gone, all the others are closed as well.
void Hands::BackTo(const Node* popUp)
{
    for (int tries = 0; tries < MostTries; ++tries)
    {
        Node* front = Targets::FrontPopUp();
        if (!front || front == popUp)
            return;
        // A pop-up that offers no way out yet is looked at again after the pause, for up to 200 *
        // 0.15 = 30 seconds of pauses before giving up.
        if (const auto pixel = Targets::WayOut(*front))
            Targets::Hold(m_driver, *pixel);
        Wait(TapPause);
    }
    throw std::runtime_error("cannot get past " + Targets::FrontPopUp()->Path());
}

bool Hands::WaitFor(const std::string& target, double seconds)
{
    // The time that is left doubles as the answer: of 5 seconds, a target seen after three waits
    // leaves 2, which means true.
    for (; seconds > 0 && Targets::Matching(target).empty(); --seconds)
        Wait(1);
    Wait(Settle);
    return seconds > 0;
}
