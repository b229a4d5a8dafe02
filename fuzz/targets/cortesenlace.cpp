/*
 * Passes each libFuzzer input to fuzzCortesEnlace; C linkage lets the fuzzer find it.
 */
#include "FuzzCortesEnlace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::fuzzCortesEnlace(data, size);
    return 0;
}
