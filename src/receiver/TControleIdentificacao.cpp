#include "receiver/TControleIdentificacao.h"

#include "platform/TPersistencia.h"
#include "receiver/IContextoMotor.h"
#include "receiver/TControleGravacao.h"
#include "receiver/TControleKeepAlive.h"
#include "receiver/TDispositivosLidos.h"
#include "receiver/TEfeitosIdentificacao.h"
#include "receiver/TRespostasDispositivo.h"

namespace rx {

using namespace dados;

TControleIdentificacao::TControleIdentificacao(IContextoMotor& contexto, const TConfiguracoes& config,
                                               const QString& ipOrigem, TControleGravacao& gravacao,
                                               TControleKeepAlive& keepAlive)
    : m_contexto(contexto),
      FConfig(config),
      FIPOrigem(ipOrigem),
      m_gravacao(gravacao),
      m_keepAlive(keepAlive),
      m_dispositivos(contexto.Acesso()) {}

// The first old-protocol message of a connection.
QByteArray TControleIdentificacao::CreateNewDevice(std::shared_ptr<TDispositivo>& slot, const QByteArray& mensagem,
                                                   QByteArray& status) {
    slot.reset();
    status.clear();
    try {
        const TAnuncio anuncio = TAnuncio::Ler(mensagem);
        switch (anuncio.tipo) {
            case TAnuncio::TTipo::Modulo: return RegistraDispositivoSimples(slot, anuncio);
            case TAnuncio::TTipo::Painel: return RegistraDispositivoAntigo(slot, anuncio);
            case TAnuncio::TTipo::Console: slot = std::make_shared<TDispositivo>(anuncio.Novo(true)); return {};
            case TAnuncio::TTipo::Programador:
                slot = std::make_shared<TDispositivo>(anuncio.Novo(true));
                return QByteArray("KRV\xC7");
            case TAnuncio::TTipo::Replica: return IdentificaReplica(slot, anuncio, status);
            case TAnuncio::TTipo::Nenhum: return {};
        }
        return {};
    } catch (const std::exception& e) {
        RepassaDeadlock(m_contexto.Acesso());
        m_contexto.registrarLogErro(QString("Identificação não aceita (%1): %2")
                                        .arg(QString::fromLocal8Bit(e.what()),
                                             QString::fromLatin1(platform::TPersistencia::linhaHex(mensagem))));
        slot.reset();
        status.clear();
        return {};
    }
}

// A replica client: the quota of its announcement, or a new one for 0.
QByteArray TControleIdentificacao::IdentificaReplica(std::shared_ptr<TDispositivo>& slot, const TAnuncio& anuncio,
                                                     QByteArray& status) {
    const int cota = anuncio.cota != 0 ? anuncio.cota : m_dispositivos->GetNovaCota();
    auto d = std::make_shared<TDispositivo>(anuncio.Novo(true));
    d->setCota(cota);
    slot = d;
    status = "Replicar";
    return '\x80' + QByteArray::number(cota) + '\x80';
}

// The 30-byte identification of an old-protocol panel, keyed by IMEI and MAC.
QByteArray TControleIdentificacao::RegistraDispositivoAntigo(std::shared_ptr<TDispositivo>& slot,
                                                             const TAnuncio& anuncio) {
    slot = RegistraDispositivo(anuncio.Chave(), anuncio.Novo(FConfig.LiberarAutomaticamente()), &anuncio.painel);
    return TRespostasDispositivo::RespostaLiberacao(*slot);
}

// A module known by the six characters after its first byte.
QByteArray TControleIdentificacao::RegistraDispositivoSimples(std::shared_ptr<TDispositivo>& slot,
                                                              const TAnuncio& anuncio) {
    const QString palavra = TDispositivo::Palavra(anuncio.produto);
    auto d = RegistraDispositivo(anuncio.Chave(), anuncio.Novo(FConfig.LiberarAutomaticamente()), nullptr);
    if (d->TipoProduto() != palavra) {
        d->setTipoProduto(palavra);
        d->setRecebeuEventoDesconexao(false);
        m_gravacao.SalvaSeNaoBloqueado(*d);
    }
    slot = d;
    return TRespostasDispositivo::RespostaLiberacao(*d);
}

// Finds or creates the device of an old-protocol identification and applies
// what the identification reports.
std::shared_ptr<TDispositivo> TControleIdentificacao::RegistraDispositivo(const QString& chave, TDispositivo novo,
                                                                          const TIdentificacaoAntiga* id) {
    auto d = LocalizaOuCria(chave, std::move(novo));
    m_keepAlive.MarcaContato(*d);
    if (id && !d->IsT520Family() && d->IsLiberated()) TEfeitosIdentificacao::AplicaIdentificacaoAntiga(*d, *id);
    m_keepAlive.GeraRestauracaoDevida(d);
    m_gravacao.SalvaSeNaoBloqueado(*d);
    return d;
}

// One row per device: the row of the identification's key, else of the new
// device's derived key; only when neither exists is the new device inserted,
// released or pending as the settings say, with the keep-alive defaults. A
// device created pending raises the pending event and is off line.
std::shared_ptr<TDispositivo> TControleIdentificacao::LocalizaOuCria(const QString& chave, TDispositivo novo) {
    if (chave.isEmpty() || novo.ID_Produto().isEmpty()) throw std::invalid_argument("device without a key");
    novo.setTimeOut_KeepAlive_GPRS(FConfig.Time_Out_Keep_Alive_GPRS_Default());
    novo.setTimeOut_KeepAlive_Ethernet(FConfig.Time_Out_Keep_Alive_ETHE_Default());
    novo.setTimeOut_Desconectar(FConfig.Time_Out_Desconectar_Default());
    novo.setIntervaloKeepAliveGPRS(FConfig.IntervaloKeepAliveGPRS_Default());
    novo.setIntervaloKeepAliveEth(FConfig.IntervaloKeepAliveEth_Default());
    novo.setHabilita_Keep_Alive_Automatico(FConfig.Habilita_Keep_Alive_Automatico_Default());
    TDispositivoLocalizado achado = Localiza(chave, novo);
    m_gravacao.LembraUltimoEventoDaLinha(achado.dispositivo.ID_Produto(), achado.dispositivo.UltimoEvento(),
                                         achado.criado);
    auto d = std::make_shared<TDispositivo>(std::move(achado.dispositivo));
    if (achado.criado && !FConfig.LiberarAutomaticamente()) {
        m_gravacao.GerarEventoInterno(TDescricaoEventosInternos::intIMEI_Pendente);
        d->setStatus(TDispositivo::OFF_LINE);
    }
    return d;
}

// With the row read ahead with the batch's other identifications, a new
// device's row goes with the batch's grouped writes; otherwise the rows are
// read (and the new one written) now.
TDispositivoLocalizado TControleIdentificacao::Localiza(const QString& chave, const TDispositivo& novo) {
    TDispositivosLidos* lidos = m_contexto.DispositivosLidos();
    if (lidos && m_contexto.Acesso().EscritasEmGrupo()) {
        TDispositivo linha;
        switch (lidos->Toma(chave, novo.ID_Produto(), linha)) {
            case TDispositivosLidos::TAchado::Existe: return {std::move(linha), false};
            case TDispositivosLidos::TAchado::NaoExiste: m_dispositivos->CriarEmGrupo(novo); return {novo, true};
            case TDispositivosLidos::TAchado::NaoLido: break;
        }
    }
    return m_dispositivos->LocalizaOuCria(chave, novo);
}

// A new-protocol identification frame.
QByteArray TControleIdentificacao::CreateNewDeviceProtocoloNovo(std::shared_ptr<TDispositivo>& slot,
                                                                const QByteArray& quadro) {
    const std::shared_ptr<TDispositivo> anterior = slot;
    try {
        const TIdentificacaoNova id = TIdentificacaoNova::Ler(quadro);
        // The block is read by the type the device will have: its own when the
        // connection has one, else the frame's.
        if (!id.BlocoCompleto(slot ? slot->TipoProduto() : id.tipo))
            throw std::length_error("status block too short for the device's type");

        std::shared_ptr<TDispositivo> d = slot;
        if (!d) {
            d = LocalizaOuCria(id.numeroDeSerie, id.Novo(FConfig.LiberarAutomaticamente()));
            id.AplicaIdentidade(*d);
        }
        m_keepAlive.MarcaContato(*d);
        if (d->IsLiberated()) {
            TEfeitosIdentificacao::AplicaIdentificacaoNova(*d, id);
            d->setIPOrigem(FIPOrigem);
        }
        m_keepAlive.GeraRestauracaoDevida(d);
        m_gravacao.SalvaSeNaoBloqueado(*d);
        slot = d;
        return TRespostasDispositivo::RespostaKeepAliveNovoProtocolo(*d, quadro);
    } catch (const std::exception& e) {
        RepassaDeadlock(m_contexto.Acesso());
        m_contexto.registrarLogErro(
            QString("Identificação não aceita (%1): %2")
                .arg(QString::fromLocal8Bit(e.what()), QString::fromLatin1(platform::TPersistencia::linhaHex(quadro))));
        slot = anterior;
        return {};
    }
}

}  // namespace rx
