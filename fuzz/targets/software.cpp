/*
 * Passes each libFuzzer input to fuzzSoftware; returning 0 lets the input join the corpus.
 */
#include "FuzzSoftware.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::fuzzSoftware(data, size);
    return 0;
}
