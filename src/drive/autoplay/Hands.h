#pragma once

#include "drive/Driver.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

// The touches of a player who tries things: a button that is missing, covered or too dear is passed over.
class Hands
{
public:
    explicit Hands(Driver& driver) : m_driver(driver) {}

    // False when no touch reaches it, or when it is a tab that stays shut.
    bool Tap(const std::string& target);
    bool Tap(Node& node);
    void TapEach(const std::string& target);
    // Holds a button that repeats, for a minute at most.
    void HoldWhile(const std::string& target, const std::function<bool()>& wanted);
    // Buys once with the cheapest of the buttons, if its price can be met.
    bool Buy(const std::string& target);
    // Divides a share of the purse evenly among the buttons.
    void Spend(const std::string& target, double share = 1);
    // Follows every badge of the pop-up in front to what it marks.
    void ClaimBadges(int depth = 0);
    // Turns the wheel over the middle of the screen.
    void Scroll(float notches);
    // Closes pop-ups until that one is in front; null is the HUD.
    void BackTo(const Node* popUp);
    void Wait(double seconds) { m_driver.Wait(seconds); }
    bool WaitFor(const std::string& target, double seconds);

    // What may still be paid in rubies.
    double rubyAllowance = 0;
    // What has been paid, and how often the purse fell short, by INV row.
    std::map<int, double> paid;
    std::map<int, int> shortOf;

private:
    // Those of the buttons whose price can be met, the cheapest first.
    std::vector<Ref<Node>> Affordable(const std::string& target);
    // Buys at least once, and on until the budget is spent. False when nothing was paid.
    bool Pay(Node& button, double budget);

    Driver& m_driver;
};
