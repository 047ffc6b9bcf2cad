#pragma once
// GuardedMain: runs an executable's body so that no exception ends the process as an abort; an
// escaped one is printed as "<program>: <what>" and the exit code is 1.

#include <cstdio>
#include <exception>

namespace Tolvane {

inline int GuardedMain(const char* program, int argc, char** argv, int (*run)(int, char**)) {
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", program, e.what());
    } catch (...) {
        std::fprintf(stderr, "%s: unexpected failure\n", program);
    }
    return 1;
}

} // namespace Tolvane
