// Identification of connections: the first message of a connection (old
// protocol) or an identification frame (new protocol) makes the connection a
// known panel or module, found or created in CLIENTE, or a software client.
#include "data/DispositivoDao.h"
#include "platform/TPersistencia.h"
#include "receiver/TComando.h"
#include "receiver/TControle.h"
#include "receiver/TIdentificacao.h"
#include "receiver/TdmLocal.h"
#include "receiver/TextosReceptor.h"

// The first old-protocol message of a connection.
QByteArray TControle::CreateNewDevice(std::shared_ptr<TDispositivo>& slot, const QByteArray& mensagem,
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
        repassaDeadlock();
        registraErro(QString("Identificação não aceita (%1): %2")
                         .arg(QString::fromLocal8Bit(e.what()),
                              QString::fromLatin1(platform::TPersistencia::linhaHex(mensagem))));
        slot.reset();
        status.clear();
        return {};
    }
}

// A replica client: the quota of its announcement, or a new one for 0.
QByteArray TControle::IdentificaReplica(std::shared_ptr<TDispositivo>& slot, const TAnuncio& anuncio,
                                        QByteArray& status) {
    const int cota = anuncio.cota != 0 ? anuncio.cota : TDispositivoAction::getInstance()->GetNovaCota();
    auto d = std::make_shared<TDispositivo>(anuncio.Novo(true));
    d->setCota(cota);
    slot = d;
    status = "Replicar";
    return '\x80' + QByteArray::number(cota) + '\x80';
}

// The 30-byte identification of an old-protocol panel, keyed by IMEI and MAC.
QByteArray TControle::RegistraDispositivoAntigo(std::shared_ptr<TDispositivo>& slot, const TAnuncio& anuncio) {
    slot = RegistraDispositivo(anuncio.Chave(), anuncio.Novo(FConfig.LiberarAutomaticamente()), &anuncio.painel);
    return RespostaLiberacao(*slot);
}

// A module known by the six characters after its first byte.
QByteArray TControle::RegistraDispositivoSimples(std::shared_ptr<TDispositivo>& slot, const TAnuncio& anuncio) {
    const QString palavra = TDispositivo::Palavra(anuncio.produto);
    auto d = RegistraDispositivo(anuncio.Chave(), anuncio.Novo(FConfig.LiberarAutomaticamente()), nullptr);
    if (d->TipoProduto() != palavra) {
        d->setTipoProduto(palavra);
        d->setRecebeuEventoDesconexao(false);
        SalvaSeNaoBloqueado(*d);
    }
    slot = d;
    return RespostaLiberacao(*d);
}

// Finds or creates the device of an old-protocol identification and applies
// what the identification reports.
std::shared_ptr<TDispositivo> TControle::RegistraDispositivo(const QString& chave, TDispositivo novo,
                                                           const TIdentificacaoAntiga* id) {
    auto d = LocalizaOuCria(chave, std::move(novo));
    MarcaContato(*d);
    if (id && !d->IsT520Family() && d->IsLiberated()) AplicaIdentificacaoAntiga(*d, *id);
    GeraRestauracaoDevida(d);
    SalvaSeNaoBloqueado(*d);
    return d;
}

// A released panel's identification: what it reports, and every state it
// reports later back to unknown.
void TControle::AplicaIdentificacaoAntiga(TDispositivo& d, const TIdentificacaoAntiga& id) {
    d.setStatus(TDispositivo::ON_LINE);
    d.setOperadora(id.operadora);
    d.setIp(id.ip);
    d.setSimCard(id.simCard);
    d.setVia(id.via);
    d.setVersao(id.versao);
    d.setTipoProduto(id.tipo);
    d.setConta(id.contaA);
    d.setContaParticao(2, id.contaB);
    for (int p = 3; p <= 4; ++p) d.setContaParticao(p, TextoDesconhecido);
    for (int p = 1; p <= 4; ++p) {
        d.setPart(p, TextoDesconhecido);
        d.setSirene(p, TextoDesconhecido);
    }
    d.setPgm1(TextoDesconhecido);
    d.setPgm2(TextoDesconhecido);
    d.setEnt1(TextoDesconhecido);
    d.setEnt2(TextoDesconhecido);
    d.setDownload(TextoDesconhecido);
    d.setProblema(TextoDesconhecido);
    d.setParticionado(TextoDesconhecido);
    LimpaParticoesExtras(d);
}

// One row per device: the row of the identification's key, else of the new
// device's derived key; only when neither exists is the new device inserted,
// released or pending as the settings say, with the keep-alive defaults. A
// device created pending raises the pending event and is off line.
std::shared_ptr<TDispositivo> TControle::LocalizaOuCria(const QString& chave, TDispositivo novo) {
    if (chave.isEmpty() || novo.ID_Produto().isEmpty()) throw std::invalid_argument("device without a key");
    novo.setTimeOut_KeepAlive_GPRS(FConfig.Time_Out_Keep_Alive_GPRS_Default());
    novo.setTimeOut_KeepAlive_Ethernet(FConfig.Time_Out_Keep_Alive_ETHE_Default());
    novo.setTimeOut_Desconectar(FConfig.Time_Out_Desconectar_Default());
    novo.setIntervaloKeepAliveGPRS(FConfig.IntervaloKeepAliveGPRS_Default());
    novo.setIntervaloKeepAliveEth(FConfig.IntervaloKeepAliveEth_Default());
    novo.setHabilita_Keep_Alive_Automatico(FConfig.Habilita_Keep_Alive_Automatico_Default());
    TDispositivoLocalizado achado = TDispositivoAction::getInstance()->LocalizaOuCria(chave, novo);
    LembraUltimoEvento(achado.dispositivo.ID_Produto(), achado.dispositivo.UltimoEvento());
    auto d = std::make_shared<TDispositivo>(std::move(achado.dispositivo));
    if (achado.criado && !FConfig.LiberarAutomaticamente()) {
        GerarEventoInterno(TDescricaoEventosInternos::intIMEI_Pendente);
        d->setStatus(TDispositivo::OFF_LINE);
    }
    return d;
}

// The device has been heard from: the supervision counts from now, and it is
// no longer waiting to be disconnected.
void TControle::MarcaContato(TDispositivo& d) {
    d.setObservador(FObserverDispositivo);
    d.setRelogio(m_dm.relogioDispositivos());
    d.setHoraUltimoEventoRecebido(d.Relogio().elapsedMs());
    m_dm.ApagaLista(d);
    d.setRecebeuEventoDesconexao(false);
}

// A released device with a keep-alive restoration due stores it now.
void TControle::GeraRestauracaoDevida(const std::shared_ptr<TDispositivo>& d) {
    if (!d->HasEventoRestauracao() || !d->IsLiberated()) return;
    d->setEventoRestauracao(false);
    m_dm.AoDesfazer([d] { d->setEventoRestauracao(true); });
    GerarEventoInterno(TDescricaoEventosInternos::intRestauracao_Keep_Alive, d->IMEI(), d->MacAddress(),
                       d->NomeCliente(), d->Conta());
}

// A blocked device's row is the operator's: the receiver leaves it alone.
void TControle::SalvaSeNaoBloqueado(const TDispositivo& d) {
    if (d.IsBlocked()) return;
    if (TDispositivoAction::getInstance()->AtualizarEstado(d) == 0)
        registraErro(QString("Dispositivo %1 sem linha em CLIENTE; não foi gravado.").arg(d.ID_Produto()));
}

void TControle::LimpaParticoesExtras(TDispositivo& d) {
    for (int p = 5; p <= TDispositivo::NumeroDeParticoes; ++p) {
        d.setContaParticao(p, TextoDesconhecido);
        d.setPart(p, TextoDesconhecido);
        d.setSirene(p, TextoDesconhecido);
    }
    if (!d.IsT520Kesli()) d.setNumeroDeSerie(TextoDesconhecido);
}

// "+" released, "-" blocked, nothing for a pending device.
QByteArray TControle::RespostaLiberacao(const TDispositivo& d) {
    if (d.IsLiberated()) return "+";
    if (d.IsBlocked()) return "-";
    return {};
}

// A new-protocol identification frame.
QByteArray TControle::CreateNewDeviceProtocoloNovo(std::shared_ptr<TDispositivo>& slot, const QByteArray& quadro) {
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
        MarcaContato(*d);
        if (d->IsLiberated()) {
            AplicaIdentificacaoNova(*d, id);
            d->setIPOrigem(FIPOrigem);
        }
        GeraRestauracaoDevida(d);
        SalvaSeNaoBloqueado(*d);
        slot = d;
        return RespostaKeepAliveNovoProtocolo(*d, quadro);
    } catch (const std::exception& e) {
        repassaDeadlock();
        registraErro(QString("Identificação não aceita (%1): %2")
                         .arg(QString::fromLocal8Bit(e.what()),
                              QString::fromLatin1(platform::TPersistencia::linhaHex(quadro))));
        slot = anterior;
        return {};
    }
}

void TControle::AplicaIdentificacaoNova(TDispositivo& d, const TIdentificacaoNova& id) {
    d.setIp(id.ip);
    d.setSimCard(id.simCard);
    d.setVia(id.via);
    d.setOperadora(id.operadora);
    d.setStatus(TDispositivo::ON_LINE);
    if (id.painel)
        IdentificaPainelNovoProtocolo(d, id.bloco);
    else
        IdentificaModuloNovoProtocolo(d, id.bloco);
}

void TControle::IdentificaPainelNovoProtocolo(TDispositivo& d, const QByteArray& bloco) {
    d.setPgm1(TextoDesconhecido);
    d.setPgm2(TextoDesconhecido);
    d.setEnt1(TextoDesconhecido);
    d.setEnt2(TextoDesconhecido);
    d.setDownload(TextoDesconhecido);
    d.setFrequencia(TextoDesconhecido);
    AtualizarStatusParticoes(d, bloco);
}

void TControle::IdentificaModuloNovoProtocolo(TDispositivo& d, const QByteArray& bloco) {
    for (int p = 2; p <= 4; ++p) d.setContaParticao(p, TextoDesconhecido);
    for (int p = 1; p <= 4; ++p) {
        d.setPart(p, TextoDesconhecido);
        d.setSirene(p, TextoDesconhecido);
    }
    d.setParticionado(TextoDesconhecido);
    d.setProblema(TextoDesconhecido);
    d.setFrequencia(TextoDesconhecido);
    LimpaParticoesExtras(d);
    AtualizarStatusModulo(d, bloco);
}

QByteArray TControle::RespostaKeepAliveNovoProtocolo(const TDispositivo& d, const QByteArray& quadro) {
    if (d.IsPendant()) return {};
    return TComando::montarComandoKeepAlive(quadro, d.IsLiberated(), d);
}
