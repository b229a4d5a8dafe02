#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

// Drives one TBufferRecepcao (the receive-stream reassembly of a connection)
// through a sequence of reads, sweeps and a connection end decoded from the
// input, and checks what each call gives back.
//
// Input: three bytes of limits, then operations until the input ends.
//   [0]  pause in ms (0..255)
//   [1]  age bound in units of 128 ms (0..32640 ms)
//   [2]  size bound in units of 16 bytes, plus 1 (1..4081 bytes)
//   op   bits 0-1: 0 or 1 append, 2 takeReady (the sweep), 3 finish;
//        bits 2-7: how far the clock moves first (see stepMs in the source)
//   an append is followed by a length byte and that many bytes of data
// After the last operation the connection ends (finish).
void fuzzReassembly(const uint8_t* data, size_t size);

}  // namespace fuzz
