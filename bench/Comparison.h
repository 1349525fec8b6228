#pragma once

#include <functional>

namespace Bench
{
// Our way of doing some work beside its floor, the bare calls for the same work.
struct Comparison
{
    const char* name;
    double goal;
    // Timed together, to make one round.
    int repetitions;
    std::function<void()> work;
    std::function<void()> floor;
    // Runs, untimed, before each round of either.
    std::function<void()> prepare = [] {};
};

void PrintHeading();

// Times the two in alternating rounds, and prints the medians of their times and of their ratio.
void Compare(const Comparison& comparison);

// Throws when the work went wrong: a failure would be fast.
void Require(bool condition, const char* what);

void RunModuleRows();
void RunSettingsRows();
} // namespace Bench
