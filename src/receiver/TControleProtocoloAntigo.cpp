#include "receiver/TControleProtocoloAntigo.h"

#include "data/TmtCheck.h"
#include "platform/TPersistencia.h"
#include "receiver/IContextoMotor.h"
#include "receiver/TControleGravacao.h"
#include "receiver/TControleKeepAlive.h"
#include "receiver/TDicionarioEventos.h"
#include "receiver/TRespostasDispositivo.h"

namespace rx {

using namespace dados;

namespace {

// A block that can never be stored (its characters fail the block's checks):
// it is acknowledged as a repeat would be, so that the device moves on.
class EBlocoInvalido : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Handling event blocks failed after something of the message may have been
// stored: the message's transaction is rolled back and nothing of it is
// acknowledged, so that the device sends it again whole.
class EEventoNaoGravado : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

QString LinhaHex(const QByteArray& dados) { return QString::fromLatin1(platform::TPersistencia::linhaHex(dados)); }

}  // namespace

// Any old-protocol message of an identified connection whose device is
// neither pending nor blocked. A message that cannot be handled gets no reply
// and is passed on to nobody; when it carried event blocks, nothing of it is
// kept and the exception goes on up so that its transaction is rolled back.
QByteArray TControleProtocoloAntigo::processaMensagem(std::shared_ptr<TDispositivo>& slot, const QByteArray& mensagem,
                                                      QByteArray& status) {
    status.clear();
    if (!slot || mensagem.isEmpty()) return {};
    try {
        return TrataMensagemAntiga(slot, mensagem, status);
    } catch (const EEventoNaoGravado& e) {
        m_contexto.registrarLogErro(QString("Eventos de %1 não gravados nem confirmados (%2): %3")
                                        .arg(slot->ID_Produto(), QString::fromLocal8Bit(e.what()), LinhaHex(mensagem)));
        throw;
    } catch (const std::exception& e) {
        RepassaDeadlock(m_contexto.Acesso());
        status.clear();
        m_contexto.registrarLogErro(QString("Mensagem de %1 não tratada (%2): %3")
                                        .arg(slot->ID_Produto(), QString::fromLocal8Bit(e.what()), LinhaHex(mensagem)));
        return {};
    }
}

// The message is read onto the device (TMensagemAntiga); what it changed is
// then stored and its reply given.
QByteArray TControleProtocoloAntigo::TrataMensagemAntiga(const std::shared_ptr<TDispositivo>& slot, const QByteArray& m,
                                                         QByteArray& status) {
    TDispositivo& d = *slot;
    const quint8 tipo = static_cast<quint8>(m[0]);
    if (d.IsZentraOrVorsanoFamily() || (tipo != '*' && tipo != '+')) m_keepAlive.RestauraKeepAlive(slot);
    status = TMensagemAntiga::StatusParaSoftware(d, m);
    if (TMensagemAntiga::DeEventos(m)) return ProcessarEventosAntigos(slot, m);

    const TMensagemAntiga::TEfeito efeito = TMensagemAntiga::Aplica(d, m);
    if (efeito.origem) d.setIPOrigem(FIPOrigem);
    if (efeito.salvar) m_gravacao.Salva(d);
    if (efeito.salvarEstado) m_gravacao.Salva(d, true);
    for (const QString& id : efeito.confirmacoes) m_gravacao.ConfirmaReplicacao(d, id);
    return efeito.respostaHora ? TMensagemAntiga::RespostaHora(m_contexto.relogio().now()) : efeito.resposta;
}

// One or more 16-byte event blocks ("$", "%" or 0xAC), each stored and
// acknowledged in turn; a shorter tail is logged and ignored. The reply is
// that of the last block. Any failure after the first block reached the
// database rolls the whole message back unacknowledged.
QByteArray TControleProtocoloAntigo::ProcessarEventosAntigos(const std::shared_ptr<TDispositivo>& slot,
                                                             const QByteArray& m) {
    constexpr int tamanho = TMensagemAntiga::TamanhoBloco;
    if (m.size() % tamanho != 0)
        m_contexto.registrarLogErro(QString("Fim incompleto de mensagem de eventos de %1 ignorado: %2")
                                        .arg(slot->ID_Produto(), LinhaHex(m.right(m.size() % tamanho))));
    try {
        if (slot->IsSelvura() && TMensagemAntiga::AtualizaContaSelvura(*slot, m)) {
            slot->setIPOrigem(FIPOrigem);
            m_gravacao.Salva(*slot);
        }
        QByteArray resposta;
        for (const TMensagemAntiga::TBloco& bloco : TMensagemAntiga::Blocos(m))
            resposta = ProcessarBlocoAntigo(slot, m, bloco);
        return resposta;
    } catch (const EEventoNaoGravado&) {
        throw;
    } catch (const std::exception& e) {
        RepassaDeadlock(m_contexto.Acesso());
        throw EEventoNaoGravado(e.what());
    }
}

// One block: a repeat of the device's last stored event is acknowledged and
// not stored; a block that can never be stored is logged with its bytes and
// acknowledged the same way; any other is stored, then its text becomes the
// device's last event in the same transaction, and it is acknowledged once
// that transaction is committed (the reply leaves with the commit).
QByteArray TControleProtocoloAntigo::ProcessarBlocoAntigo(const std::shared_ptr<TDispositivo>& slot,
                                                          const QByteArray& m, const TMensagemAntiga::TBloco& bloco) {
    TDispositivo& d = *slot;
    try {
        if (!bloco.valido) throw EBlocoInvalido("characters outside the block's alphabet");
        if (!d.IsOnline()) d.setStatus(TDispositivo::ON_LINE);

        if (bloco.Repete(m_gravacao.UltimoEventoGravado(d))) {
            m_contexto.registrarLogErro(QString("Repetição de evento de %1, evento foi descartado [%2]")
                                            .arg(d.ID_Produto(), LinhaHex(bloco.bruto)));
            m_gravacao.RepeticaoDe(d);
            return TRespostasDispositivo::RespostaKeepAlive(d);
        }

        TEvento evento = bloco.Evento(d, m_textos.Descricao(bloco.Codigo(d)));
        if (TMensagemAntiga::AplicaBloco(d, m, bloco)) m_gravacao.Salva(d, true);
        GravaBlocoAntigo(slot, evento, bloco);
        if (TMensagemAntiga::AtualizaEntradasT520(d, evento)) m_gravacao.Salva(d);
        return bloco.Resposta(d);
    } catch (const EBlocoInvalido& e) {
        m_contexto.registrarLogErro(QString("Evento inválido de %1 confirmado e descartado (%2): %3")
                                        .arg(d.ID_Produto(), QString::fromLocal8Bit(e.what()), LinhaHex(bloco.bruto)));
    } catch (const EmtCheckFailed& e) {
        m_contexto.registrarLogErro(QString("Evento inválido de %1 confirmado e descartado (%2): %3")
                                        .arg(d.ID_Produto(), e.message(), LinhaHex(bloco.bruto)));
    }
    return TRespostasDispositivo::RespostaKeepAlive(d);
}

// Stores the event and marks it as the device's last one in the same
// transaction. A failure rolls the message back (EEventoNaoGravado).
void TControleProtocoloAntigo::GravaBlocoAntigo(const std::shared_ptr<TDispositivo>& slot, TEvento& evento,
                                                const TMensagemAntiga::TBloco& bloco) {
    if (!m_gravacao.GravaEventoDispositivo(slot, evento, bloco.UltimoEvento()))
        throw EEventoNaoGravado("the event was not stored");
}

}  // namespace rx
