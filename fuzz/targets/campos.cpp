/*
 * Passes each libFuzzer input to fuzzCampos; returning 0 lets the input join the corpus.
 */
#include "FuzzCampos.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::fuzzCampos(data, size);
    return 0;
}
