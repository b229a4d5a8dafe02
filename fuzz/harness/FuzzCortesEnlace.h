#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

// The programmer link's three reply cutters (serial/tagged, direct TCP and the
// relay through the receiver) fed a stream in reads of any size. Checks: every
// reply handed on carries the tag and exactly the length of its reply byte
// (a status reply also its product's other length); the relay hands on
// replies only of its own device; the buffers stay bounded.
//
// Input: the cutter (byte % 3), a product byte, a version byte, then reads:
// a length byte and that many bytes each.
void fuzzCortesEnlace(const uint8_t* data, size_t size);

}  // namespace fuzz
