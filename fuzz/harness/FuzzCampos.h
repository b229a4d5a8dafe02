#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

// The editors' field codecs over image bytes that came from a device or a
// programming file. One field row is made up from the input (encoding, place,
// width, list items or check boxes) and placed wholly inside an image of one
// of the families' sizes. Checks:
// - decoding reads only the bytes the field says it covers: the same value
//   comes out when every other byte of the image differs;
// - encoding any value writes only those bytes (and of a list's or a group's
//   byte only its bits);
// - saving the value shown does the same.
//
// Input: the encoding, the image family, the place (two bytes), the width,
// the bit layout and the list mask, one byte the image's other bytes are
// made of, the value to encode (a length byte and that many bytes), then the
// field's own bytes.
void fuzzCampos(const uint8_t* data, size_t size);

}  // namespace fuzz
