#pragma once

#include <cstdint>

// Everything on which the offline reward depends. Equal values draw equal rewards.
struct OfflineReward
{
    static constexpr int StepSeconds = 600, MaxSeconds = 43200;

    // The seconds since the last claim, up to the cap.
    static int PassTime();
    static bool CanClaim();
    static OfflineReward Now();

    // Leaves each INV row's amount in its m_iReEnterRewardCnt, and grants nothing.
    void Preview() const { Draw(false); }
    // Grants what the preview lists, moves the draw counter on and restarts the clock.
    void Claim() const;

    bool operator==(const OfflineReward&) const = default;

    int64_t seed = 0;
    int steps = 0, stage = 0;
    float boost = 1;

private:
    void Draw(bool grant) const;
};
