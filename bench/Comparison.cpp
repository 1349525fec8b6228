#include "bench/Comparison.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace Bench
{
namespace
{
constexpr int kRounds = 21;

double MicrosecondsEach(const Comparison& comparison, const std::function<void()>& action)
{
    comparison.prepare();
    const auto start = std::chrono::steady_clock::now();
    for (int count = 0; count < comparison.repetitions; ++count)
        action();
    const std::chrono::duration<double, std::micro> time = std::chrono::steady_clock::now() - start;
    return time.count() / comparison.repetitions;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
} // namespace

void PrintHeading()
{
    std::printf("%-36s %12s %12s %7s %6s\n", "work", "ours (us)", "floor (us)", "ratio", "goal");
}

void Compare(const Comparison& comparison)
{
    std::vector<double> ours, floors, ratios;
    for (int round = 0; round < kRounds; ++round)
    {
        ours.push_back(MicrosecondsEach(comparison, comparison.work));
        floors.push_back(MicrosecondsEach(comparison, comparison.floor));
        ratios.push_back(ours.back() / floors.back());
    }
    const double ratio = Median(ratios);
    std::printf("%-36s %12.2f %12.2f %7.2f %6.1f%s\n", comparison.name, Median(ours), Median(floors), ratio,
                comparison.goal, ratio > comparison.goal ? "  missed" : "");
    std::fflush(stdout);
}

void Require(bool condition, const char* what)
{
    if (!condition)
        throw std::runtime_error(what);
}
} // namespace Bench
