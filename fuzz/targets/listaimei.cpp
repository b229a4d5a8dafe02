/*
 * Passes each libFuzzer input to fuzzListaImei; returning 0 lets the input join the corpus.
 */
#include "FuzzListaImei.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::fuzzListaImei(data, size);
    return 0;
}
