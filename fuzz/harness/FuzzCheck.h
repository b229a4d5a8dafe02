#pragma once

// The check a fuzz harness makes after each step.
//
// Under libFuzzer a violated check names itself on stderr and traps, so the
// fuzzer keeps the input as a crash. Built with FUZZ_CHECK_THROWS (the replay
// of kept inputs in the normal test build) it throws fuzz::CheckFailure, so
// the test reports which input broke which check and goes on with the next.

#ifdef FUZZ_CHECK_THROWS

#include <stdexcept>
#include <string>

namespace fuzz {

struct CheckFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] inline void failCheck(const char* condition, const char* file, int line) {
    throw CheckFailure(std::string(file) + ":" + std::to_string(line) + ": " + condition);
}

}  // namespace fuzz

#else

#include <cstdio>

namespace fuzz {

[[noreturn]] inline void failCheck(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "fuzz check failed at %s:%d: %s\n", file, line, condition);
    __builtin_trap();
}

}  // namespace fuzz

#endif

#define FUZZ_CHECK(condition)                                                \
    do {                                                                     \
        if (!(condition)) ::fuzz::failCheck(#condition, __FILE__, __LINE__); \
    } while (false)
