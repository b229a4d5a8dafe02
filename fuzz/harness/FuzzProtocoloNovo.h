#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

// The new protocol's frames ('{' LEN SEQ CMD ... XOR) as the engine reads
// them on one connection: the bytes go through the connection's reassembly
// (TBufferRecepcao), and each frame it delivers is taken by its command:
// identification ('!' panel, '*' module: TIdentificacaoNova, the device it
// describes, the identification applied, the keep-alive reply with the
// release flag), event ('$': TQuadroEvento, its acknowledgement,
// the partition state it reports), keep-alive ('@'), status (0x93); a
// blocked device gets the refusal reply to every frame. Checks: a frame
// reaches the engine only whole (length and XOR); only the documented
// refusals; fields taken lie inside the frame; an accepted identification
// applies its status block; a refused step changes nothing; an event
// state touches its own partition (1..16) only; accounts pass the account
// check and states stay among their texts; replies have the frame's form,
// echo SEQ and CMD, carry the flag only after an identification, and check;
// the same frames read twice give the same.
//
// Input:
//   [0-3] a device (fuzz::dispositivoDaEntrada)
//   [4]   bit 0: the connection starts with that device (else with none);
//         bit 1: a device created by an identification is pending (else released)
//   then frames until the end: a byte whose bits 0-1 spoil the frame (1 its
//   length byte, 2 its check byte), a length byte, and that many bytes of
//   SEQ, CMD and data, which the harness frames
void fuzzProtocoloNovo(const uint8_t* data, size_t size);

}  // namespace fuzz
