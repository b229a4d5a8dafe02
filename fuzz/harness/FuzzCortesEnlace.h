#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

// The programmer link's reply cutters (tagged, direct TCP, the relay through
// the receiver, the serial line's reader) fed a stream in reads of any size,
// and the LAN discovery answers. Checks: every reply handed on carries the
// tag and exactly the length of its reply byte (a status reply also its
// product's other length); the relay hands on replies only of its own device;
// the serial reader gives modem results or replies by the line's state; the
// buffers stay bounded; a discovery answer gives a device only with a model,
// a port and an address.
//
// Input: the cutter (byte % 5: 3 the serial reader, 4 discovery answers), a
// product byte, a version byte, for the serial reader a line-state byte, then
// reads: a length byte and that many bytes each.
void fuzzCortesEnlace(const uint8_t* data, size_t size);

}  // namespace fuzz
