#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

// Relay frames ('{' LEN SEQ 0xAF, a device's 10-byte key, a whole frame for
// that device, XOR) as the receiver reads them and routes them: the frames go
// through a connection's reassembly, those that are no console command frame
// are read as relay frames (TQuadroRepasse::Ler), the first one of a
// connection without a device names its client (the outside programmer for
// inner command 'C', the app for '7'), and the device's answers go back by
// TClientesSoftware::RepassaAoSoftware. Checks: a relay frame is read only when whole
// and when its inner frame is whole, and every such frame is read; the key
// and the inner frame come from their places, the inner frame unchanged;
// the client a relay frame names gets the device's answers to its own
// command on the programmer port; a connection's client stays the one its
// first relay frame named; the same frames read twice give the same.
//
// Input: items until the end, each a byte, a length byte and that many bytes:
//   bit 0 of the first byte set: the bytes are a key (its first 10 bytes)
//   and the SEQ, CMD and data of an inner frame, which the harness frames
//   (spoiling its length byte with bit 3, its check byte with bit 4) and
//   puts in a relay frame; clear: the bytes are the relay frame's own SEQ,
//   CMD and data. The harness frames it, spoiling its length byte with bit 1
//   and its check byte with bit 2.
void fuzzRelay(const uint8_t* data, size_t size);

}  // namespace fuzz
