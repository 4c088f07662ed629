#pragma once

struct NewMissionRewardTable;
struct NewMissionTable;

// The rules of the daily missions, or of the weekly ones.
struct MissionPeriod
{
    static constexpr int Daily = 0, Weekly = 1, Count = 2;
    // The counter of a mission whose points were taken.
    static constexpr int Taken = -1;

    static const MissionPeriod& Of(int category);
    static bool CanTake(const NewMissionTable& mission);
    static bool CanOpen(const NewMissionRewardTable& box);

    // Clears the points, counters and boxes when they belong to an earlier day or week.
    void ResetIfDue() const;
    bool AnythingToClaim() const;
    // Negative once the end has passed, until a save brings the next one.
    int SecondsLeft() const;

    int category, stampRow, pointRow, rubySource;

private:
    int Now() const;
};
