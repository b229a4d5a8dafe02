/*
 * Turns fuzz input into a starting device and one byte stream, cuts the stream with a single
 * receive buffer, and feeds the resulting frames to two connection models that begin in the same
 * state. Each model has a device slot that may start empty; an accepted identification fills it,
 * and later frames are handled by what the slot then holds, so their order matters. Expected
 * values are worked out from the raw frame bytes and compared with what the receiver classes give.
 * Replies and refusal marks go into a log, and both models must end with equal devices and logs.
 */
#include "FuzzProtocoloNovo.h"

#include <memory>
#include <stdexcept>

#include "FuzzCheck.h"
#include "FuzzDispositivo.h"
#include "FuzzInput.h"
#include "data/KRVUtils.h"
#include "data/TmtCheck.h"
#include "receiver/Identificacao.h"
#include "receiver/TBlocoStatus.h"
#include "receiver/TBufferRecepcao.h"
#include "receiver/TComando.h"
#include "receiver/TEfeitosIdentificacao.h"
#include "receiver/TQuadroEvento.h"
#include "receiver/TRespostasDispositivo.h"

using namespace dados;
using namespace rx;

namespace fuzz {

namespace {

bool identificacao(char cmd) { return cmd == '!' || cmd == '*'; }

// A reply to a received frame: a whole frame that echoes its SEQ and CMD,
// the release flag only after an identification, then the minutes (1..255).
void confereRespostaKeepAlive(const QByteArray& q, const QByteArray& r, bool liberado) {
    FUZZ_CHECK(quadroInteiro(r));
    FUZZ_CHECK(r[2] == q[2] && r[3] == q[3]);
    // With the flag the reply is '{' LEN SEQ CMD flag minutes XOR, 7 bytes; without it, 6. The
    // minutes are therefore the last byte but one in both forms.
    if (identificacao(q[3])) {
        FUZZ_CHECK(r.size() == 7 && byteEm(r, 4) == (liberado ? 0x01 : 0x00));
    } else {
        FUZZ_CHECK(r.size() == 6);
    }
    FUZZ_CHECK(byteEm(r, r.size() - 2) != 0);
}

// Needs a frame that TIdentificacaoNova::Ler accepted, since the fixed offsets below reach index
// 47 without a length test of their own.
void confereIdentificacao(const QByteArray& q, const TIdentificacaoNova& id) {
    FUZZ_CHECK(id.painel == (q[3] == '!'));
    FUZZ_CHECK(id.numeroDeSerie == QString::fromLatin1(q.mid(4, 10)));
    FUZZ_CHECK(id.imei == QString::fromLatin1(q.mid(14, 15)));
    FUZZ_CHECK(id.mac == (id.painel ? QString::fromLatin1(q.mid(29, 12)) : QStringLiteral("?")));
    // A model of the frame's table, or the model code itself.
    static const QStringList modelos = {"ZENTRA100MORV",  "ZENTRA20MORV",     "ZENTRAGRELM32", "ZENTRA32ZOLT",
                                        "ZENTRA20/ORVEL", "ZENTRA20ETHERNET", "ZENTRA8ORVEL",  "T-520+"};
    FUZZ_CHECK(modelos.contains(id.tipo) || id.tipo == hex(q.mid(41, 1)));
    // Bytes '2', '1', '0' give "2.1"; a third byte other than '0' is a suffix, so '2', '1', '3'
    // give "2.1b3".
    QString versao = QString::fromLatin1(q.mid(42, 1)) + "." + QString::fromLatin1(q.mid(43, 1));
    if (q[44] != '0') versao += "b" + QString::fromLatin1(q.mid(44, 1));
    FUZZ_CHECK(id.versao == versao);
    FUZZ_CHECK(id.ip == QString::number(byteEm(q, 45)));
    FUZZ_CHECK(QStringList({"1", "2", "-", "?"}).contains(id.simCard));
    FUZZ_CHECK(id.via == (q[47] == 0 ? TDispositivo::GPRS : TDispositivo::ETHERNET));
    // A 60-byte frame has a block of 10 bytes, indexes 49 to 58; a 50-byte frame has an empty one.
    FUZZ_CHECK(id.bloco == q.mid(49, q.size() - 50));  // byte 50 up to the check byte
}

void confereEvento(const TDispositivo& d, const TQuadroEvento& quadro, const TEvento& e) {
    const QByteArray& q = quadro.quadro;
    FUZZ_CHECK(e.EventoNaoFormatado() == QString::fromLatin1(q.mid(4, 16)));
    FUZZ_CHECK(krv::hasOnlyDecimals(e.CodEvento()) && krv::hasOnlyDecimals(e.Particao()) &&
               krv::hasOnlyDecimals(e.Usuario()) && krv::hasOnlyHexadecimals(e.Conta()));
    FUZZ_CHECK(e.Usuario() == QString::fromLatin1(q.mid(14, 3)));
    // For a Selvura device the account, code and partition are held only to their alphabets above,
    // not to the frame's bytes.
    if (!d.IsSelvura()) {
        FUZZ_CHECK(e.Conta() == digitosCorrigidos(q.mid(4, 4)));
        FUZZ_CHECK(e.CodEvento() == quadro.Codigo() && e.Particao() == QString::fromLatin1(q.mid(12, 2)));
    }
}

// The partition state of an event frame: nothing but its own partition's
// state and siren, and the problem flag, may change.
void confereEstadoDoEvento(TDispositivo& d, const TQuadroEvento& quadro) {
    const QByteArray& q = quadro.quadro;
    const TDispositivo antes = d;
    const TQuadroEvento::TEstadoDoEvento estado = quadro.AplicaEstadoDoEvento(d);
    confereDispositivo(d);
    // The partition is read here independently of the code under test: '0' '7' gives 7. Anything
    // but two digits gives 0, which fails the range check if a change is reported.
    const bool digitos = std::isdigit(byteEm(q, 12)) && std::isdigit(byteEm(q, 13));
    const int particao = digitos ? (q[12] - '0') * 10 + (q[13] - '0') : 0;
    switch (estado) {
        case TQuadroEvento::TEstadoDoEvento::Mudou: {
            FUZZ_CHECK(particao >= 1 && particao <= TDispositivo::NumeroDeParticoes);
            // Starts from the state before the call and takes over only what this event may alter;
            // a difference anywhere else in the snapshot then shows up as a mismatch.
            TDispositivo esperado = antes;
            esperado.setPart(particao, d.Part(particao));
            esperado.setSirene(particao, d.Sirene(particao));
            esperado.setProblema(d.Problema());
            FUZZ_CHECK(retrato(esperado) == retrato(d));
            FUZZ_CHECK(retrato(antes) != retrato(d));
            return;
        }
        case TQuadroEvento::TEstadoDoEvento::SemParticao:
            // Two digits that name no partition, such as "00" or "17".
            FUZZ_CHECK(digitos && (particao < 1 || particao > TDispositivo::NumeroDeParticoes));
            break;
        case TQuadroEvento::TEstadoDoEvento::ForaDoFormato:
            FUZZ_CHECK(!digitos || !TBlocoStatus::TextosEstadoParticao(byteEm(q, 21)));
            break;
        case TQuadroEvento::TEstadoDoEvento::Igual: break;
    }
    // Reached by every outcome except Mudou, which has returned: the device must be as it was.
    FUZZ_CHECK(retrato(antes) == retrato(d));
}

// One connection: its device slot and the frames the engine would get.
class Conexao {
public:
    Conexao(std::optional<TDispositivo> dispositivo, bool novosLiberados)
        : m_dispositivo(std::move(dispositivo)), m_novosLiberados(novosLiberados) {}

    void recebe(const QByteArray& q) {
        FUZZ_CHECK(quadroInteiro(q));  // only whole frames reach the engine
        const char cmd = q[3];
        // The cast matters where char is signed: 0xAE would be held as -82 and never equal 174.
        if (static_cast<uint8_t>(cmd) == 0xAE || static_cast<uint8_t>(cmd) == 0xAF) return;  // software clients'
        // Tested before the command is looked at, so a blocked device cannot get past the refusal
        // by identifying itself again.
        if (m_dispositivo && m_dispositivo->IsBlocked()) {
            const QByteArray r = TComando::montarComandoKeepAlive(q, false, *m_dispositivo);
            confereRespostaKeepAlive(q, r, false);
            m_saidas << r;
            return;
        }
        // A pending device gets no reply and no log entry. The identification that creates one
        // still passes here, because the slot is empty at that moment.
        if (m_dispositivo && m_dispositivo->IsPendant()) return;
        // Taken before the dispatch because identifica may fill the slot. Without a device, frames
        // other than identifications are ignored, and the status set at the end is only for a
        // device that was already there.
        const bool identificado = m_dispositivo.has_value();
        if (identificacao(cmd))
            identifica(q);
        else if (identificado)
            trata(*m_dispositivo, q);
        if (identificado) m_dispositivo->setStatus(TDispositivo::ON_LINE);
    }

    // An empty slot gives an empty list, so two connections that never got a device compare equal.
    QStringList retrato() const { return m_dispositivo ? fuzz::retrato(*m_dispositivo) : QStringList(); }
    const QList<QByteArray>& saidas() const { return m_saidas; }

private:
    void trata(TDispositivo& d, const QByteArray& q) {
        switch (q[3]) {
            case TComando::CmdEvento: evento(d, q); break;
            case TComando::CmdKeepAlive: {
                if (!d.IsOnline()) d.setStatus(TDispositivo::ON_LINE);
                const QByteArray r = TRespostasDispositivo::RespostaKeepAliveNovoProtocolo(d, q);
                // The last argument has no effect for a keep-alive, whose reply has no flag byte.
                confereRespostaKeepAlive(q, r, true);
                m_saidas << r;
                break;
            }
            case TComando::CmdStatus: status(d, q); break;
            default: break;  // a device's answer, for the software clients
        }
    }

    void identifica(const QByteArray& q) {
        TIdentificacaoNova id;
        // Only a length error counts as a refusal, and only for a frame under 50 bytes; another
        // exception type would leave this method.
        try {
            id = TIdentificacaoNova::Ler(q);
        } catch (const std::length_error&) {
            FUZZ_CHECK(q.size() < 50);
            m_saidas << "<recusada>";
            return;
        }
        confereIdentificacao(q, id);
        // The block is measured against the type of the device already in the slot, if there is
        // one, even when the frame names another model. An incomplete block is refused before the
        // slot is touched.
        if (!id.BlocoCompleto(m_dispositivo ? m_dispositivo->TipoProduto() : id.tipo)) {
            m_saidas << "<recusada>";
            return;
        }
        if (!m_dispositivo) {
            m_dispositivo = id.Novo(m_novosLiberados);
            const QStringList novo = fuzz::retrato(*m_dispositivo);
            // Applying the identity to a device just created from the same identification must
            // change nothing.
            id.AplicaIdentidade(*m_dispositivo);
            FUZZ_CHECK(fuzz::retrato(*m_dispositivo) == novo);
            FUZZ_CHECK(m_dispositivo->NumeroDeSerie() == id.numeroDeSerie && m_dispositivo->IMEI() == id.imei &&
                       m_dispositivo->TipoProduto() == id.tipo);
        }
        TDispositivo& d = *m_dispositivo;
        // A device created as pending skips this step, so its status block is not applied.
        if (d.IsLiberated()) {
            TEfeitosIdentificacao::AplicaIdentificacaoNova(d, id);
            confereDispositivo(d);
            // The block was long enough for the device's type: it is applied.
            FUZZ_CHECK(d.NivelSinal() == hex(id.bloco.left(1)));
            FUZZ_CHECK(d.IsOnline() && d.Ip() == id.ip.left(1) && d.Operadora() == id.operadora);
        }
        const QByteArray r = TRespostasDispositivo::RespostaKeepAliveNovoProtocolo(d, q);
        // The empty reply of a pending device is logged too, which keeps the two logs comparable
        // entry by entry.
        if (d.IsPendant())
            FUZZ_CHECK(r.isEmpty());
        else
            confereRespostaKeepAlive(q, r, d.IsLiberated());
        m_saidas << r;
    }

    void evento(TDispositivo& d, const QByteArray& q) {
        const std::optional<TQuadroEvento> quadro = TQuadroEvento::Ler(q);
        FUZZ_CHECK(quadro.has_value() == (q.size() == 24));
        if (!quadro) return;
        // Big-endian and signed: 00 00 01 02 is 258, and FF FF FF FF is -1. The bytes are widened
        // as unsigned before shifting so that a high bit does not spread into the others.
        const qint32 numero = qint32(quint32(byteEm(q, 17)) << 24 | quint32(byteEm(q, 18)) << 16 |
                                     quint32(byteEm(q, 19)) << 8 | quint32(byteEm(q, 20)));
        FUZZ_CHECK(quadro->Numero() == QString::number(numero));
        FUZZ_CHECK(quadro->Codigo() == QString::fromLatin1(q.mid(8, 4)));

        // The acknowledgement is '{' LEN SEQ CMD 0x01, the four number bytes and XOR, 10 in all.
        const QByteArray confirmacao = TComando::montarComandoRespostaEvento(q);
        FUZZ_CHECK(quadroInteiro(confirmacao) && confirmacao.size() == 10);
        FUZZ_CHECK(confirmacao[2] == q[2] && confirmacao[3] == q[3] && confirmacao[4] == 0x01);
        FUZZ_CHECK(confirmacao.mid(5, 4) == q.mid(17, 4));

        d.setStatus(TDispositivo::ON_LINE);
        try {
            confereEvento(d, *quadro, quadro->Evento(d, TEvento::DescricaoPadrao));
            // Logged only once the event was built; an event that fails the account check leaves a
            // mark instead of an acknowledgement.
            m_saidas << confirmacao;
        } catch (const EmtCheckFailed&) {
            m_saidas << "<descartado>";
        }
        // Runs for a discarded event as well: the partition state does not depend on the event
        // being accepted.
        confereEstadoDoEvento(d, *quadro);
    }

    void status(TDispositivo& d, const QByteArray& q) {
        const QStringList antes = fuzz::retrato(d);
        if (!TBlocoStatus::AplicaQuadroStatus(d, q)) {
            FUZZ_CHECK(fuzz::retrato(d) == antes);
            m_saidas << "<curto>";
            return;
        }
        confereDispositivo(d);
        // The signal level is the first data byte, index 4 here; in an identification it is the
        // first byte of the block, index 49.
        FUZZ_CHECK(d.NivelSinal() == hex(q.mid(4, 1)));
        m_saidas << "{";
    }

    std::optional<TDispositivo> m_dispositivo;
    bool m_novosLiberados;
    // Replies and marks such as "<recusada>" in the order of the frames, kept only for comparison.
    QList<QByteArray> m_saidas;
};

}  // namespace

void fuzzProtocoloNovo(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    // Decoded even when the flag below leaves the slot empty, so the flags and frames follow the
    // device bytes either way.
    const TDispositivo dispositivo = dispositivoDaEntrada(in);
    const uint8_t conexaoFlags = in.byte();
    std::optional<TDispositivo> inicial;
    if (conexaoFlags & 0x01) inicial = dispositivo;
    const bool novosLiberados = !(conexaoFlags & 0x02);

    QByteArray fluxo;
    while (!in.atEnd()) {
        const int estrago = in.byte() & 3;
        // Value 3 counts as 0, so two of the four values leave the frame unspoiled.
        fluxo += emQuadro(in.bytes(in.byte()), estrago == 3 ? 0 : estrago);
    }
    TBufferRecepcao buffer;
    // The frames go in as one run of bytes, so a spoiled length byte can affect how the bytes
    // after it are cut; what comes out need not match the frames put in.
    ReassemblyResult recebido = buffer.append(fluxo, 0);
    const ReassemblyResult fim = buffer.finish(0);
    // Messages released by the end of the connection go after the earlier ones, which keeps stream
    // order.
    recebido.messages += fim.messages;

    Conexao conexao(inicial, novosLiberados), outra(inicial, novosLiberados);
    for (const ReceivedMessage& m : recebido.messages) {
        if (m.kind != MessageKind::NewProtocolFrame) continue;
        conexao.recebe(m.bytes);
        outra.recebe(m.bytes);
    }
    FUZZ_CHECK(conexao.retrato() == outra.retrato());
    FUZZ_CHECK(conexao.saidas() == outra.saidas());
}

}  // namespace fuzz
