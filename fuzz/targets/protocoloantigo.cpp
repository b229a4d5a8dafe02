/*
 * Passes each libFuzzer input to fuzzProtocoloAntigo; C linkage lets the fuzzer find it.
 */
#include "FuzzProtocoloAntigo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::fuzzProtocoloAntigo(data, size);
    return 0;
}
