#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

// The old protocol's messages as the engine reads them, on one connection:
// each message is read as the first message of a connection would be (an
// identification, TAnuncio), then handed to the connection's device as a
// later message would be (event blocks, state reports, notices,
// keep-alives: TMensagemAntiga). Checks: only the documented refusals; fields
// taken lie inside the message; identified devices are keyed as they are
// looked up; a refused message leaves the device as it was; accounts pass
// the account check and partition and siren states stay among their texts;
// events carry the code, partition and zone of their block; replies have
// their forms; the same message read twice gives the same.
//
// Input:
//   [0-3] the connection's device (fuzz::dispositivoDaEntrada)
//   [4-5] the day of the clock (from 2000-01-01), [6-7] its second of the day / 2
//   then messages until the end: a length byte and that many bytes
void fuzzProtocoloAntigo(const uint8_t* data, size_t size);

}  // namespace fuzz
