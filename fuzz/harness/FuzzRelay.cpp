#include "FuzzRelay.h"

#include <optional>

#include "FuzzCheck.h"
#include "FuzzDispositivo.h"
#include "FuzzInput.h"
#include "receiver/TBufferRecepcao.h"
#include "receiver/TClientesSoftware.h"
#include "receiver/TConexao.h"
#include "receiver/TMsgSoftware.h"

using namespace dados;
using namespace rx;

namespace fuzz {

namespace {

constexpr int TamanhoChave = 10;
constexpr int InicioInterno = 4 + TamanhoChave;

int estragoDe(uint8_t bits) { return bits & 1 ? 1 : bits & 2 ? 2 : 0; }

// A device's answer to a command: a frame with that command byte.
QByteArray respostaComComando(char cmd) { return emQuadro(QByteArray("\x01") + cmd + "dados"); }

// One connection of the programmer port: the client its first relay frame
// named, and what it sent on to the devices.
class Conexao {
public:
    void recebe(const QByteArray& q) {
        FUZZ_CHECK(quadroInteiro(q));                         // only whole frames reach the engine
        if (byteEm(q, 3) == TQuadroConsole::Comando) return;  // the console's, not a relay
        if (byteEm(q, 3) != 0xAF) return;                     // a device's frame, not for the data module
        const std::optional<TQuadroRepasse> repasse = TQuadroRepasse::Ler(q);
        const QByteArray interno = q.mid(InicioInterno, q.size() - InicioInterno - 1);
        // Whole, with a whole inner frame: always read.
        FUZZ_CHECK(repasse.has_value() == (q.size() >= InicioInterno + 5 + 1 && quadroInteiro(interno)));
        if (!repasse) {
            m_enviados << "<recusado>";
            return;
        }
        FUZZ_CHECK(repasse->Id == QString::fromLatin1(q.mid(4, TamanhoChave)));
        FUZZ_CHECK(repasse->Interno == interno && quadroInteiro(repasse->Interno));
        FUZZ_CHECK(repasse->ComandoInterno() == interno[3]);

        const protocolo::TTipoProduto remetente = repasse->Remetente();
        FUZZ_CHECK(remetente == (interno[3] == 'C'   ? protocolo::TTipoProduto::ProgramadorZentra100
                                 : interno[3] == '7' ? protocolo::TTipoProduto::AplicativoSmartphone
                                                     : protocolo::TTipoProduto::Desconhecido));
        if (remetente != protocolo::TTipoProduto::Desconhecido) {
            // The client a relay frame names gets the answers to its own command.
            const TDispositivo cliente = TDispositivo::Software(TDispositivo::Palavra(remetente));
            FUZZ_CHECK(cliente.Tipo() == remetente);
            const QByteArray resposta = respostaComComando(repasse->ComandoInterno());
            FUZZ_CHECK(TClientesSoftware::RepassaAoSoftware(cliente, TPortaReceptor::Programador, resposta));
            FUZZ_CHECK(!TClientesSoftware::RepassaAoSoftware(cliente, TPortaReceptor::Programador, "{"));
            if (!m_cliente) m_cliente = cliente;
        }
        if (m_cliente) FUZZ_CHECK(m_cliente->IsProgZentra100() || m_cliente->IsAplicativoSmartphone());
        m_enviados << repasse->Id.toLatin1() + ":" + repasse->Interno;
    }

    QString cliente() const { return m_cliente ? m_cliente->TipoProduto() : QString(); }
    const QList<QByteArray>& enviados() const { return m_enviados; }

private:
    std::optional<TDispositivo> m_cliente;
    QList<QByteArray> m_enviados;
};

}  // namespace

void fuzzRelay(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    QByteArray fluxo;
    while (!in.atEnd()) {
        const uint8_t tipo = in.byte();
        QByteArray corpo = in.bytes(in.byte());
        if (tipo & 1) {
            const QByteArray chave = corpo.left(TamanhoChave).leftJustified(TamanhoChave, '0');
            corpo = QByteArray("\x00\xAF", 2) + chave + emQuadro(corpo.mid(TamanhoChave), estragoDe(tipo >> 3));
        }
        // Too long for one frame's length byte: the sender could not have sent it.
        if (corpo.size() > 252) corpo.truncate(252);
        const QByteArray quadro = emQuadro(corpo, estragoDe(tipo >> 1));
        // Read as built, too: a relay frame is read only when whole.
        if (const auto repasse = TQuadroRepasse::Ler(quadro)) FUZZ_CHECK(quadroInteiro(quadro));
        fluxo += quadro;
    }
    TBufferRecepcao buffer;
    ReassemblyResult recebido = buffer.append(fluxo, 0);
    recebido.messages += buffer.finish(0).messages;
    Conexao conexao, outra;
    for (const ReceivedMessage& m : recebido.messages) {
        if (m.kind != MessageKind::NewProtocolFrame) continue;
        conexao.recebe(m.bytes);
        outra.recebe(m.bytes);
    }
    FUZZ_CHECK(conexao.cliente() == outra.cliente() && conexao.enviados() == outra.enviados());
}

}  // namespace fuzz
