/*
 * Passes each libFuzzer input to fuzzProtocoloNovo; returning 0 lets the input join the corpus.
 */
#include "FuzzProtocoloNovo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::fuzzProtocoloNovo(data, size);
    return 0;
}
