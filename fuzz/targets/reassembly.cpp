/*
 * Passes each libFuzzer input to fuzzReassembly; C linkage lets the fuzzer find it.
 */
#include "FuzzReassembly.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::fuzzReassembly(data, size);
    return 0;
}
