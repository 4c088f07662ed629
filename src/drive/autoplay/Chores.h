#pragma once

#include <functional>
#include <string>
#include <vector>

class Hands;

// Something that a player does every so often: the taps that lead to a page, and what is done there.
struct Chore
{
    static constexpr int NoMission = -1;

    std::string name;
    // The highest stage from which it is done, and the minutes between two visits of a newcomer.
    int fromStage;
    double minutes;
    std::vector<std::string> route;
    std::function<void(Hands&)> work;
    // Its share of all the rubies ever earned.
    double rubyShare = 0;
    // The types of stage mission that call for it at once.
    std::vector<int> missions = {};
};

// In the order of a round: collecting, then spending, then fighting.
std::vector<Chore> AllChores();
// The type of the stage mission that is still to be done.
int OpenMission();
