// It writes to the registry and the program data, so run it through scripts/bench.

#include "bench/Comparison.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

int main()
try
{
    Bench::PrintHeading();
    Bench::RunModuleRows();
    Bench::RunSettingsRows();
    return EXIT_SUCCESS;
}
catch (const std::exception& exception)
{
    std::fprintf(stderr, "The benchmark failed: %s\n", exception.what());
    return EXIT_FAILURE;
}
