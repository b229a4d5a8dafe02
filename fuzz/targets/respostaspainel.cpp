/*
 * Passes each libFuzzer input to fuzzRespostasPainel; C linkage lets the fuzzer find it.
 */
#include "FuzzRespostasPainel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::fuzzRespostasPainel(data, size);
    return 0;
}
