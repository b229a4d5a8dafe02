/*
 * Passes each libFuzzer input to fuzzRelay; returning 0 lets the input join the corpus.
 */
#include "FuzzRelay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::fuzzRelay(data, size);
    return 0;
}
