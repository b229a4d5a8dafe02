#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

// Replies of a panel as the programmer's link checks and decodes them
// (enlace::ConfereResposta and the record decoders). Checks: a reply is taken
// only when it is exactly as long as its reply byte says (a status reply also
// at its product's other length) and its check byte passes; a decoder gives records only from a reply that passed for
// its command, never more records than the reply holds, each from its place;
// the panel status decoders read only the bytes a reply holds.
//
// Input: a product byte, a version byte, a command byte, a flag byte, then the
// received bytes. Flag bit 0 set: "KRV" is put in front; bit 1 set: the last
// byte is replaced by the check byte that makes the reply pass.
void fuzzRespostasPainel(const uint8_t* data, size_t size);

}  // namespace fuzz
