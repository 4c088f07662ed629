#pragma once

#include "game/shop/tracks/Reward.h"
#include "game/tables/Cells.h"

struct GetRewardTable;
struct LevelUpRewardTable;
struct StageRewardTable;

// A row of SRT, GRT or LVR: a point of progress with a normal and a premium reward, each to be claimed once.
struct Milestone
{
    static constexpr int Normal = 0, Premium = 1, TrackCount = 2;

    // Each first brings the row's name and whether it is passed up with the player's progress.
    static Milestone Of(StageRewardTable& row);
    static Milestone Of(GetRewardTable& row);
    static Milestone Of(const LevelUpRewardTable& row);

    // Whether the player's progress meets the row just now.
    static bool Reached(const StageRewardTable& row);
    static bool Reached(const GetRewardTable& row);
    static bool Reached(const LevelUpRewardTable& row);

    ClaimState State(int track) const { return ClaimStateOf(passed, *taken[track] != 0); }
    // Marks an open reward as taken; false for any other.
    bool Take(int track) const;

    std::string name, icon, frame;
    int tab = 0, subTab = 0;
    bool listed = true, counted = true, passed = false;
    FixedArray<Reward, TrackCount> rewards;
    // The saved cells, which live as long as the tables.
    FixedArray<int*, TrackCount> taken;
};

// How far a group of milestones has come.
struct MilestoneTally
{
    void Add(const Milestone& milestone);

    int rows = 0, passed = 0, open = 0;
};
