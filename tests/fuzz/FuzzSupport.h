// What every fuzz target shares: the plug-in's run-time classes and
// resources registered as on load, and a way to stop on a broken rule.
#pragma once

#include <cstdio>
#include <cstdlib>

// Sets up once what the plug-in's code expects of the host.
void SetUpPluginOnce();

// A rule the inputs must never break: reports it and stops, so that the
// fuzzer keeps the input that broke it.
#define FUZZ_REQUIRE(condition)                                                              \
    do {                                                                                     \
        if (!(condition)) {                                                                  \
            std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #condition);     \
            std::abort();                                                                    \
        }                                                                                    \
    } while (false)
