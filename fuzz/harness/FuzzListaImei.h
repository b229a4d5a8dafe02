#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

// The receiver's device-list answer as the panel programmer's device list
// reads it (programador::EntradasListaImei). Checks: "IMEI VAZIO ..." comes
// first and alone when the answer holds no '#'; every other line is an entry
// of the answer (the text after a '#', up to the next) with its blanks shown
// as " - ", never empty, never holding a '#', and offered only when no
// client has its IMEI; each IMEI looked up is its entry's text before the
// first blank; the same answer read twice gives the same.
//
// Input: the answer's bytes, one character each (Latin-1).
void fuzzListaImei(const uint8_t* data, size_t size);

}  // namespace fuzz
