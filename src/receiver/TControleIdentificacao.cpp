// Identification of connections: the first message of a connection (old
// protocol) or an identification frame (new protocol) makes the connection a
// known panel or module, found or created in CLIENTE, or a software client.
#include "data/DispositivoDao.h"
#include "platform/TPersistencia.h"
#include "receiver/TComando.h"
#include "receiver/TControle.h"
#include "receiver/TdmLocal.h"
#include "receiver/TextosReceptor.h"

// What the old protocol's 30-byte panel identification reports.
struct TControle::TIdentificacaoAntiga {
    QString operadora, ip, simCard, via, versao, tipo, contaA, contaB;
};

namespace {

using T = TTipoProduto;

constexpr int TamanhoIdentificacaoModulo = 7;   // '!' and the six characters of a module
constexpr int TamanhoIdentificacaoPainel = 30;  // '!' of an old-protocol panel
constexpr int TamanhoMinimoReplica = 5;         // 'Y' up to its quota digit
constexpr int FimCamposIdentificacaoNova = 49;  // the new identification's fields before the status block

struct TModelo {
    const char* codigo;
    TTipoProduto tipo;
};

const TModelo ModelosAntigos[] = {
    {"A0", T::Zentra32Zolt}, {"23", T::Vorsano400},       {"2E", T::Vorsano200},       {"A1", T::Zentra20Orvel},
    {"05", T::Zentra20Orvel}, {"A3", T::Zentra20Ethernet}, {"06", T::Zentra20Ethernet}, {"A2", T::Zentra8Orvel},
    {"1E", T::Zentra8Orvel},  {"2B", T::Zentra8Orvel},     {"07", T::ZentraVorta},      {"08", T::T520Ethernet},
};
const TModelo ModelosPainelNovo[] = {
    {"A4", T::Zentra100Morv}, {"A5", T::Zentra20Morv},     {"A6", T::ZentraGrelm32}, {"A0", T::Zentra32Zolt},
    {"A1", T::Zentra20Orvel}, {"A3", T::Zentra20Ethernet}, {"A2", T::Zentra8Orvel},
};
const TModelo ModelosModuloNovo[] = {{"4B", T::T520Kesli}};

template <std::size_t N>
std::optional<QString> TipoDoModelo(const TModelo (&tabela)[N], const QString& codigo) {
    for (const TModelo& m : tabela)
        if (codigo == QLatin1String(m.codigo)) return TDispositivo::Palavra(m.tipo);
    return std::nullopt;
}

// A byte whose two hexadecimal digits are read as a decimal number (0x03 is
// 3, 0x12 is 12); -1 when they are no decimal number (0x0A).
int DecimalDoHex(quint8 byte) {
    const int alto = byte >> 4, baixo = byte & 0x0F;
    return alto > 9 || baixo > 9 ? -1 : alto * 10 + baixo;
}

QString Texto(const QByteArray& dados, int primeiro, int quantos) {
    return QString::fromLatin1(dados.mid(primeiro - 1, quantos));
}

// The version digit after the point: "A" to "F" stand for 10 to 15.
QString SegundoDigitoVersao(const QString& digito) {
    const char16_t c = digito.isEmpty() ? u'0' : digito.at(0).unicode();
    return c >= u'A' && c <= u'F' ? QString::number(10 + (c - u'A')) : digito;
}

// What the new protocol's identification frame reports (panel '!' or module '*').
struct TIdentificacaoNova {
    bool painel;
    QString numeroDeSerie, imei, mac, tipo, versao, ip, simCard, via, operadora;
    QByteArray bloco;  // the status block
};

QString SimCardNovo(quint8 byte) {
    switch (DecimalDoHex(byte)) {
        case 1: return "1";
        case 2: return "2";
        case 3: return "-";
        default: return TextoDesconhecido;
    }
}

// The fields of an identification frame; its length is checked before any is read.
TIdentificacaoNova LeIdentificacaoNova(const QByteArray& q) {
    if (q.size() < FimCamposIdentificacaoNova + 1) throw std::length_error("identification frame too short");
    TIdentificacaoNova id;
    id.painel = q[3] == '!';
    id.numeroDeSerie = Texto(q, 5, 10);
    id.imei = Texto(q, 15, 15);
    id.mac = id.painel ? Texto(q, 30, 12) : TextoDesconhecido;
    const QString codigo = BytesParaHex(ByteEm(q, 42));
    id.tipo = (id.painel ? TipoDoModelo(ModelosPainelNovo, codigo) : TipoDoModelo(ModelosModuloNovo, codigo))
                  .value_or(codigo);
    id.versao = Texto(q, 43, 1) + "." + Texto(q, 44, 1);
    if (q[44] != '0') id.versao += "b" + Texto(q, 45, 1);
    id.ip = QString::number(ByteEm(q, 46));
    id.simCard = SimCardNovo(ByteEm(q, 47));
    id.via = ByteEm(q, 48) == 0 ? TDispositivo::GPRS : TDispositivo::ETHERNET;
    id.operadora = Operadora(DecimalDoHex(ByteEm(q, 49)));
    id.bloco = q.mid(FimCamposIdentificacaoNova, q.size() - FimCamposIdentificacaoNova - 1);
    return id;
}

}  // namespace

// The first old-protocol message of a connection.
QByteArray TControle::CreateNewDevice(std::shared_ptr<TDispositivo>& slot, const QByteArray& mensagem,
                                      QByteArray& status) {
    slot.reset();
    status.clear();
    if (mensagem.isEmpty()) return {};
    try {
        switch (mensagem[0]) {
            case '!':
                if (mensagem.size() == TamanhoIdentificacaoModulo)
                    return RegistraDispositivoSimples(slot, mensagem, T::Dorvex);
                return RegistraDispositivoAntigo(slot, mensagem);
            case '*': return RegistraDispositivoSimples(slot, mensagem, T::Outro);
            case '+': return RegistraDispositivoSimples(slot, mensagem, T::Selvura);
            case '<':
                slot = std::make_shared<TDispositivo>(TDispositivo::Software(TDispositivo::Palavra(T::Veltracom20)));
                return {};
            case 'R':
            case 'P':
                if (!mensagem.contains("PROGRA") && !mensagem.contains("RAPIX")) return {};
                slot = std::make_shared<TDispositivo>(TDispositivo::Software(QString::fromLatin1(mensagem)));
                return QByteArray("KRV\xC7");
            case 'Y': return IdentificaReplica(slot, mensagem, status);
            default: return {};
        }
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

// A replica client: its quota is the digit of byte 5, or a new one for 0.
QByteArray TControle::IdentificaReplica(std::shared_ptr<TDispositivo>& slot, const QByteArray& mensagem,
                                        QByteArray& status) {
    if (mensagem.size() < TamanhoMinimoReplica || mensagem[4] < '0' || mensagem[4] > '9')
        throw std::invalid_argument("replica announcement without a quota digit");
    int cota = mensagem[4] - '0';
    if (cota == 0) cota = TDispositivoAction::getInstance()->GetNovaCota();
    auto d = std::make_shared<TDispositivo>(TDispositivo::Software(TDispositivo::Palavra(T::VeltracomNesko)));
    d->setCota(cota);
    slot = d;
    status = "Replicar";
    return '\x80' + QByteArray::number(cota) + '\x80';
}

// The 30-byte identification of an old-protocol panel, keyed by IMEI and MAC.
QByteArray TControle::RegistraDispositivoAntigo(std::shared_ptr<TDispositivo>& slot, const QByteArray& m) {
    if (m.size() < TamanhoIdentificacaoPainel) throw std::length_error("panel identification too short");
    TIdentificacaoAntiga id;
    const QString imei = Texto(m, 2, 15);
    const QString mac = BytesParaHex(m.mid(16, 6));
    const QString codigo = BytesParaHex(ByteEm(m, 28));
    id.contaA = BytesParaHex(m.mid(22, 2));
    id.contaB = codigo == "23" || codigo == "2E" ? TextoDesconhecido : BytesParaHex(m.mid(24, 2));
    const QString versao = BytesParaHex(ByteEm(m, 27));
    id.versao = versao.left(1) + "." + SegundoDigitoVersao(versao.mid(1));
    id.tipo = TipoDoModelo(ModelosAntigos, codigo).value_or(TDispositivo::Palavra(T::Zentra20));
    const quint8 flags = ByteEm(m, 30);
    if (flags == 0) {
        id.operadora = id.ip = id.simCard = id.via = TextoDesconhecido;
    } else {
        id.operadora = Operadora(ByteEm(m, 29));
        id.ip = flags & 0x01 ? "2" : "1";
        id.simCard = flags & 0x02 ? "2" : "1";
        id.via = flags & 0x04 ? TDispositivo::GPRS : TDispositivo::ETHERNET;
    }
    const TDispositivo novo = TDispositivo::ProtocoloAntigo(imei, mac, id.versao, id.contaA, id.contaB, id.tipo,
                                                            FConfig.LiberarAutomaticamente());
    slot = RegistraDispositivo(imei + mac, novo, &id);
    return RespostaLiberacao(*slot);
}

// A module known by the six characters after its first byte.
QByteArray TControle::RegistraDispositivoSimples(std::shared_ptr<TDispositivo>& slot, const QByteArray& m,
                                                 TTipoProduto tipo) {
    if (m.size() < TamanhoIdentificacaoModulo) throw std::length_error("module identification too short");
    const QString identificador = Texto(m, 2, 6);
    const QString palavra = TDispositivo::Palavra(tipo);
    auto d = RegistraDispositivo(
        identificador, TDispositivo::Modulo(identificador, FConfig.LiberarAutomaticamente(), palavra), nullptr);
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
    if (id && !d->IsT520Family() && d->IsLiberated()) {
        d->setStatus(TDispositivo::ON_LINE);
        d->setOperadora(id->operadora);
        d->setIp(id->ip);
        d->setSimCard(id->simCard);
        d->setVia(id->via);
        d->setVersao(id->versao);
        d->setTipoProduto(id->tipo);
        d->setConta(id->contaA);
        d->setContaParticao(2, id->contaB);
        for (int p = 3; p <= 4; ++p) d->setContaParticao(p, TextoDesconhecido);
        for (int p = 1; p <= 4; ++p) {
            d->setPart(p, TextoDesconhecido);
            d->setSirene(p, TextoDesconhecido);
        }
        d->setPgm1(TextoDesconhecido);
        d->setPgm2(TextoDesconhecido);
        d->setEnt1(TextoDesconhecido);
        d->setEnt2(TextoDesconhecido);
        d->setDownload(TextoDesconhecido);
        d->setProblema(TextoDesconhecido);
        d->setParticionado(TextoDesconhecido);
        LimpaParticoesExtras(*d);
    }
    GeraRestauracaoDevida(d);
    SalvaSeNaoBloqueado(*d);
    return d;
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
    m_ultimoEvento.remove(achado.dispositivo.ID_Produto());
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
    if (TDispositivoAction::getInstance()->Atualizar(d) == 0)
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
        const TIdentificacaoNova id = LeIdentificacaoNova(quadro);
        // The block is read by the type the device will have: its own when the
        // connection has one, else the frame's.
        TDispositivo tipo;
        tipo.setTipoProduto(slot ? slot->TipoProduto() : id.tipo);
        if (id.bloco.size() < TamanhoBlocoStatus(tipo, !id.painel))
            throw std::length_error("status block too short for the device's type");

        std::shared_ptr<TDispositivo> d = slot;
        if (!d) {
            TDispositivo novo = TDispositivo::ProtocoloNovo(id.numeroDeSerie, id.imei, id.mac, id.versao, id.tipo,
                                                            FConfig.LiberarAutomaticamente());
            d = LocalizaOuCria(id.numeroDeSerie, std::move(novo));
            d->setNumeroDeSerie(id.numeroDeSerie);
            d->setIMEI(id.imei);
            d->setMacAddress(id.mac);
            d->setVersao(id.versao);
            d->setTipoProduto(id.tipo);
        }
        MarcaContato(*d);
        if (d->IsLiberated()) {
            d->setIp(id.ip);
            d->setSimCard(id.simCard);
            d->setVia(id.via);
            d->setOperadora(id.operadora);
            d->setStatus(TDispositivo::ON_LINE);
            d->setIPOrigem(FIPOrigem);
            if (id.painel)
                IdentificaPainelNovoProtocolo(*d, id.bloco);
            else
                IdentificaModuloNovoProtocolo(*d, id.bloco);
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
