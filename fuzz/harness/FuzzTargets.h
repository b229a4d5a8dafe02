#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fuzz {

// One fuzz target: the name of its folders under fuzz/corpus and
// fuzz/regressions (and of its fuzzer, fuzz/targets/<name>.cpp), and the
// function that runs one input and checks what came out.
struct FuzzTarget {
    const char* name;
    void (*run)(const uint8_t* data, size_t size);
};

// Every target, for the replay of kept inputs in the normal test build.
const std::vector<FuzzTarget>& allTargets();

}  // namespace fuzz
