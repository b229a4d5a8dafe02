/*
 * Feeds software commands to their parsers and compares the parsed fields with the raw bytes. Each
 * input item is either an unframed command, checked on the spot by confereComando, or the content
 * of a frame, which is built, possibly spoiled, and checked by confereQuadroConsole. The built
 * frames are also joined into one stream. After the last item that stream goes through a
 * TBufferRecepcao, and the new-protocol frames it delivers are checked again with the same
 * function.
 */
#include "FuzzSoftware.h"

#include "FuzzCheck.h"
#include "FuzzDispositivo.h"
#include "FuzzInput.h"
#include "receiver/TBufferRecepcao.h"
#include "receiver/TMsgSoftware.h"

using namespace rx;

namespace fuzz {

namespace {

using TPedido = TComandoSoftware::TPedido;

// Two absent commands count as equal. Once the first test has passed, both are present or both
// absent, so testing a alone protects both dereferences.
bool mesmoComando(const std::optional<TComandoSoftware>& a, const std::optional<TComandoSoftware>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a ||
           (a->pedido == b->pedido && a->pedidoConsole == b->pedidoConsole && a->id == b->id && a->carga == b->carga);
}

// The console's letters: 'L' disconnect, 'M' settings changed, 'N' block; any other sends.
TPedidoConsole pedidoDaLetra(char c) {
    // A second statement of the rule, kept apart from the parser so that the two can be compared.
    // Case matters: 'l' falls to the last branch and sends.
    return c == 'L'   ? TPedidoConsole::Desconectar
           : c == 'M' ? TPedidoConsole::AtualizarKeepAlive
           : c == 'N' ? TPedidoConsole::Bloquear
                      : TPedidoConsole::Enviar;
}

void confereSeparacao(const QByteArray& dados) {
    const std::optional<TMsgSoftware> msg = TMsgSoftware::Separar(dados);
    // Three separators after the first byte are needed at least.
    if (dados.mid(1).count(',') < 3) FUZZ_CHECK(!msg);
    // A refusal is accepted even with enough separators; the checks below apply to a split that
    // was made.
    if (!msg) return;
    // The identifier is held as a QString. Latin-1 maps each byte to one character and back, so
    // the joined text can be compared byte for byte.
    FUZZ_CHECK(msg->Tipo + ',' + msg->Sub + ',' + msg->Id.toLatin1() + ',' + msg->Carga == dados);
    // The first byte of a field may itself be a comma, so the search starts at the second: ",5"
    // passes, "5,6" does not.
    for (const QByteArray& campo : {msg->Tipo, msg->Sub, msg->Id.toLatin1()}) {
        FUZZ_CHECK(!campo.isEmpty());
        FUZZ_CHECK(!campo.mid(1).contains(','));  // a field ends at its first separator
    }
    FUZZ_CHECK(msg->Id.size() == msg->Id.toLatin1().size());
}

void confereComando(const QByteArray& dados) {
    confereSeparacao(dados);
    const std::optional<TComandoSoftware> comando = TComandoSoftware::Ler(dados);
    FUZZ_CHECK(mesmoComando(comando, TComandoSoftware::Ler(dados)));
    // The emptiness test must come first, since dados[0] needs a byte to read.
    const bool ehComando = !dados.isEmpty() && QByteArray("\xA9\xAE\xB3").contains(dados[0]);
    FUZZ_CHECK(TComandoSoftware::EhComando(dados) == ehComando);
    if (!comando) {
        // A refusal needs one of three reasons: the first byte is no command type, a 0xA9 is not
        // alone, or the fields cannot be split. A lone 0xA9 must be read, and so must a 0xAE or
        // 0xB3 command that splits.
        FUZZ_CHECK(!ehComando || (byteEm(dados, 0) == 0xA9 && dados.size() != 1) || !TMsgSoftware::Separar(dados));
        return;
    }
    FUZZ_CHECK(ehComando);
    // A resend is one byte with no fields, so it leaves before the split, which it could not pass.
    if (comando->pedido == TPedido::Reenviar) {
        FUZZ_CHECK(dados == "\xA9");
        return;
    }
    const std::optional<TMsgSoftware> msg = TMsgSoftware::Separar(dados);
    FUZZ_CHECK(msg && comando->id == msg->Id && comando->carga == msg->Carga);
    // The payload is what follows the third separator, unchanged.
    FUZZ_CHECK(dados.endsWith(comando->carga) && dados[dados.size() - comando->carga.size() - 1] == ',');
    // The first byte of the second field alone decides what a 0xB3 command asks; further bytes in
    // that field do not matter here.
    const uint8_t tipo = byteEm(dados, 0), sub = byteEm(msg->Sub, 0);
    switch (comando->pedido) {
        case TPedido::Console:
            FUZZ_CHECK(tipo == 0xAE && !comando->carga.isEmpty());
            FUZZ_CHECK(comando->pedidoConsole == pedidoDaLetra(comando->carga[0]));
            break;
        case TPedido::ConsoleSemConteudo: FUZZ_CHECK(tipo == 0xAE && comando->carga.isEmpty()); break;
        case TPedido::Enviar: FUZZ_CHECK(tipo == 0xB3 && (sub == 0xB3 || sub == 0xB4)); break;
        case TPedido::ConsultarOnLine: FUZZ_CHECK(tipo == 0xB3 && (sub == 0xCC || sub == 0xCD)); break;
        // A well-formed 0xB3 command with another sub-byte is still read, but asks for nothing.
        // Together with the two cases above this covers each sub-byte once.
        case TPedido::Nenhum:
            FUZZ_CHECK(tipo == 0xB3 && sub != 0xB3 && sub != 0xB4 && sub != 0xCC && sub != 0xCD);
            break;
        // Handled by the early return above; the case keeps the switch complete.
        case TPedido::Reenviar: break;
    }
}

// A console command frame, as the reassembly delivers it or as built.
void confereQuadroConsole(const QByteArray& q) {
    const std::optional<TQuadroConsole> c = TQuadroConsole::Ler(q);
    const std::optional<TQuadroConsole> outra = TQuadroConsole::Ler(q);
    FUZZ_CHECK(c.has_value() == outra.has_value());
    // A frame that is not read passes whatever it holds; the rules below bind the frames that are
    // read.
    if (!c) return;
    FUZZ_CHECK(quadroInteiro(q));  // read only when whole
    FUZZ_CHECK(q.size() == TQuadroConsole::Tamanho && byteEm(q, 3) == TQuadroConsole::Comando);
    // The operation is the byte right after the command, and the identifier is the next ten bytes,
    // 5 to 14.
    FUZZ_CHECK(c->Operacao == q[4] && c->Id == QString::fromLatin1(q.mid(5, 10)));
    FUZZ_CHECK(c->Operacao == outra->Operacao && c->Id == outra->Id);
    FUZZ_CHECK(PedidoDoConsole(c->Operacao) == pedidoDaLetra(c->Operacao));
}

}  // namespace

void fuzzSoftware(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    QByteArray fluxo;
    while (!in.atEnd()) {
        const uint8_t tipo = in.byte();
        const QByteArray bytes = in.bytes(in.byte());
        if (!(tipo & 1)) {
            confereComando(bytes);
            continue;
        }
        // The length spoil wins when both bits are set: types 3 and 7 give 1, type 5 gives 2, type
        // 1 leaves the frame whole.
        const int estrago = tipo & 2 ? 1 : tipo & 4 ? 2 : 0;
        const QByteArray quadro = emQuadro(bytes, estrago);
        confereQuadroConsole(quadro);
        // Spoiled frames join the stream too, so the reassembly has to cope with good frames that
        // follow bad ones.
        fluxo += quadro;
    }
    // The frames as a connection's reassembly delivers them to the engine.
    TBufferRecepcao buffer;
    ReassemblyResult recebido = buffer.append(fluxo, 0);
    // Messages that come out only when the stream is closed are added, so that they are checked
    // like the others.
    recebido.messages += buffer.finish(0).messages;
    for (const ReceivedMessage& m : recebido.messages)
        if (m.kind == MessageKind::NewProtocolFrame) {
            // Spoiled bytes went in, yet whatever is delivered as a new-protocol frame has to be
            // whole.
            FUZZ_CHECK(quadroInteiro(m.bytes));
            confereQuadroConsole(m.bytes);
        }
}

}  // namespace fuzz
