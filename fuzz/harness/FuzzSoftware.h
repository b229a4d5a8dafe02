#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

// The software clients' commands as the receiver takes them apart before
// acting on them: the unframed commands (0xA9 resend, 0xAE console, 0xB3
// programmers: TMsgSoftware::Separar, TComandoSoftware::Ler) and the
// console's command frames (TQuadroConsole::Ler), these both as the
// reassembly delivers them and as built. Checks: a command's fields joined
// again give back the command, the payload is the bytes after the third
// separator unchanged; what a command asks follows its type, sub-byte and
// payload; a console frame is read only when whole, with its operation and
// identifier from their places; the same input read twice gives the same.
//
// Input: items until the end, each a byte, a length byte and that many bytes:
//   bit 0 of the first byte clear: the bytes are an unframed command;
//   set: they are SEQ, CMD and data of a frame the harness builds, whose
//   length byte (bit 1) or check byte (bit 2) it spoils
void fuzzSoftware(const uint8_t* data, size_t size);

}  // namespace fuzz
