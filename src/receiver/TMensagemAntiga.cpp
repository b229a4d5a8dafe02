#include "receiver/TMensagemAntiga.h"

#include <algorithm>
#include <span>
#include <stdexcept>

#include "data/KRVUtils.h"
#include "receiver/TBufferRecepcao.h"
#include "receiver/TEfeitosIdentificacao.h"
#include "receiver/TRespostasDispositivo.h"
#include "receiver/TextosReceptor.h"

namespace rx {

using namespace dados;

namespace {

const QString& Desconhecido = TextoDesconhecido;
const QString Sim = QStringLiteral("SIM");
const QString Nao = QString::fromUtf8("NÃO");
const QString Armada = QStringLiteral("ARMADA");
const QString Desarmada = QStringLiteral("DESARMADA");
const QString Acionada = QStringLiteral("ACIONADA");
const QString Desacionada = QStringLiteral("DESACIONADA");

// Of a block's text (its bytes 2 to 16): the account, code, partition and
// user or zone come first; then the repeat marker and the state flags.
constexpr int DigitosDoBloco = 13;
constexpr int TamanhoUltimoEvento = 14;
constexpr int TamanhoConfirmacoes = 16;  // replication confirmations are shorter than this

// Byte `posicao` (from 1) of a message; a message too short for the field its
// kind reads is a failure of that message.
quint8 Byte(const QByteArray& m, int posicao) {
    if (posicao > m.size()) throw std::length_error("message shorter than its fields");
    return static_cast<quint8>(m[posicao - 1]);
}

QByteArray Bytes(const QByteArray& m, int primeiro, int quantos) {
    if (primeiro - 1 + quantos > m.size()) throw std::length_error("message shorter than its fields");
    return m.mid(primeiro - 1, quantos);
}

QString Texto(const QByteArray& m, int primeiro, int quantos) {
    return QString::fromLatin1(Bytes(m, primeiro, quantos));
}

// Devices send the hexadecimal digit values 10 to 15 as ':' to '?'.
QByteArray CorrigirDigitosHex(QByteArray texto) {
    for (char& c : texto)
        if (c >= ':' && c <= '?') c = char(c + 7);
    return texto;
}

bool Entre(quint8 b, quint8 de, quint8 ate) { return b >= de && b <= ate; }

// Module messages passed on unchanged to the software clients.
bool RelatoDoModulo(quint8 b) {
    return b == 0x43 || b == 0x44 || b == 0x48 || b == 0x4B || b == 0x4F || Entre(b, 0x50, 0x5B) ||
           Entre(b, 0x60, 0x6A) || b == 0x83 || b == 0x8F;
}

// Panel messages passed on to the software clients with the panel's key.
bool RelatoDoPainel(quint8 b) {
    static constexpr quint8 avulsos[] = {'(',  'U',  'V',  'v',  0x90, 0x91, 0x92, 0x94, 0x95, 0x96, 0x99,
                                         0xA4, 0xA5, 0xAA, 0xC4, 0xCA, 0xD5, 0xE2, 0xE3, 0xF1};
    return Entre(b, 0x80, 0x89) || Entre(b, 0xA0, 0xA3) || std::ranges::find(avulsos, b) != std::end(avulsos);
}

quint8 Bcd(int valor) { return quint8((valor / 10) << 4 | valor % 10); }

// ---- State texts set by one bit each -------------------------------------------

using Aplica = void (*)(TDispositivo&, bool);

template <int P>
void Particao(TDispositivo& d, bool ligado) {
    d.setPart(P, ligado ? Armada : Desarmada);
}
template <int P>
void Sirene(TDispositivo& d, bool ligado) {
    d.setSirene(P, ligado ? Acionada : Desacionada);
}
void Problema(TDispositivo& d, bool ligado) { d.setProblema(ligado ? Sim : Nao); }
void Particionado(TDispositivo& d, bool ligado) { d.setParticionado(ligado ? Sim : Nao); }
void Servidor2(TDispositivo& d, bool ligado) { d.setIp(ligado ? "2" : "1"); }
void SimCard2(TDispositivo& d, bool ligado) { d.setSimCard(ligado ? "2" : "1"); }
void ViaGprs(TDispositivo& d, bool ligado) { d.setVia(ligado ? TDispositivo::GPRS : TDispositivo::ETHERNET); }
void Pgm1(TDispositivo& d, bool ligado) { d.setPgm1(ligado ? Acionada : Desacionada); }
void SemDownload(TDispositivo& d, bool ligado) { d.setDownload(ligado ? Nao : Sim); }

struct Bit {
    int bit;
    Aplica aplica;
};

void AplicaBits(TDispositivo& d, std::span<const Bit> bits, quint8 byte) {
    for (const Bit& b : bits) b.aplica(d, (byte >> b.bit) & 1);
}

// The state flags of an event block, by the panel's layout.
const Bit FlagsZentra32[] = {{0, Particao<1>}, {1, Particao<2>}, {2, Particao<3>},
                             {3, Particao<4>}, {4, Problema},    {5, Sirene<1>}};
const Bit FlagsZentrasV3[] = {{0, Particao<1>}, {1, Particao<2>}, {4, Problema}, {5, Sirene<1>}};
const Bit FlagsVorsano[] = {{0, Particao<1>}, {4, Problema}, {5, Sirene<1>}};
const Bit FlagsPainel[] = {{0, Particao<1>}, {1, Particao<2>}, {2, Problema},
                           {3, Sirene<1>},   {4, Sirene<2>},   {5, Particionado}};

// State report 0x93 of the panels that report partitions: bytes 2 and 5.
const Bit Estado93SirenesVorsano[] = {{0, Sirene<1>}, {4, Servidor2}, {5, SimCard2}, {6, ViaGprs}};
const Bit Estado93Sirenes[] = {{0, Sirene<1>}, {1, Sirene<2>}, {2, Sirene<3>}, {3, Sirene<4>},
                               {4, Servidor2}, {5, SimCard2},  {6, ViaGprs}};
const Bit Estado93ParticoesVorsano[] = {{0, Particao<1>}, {4, Problema}};
const Bit Estado93Particoes[] = {{0, Particao<1>}, {1, Particao<2>}, {2, Particao<3>}, {3, Particao<4>}, {4, Problema}};
// State report 0x93 of every other device: byte 5.
const Bit Estado93Modulo[] = {{0, ViaGprs}, {1, Servidor2}, {2, SimCard2}};
const Bit Estado93Saidas[] = {{4, Pgm1}, {5, SemDownload}};

// What each state layout of the catalogue sets: from the flags byte of an
// event block; from a 0x93 report with partitions (bytes 2 and 5, and
// whether it carries the accounts of partitions C and D); from the extra
// bits of a report without them (byte 5).
struct TLeiaute {
    protocolo::TEstadoAntigo estado;
    std::span<const Bit> flagsDoBloco;
    std::span<const Bit> sirenes93;
    std::span<const Bit> particoes93;
    bool contasCD93;
    std::span<const Bit> saidas93;
};
using enum protocolo::TEstadoAntigo;
const TLeiaute Leiautes[] = {
    {Simples, FlagsPainel, {}, {}, false, {}},
    {SimplesComSaidas, FlagsPainel, {}, {}, false, Estado93Saidas},
    {UmaParticao, FlagsVorsano, Estado93SirenesVorsano, Estado93ParticoesVorsano, false, {}},
    {DuasParticoes, FlagsZentrasV3, Estado93Sirenes, Estado93Particoes, true, {}},
    {QuatroParticoes, FlagsZentra32, Estado93Sirenes, Estado93Particoes, true, {}},
};

const TLeiaute& LeiauteDe(const TDispositivo& d) {
    return *std::ranges::find(Leiautes, d.Modelo().EstadoAntigo(d.Versao()), &TLeiaute::estado);
}

// The panels whose state report carries partitions, sirens and accounts.
bool ReportaParticoes(const TDispositivo& d) { return !LeiauteDe(d).particoes93.empty(); }

void AplicaEstado93Painel(TDispositivo& d, const QByteArray& m) {
    const TLeiaute& leiaute = LeiauteDe(d);
    AplicaBits(d, leiaute.sirenes93, Byte(m, 2));
    d.setNivelSinal(QString::number(Byte(m, 3)));
    d.setParticionado(Byte(m, 4) == 0 ? Nao : QString::number(Byte(m, 4)));
    AplicaBits(d, leiaute.particoes93, Byte(m, 5));
    d.setConta(BytesParaHex(Bytes(m, 6, 2)));
    if (!leiaute.contasCD93) return;
    d.setContaParticao(3, BytesParaHex(Bytes(m, 10, 2)));
    d.setContaParticao(4, BytesParaHex(Bytes(m, 12, 2)));
}

QString Banda(bool ligado) { return ligado ? QStringLiteral("850/1900") : QStringLiteral("900/1800"); }

void AplicaEstado93Modulo(TDispositivo& d, const QByteArray& m) {
    const quint8 flags = Byte(m, 5);
    d.setNivelSinal(QString::number(Byte(m, 3)));
    AplicaBits(d, Estado93Modulo, flags);
    AplicaBits(d, LeiauteDe(d).saidas93, flags);
    d.setOperadora(Operadora(Byte(m, 4)));
    d.setFrequencia(Banda(flags & (d.SimCard() == "1" ? 0x10 : 0x20)));
}

// Short state report "6" of the devices that do not report partitions.
void AplicaEstadoCurto(TDispositivo& d, const QByteArray& m) {
    ViaGprs(d, Byte(m, 10) & 0x04);
    switch (Byte(m, 8)) {
        case 1: d.setDownload(Sim); break;
        case 2: d.setDownload(Nao); break;
        case 3: d.setPgm1(Acionada); break;
        case 4: d.setPgm1(Desacionada); break;
        default: break;
    }
}

bool DigitoDeEstado(quint8 c) { return Entre(c, '0', '?') || Entre(c, 'A', 'F'); }

// Module state report "A"; false, changing nothing, when a character byte is
// outside the digits the module sends.
bool AplicaEstadoModulo(TDispositivo& d, const QByteArray& m) {
    for (int posicao : {2, 3, 4, 5, 6, 8})
        if (!DigitoDeEstado(Byte(m, posicao))) return false;
    // The whole report is read before anything is set: one cut short changes nothing.
    const quint8 sinal = Byte(m, 9);
    const auto um = [&](int posicao) { return Byte(m, posicao) == '1'; };
    d.setEnt1(um(2) ? "FECHADA" : "ABERTA");
    d.setEnt2(um(3) ? "FECHADA" : "ABERTA");
    d.setPgm1(um(4) ? Acionada : Desacionada);
    d.setPgm2(um(5) ? Acionada : Desacionada);
    const quint8 sim = Byte(m, 6);
    d.setSimCard(Entre(sim, '0', '8') ? QString::number(sim - '0' + 1) : Desconhecido);
    const QString versao = BytesParaHex(Byte(m, 7));
    d.setVersao(versao.left(1) + "." + versao.mid(1));
    d.setDownload(um(8) ? Sim : Nao);
    d.setNivelSinal(BytesParaHex(sinal));
    return true;
}

// The state texts a report can change, to tell whether it changed any.
QStringList Estado(const TDispositivo& d) {
    QStringList e{d.Problema(), d.Particionado(), d.NivelSinal(), d.Ip(),   d.SimCard(),
                  d.Via(),      d.Operadora(),    d.Frequencia(), d.Pgm1(), d.Download()};
    for (int p = 1; p <= 4; ++p) e << d.ContaParticao(p) << d.Part(p) << d.Sirene(p);
    return e;
}

// Applies a report to a copy of the device and takes it only when it changed
// one of the state texts.
template <class F>
bool AplicaSeMudou(TDispositivo& d, F aplica) {
    TDispositivo novo = d;
    aplica(novo);
    if (Estado(novo) == Estado(d)) return false;
    d = std::move(novo);
    return true;
}

// A module notice that sets one state text.
struct Aviso {
    quint8 tipo;
    void (TDispositivo::*define)(const QString&);
    const QString* valor;
};
const Aviso Avisos[] = {
    {'C', &TDispositivo::setPgm1, &Acionada},  {'O', &TDispositivo::setPgm1, &Desacionada},
    {0x83, &TDispositivo::setPgm2, &Acionada}, {0x8F, &TDispositivo::setPgm2, &Desacionada},
    {'D', &TDispositivo::setDownload, &Sim},   {'H', &TDispositivo::setDownload, &Nao},
};

// A repeated panel identification ("!") forgets the states the panel reported.
void EsqueceEstados(TDispositivo& d) {
    for (auto define : {&TDispositivo::setPgm1, &TDispositivo::setPgm2, &TDispositivo::setEnt1, &TDispositivo::setEnt2,
                        &TDispositivo::setDownload, &TDispositivo::setProblema, &TDispositivo::setParticionado})
        (d.*define)(Desconhecido);
    for (int p = 1; p <= 4; ++p) {
        d.setPart(p, Desconhecido);
        d.setSirene(p, Desconhecido);
    }
}

// A panel's block also gives the account of the partition of the message's
// first block, when that account passes the account check: the first block
// may be one that could not be stored for its characters.
void AplicaContaDaParticao(TDispositivo& d, const QByteArray& m) {
    if (!d.IsZentraOrVorsanoFamily() || d.IsReceptora()) return;
    const int particao = QStringList{"01", "02", "03", "04"}.indexOf(Texto(m, 10, 2)) + 1;
    if (particao == 0) return;
    QString conta = Texto(m, 2, 4);
    krv::ValidaCharConta(conta);
    if (krv::hasOnlyHexadecimals(conta)) d.setContaParticao(particao, conta);
}

TMensagemAntiga::TBloco LeBloco(const QByteArray& bloco) {
    TMensagemAntiga::TBloco b;
    b.bruto = bloco;
    // Only the digits are corrected: the repeat marker and the flags are bytes.
    b.texto = CorrigirDigitosHex(bloco.mid(1, DigitosDoBloco)) + bloco.mid(1 + DigitosDoBloco);
    b.valido = bloco[0] != '$' || TBufferRecepcao::isValidEventBlock(bloco.constData());
    return b;
}

}  // namespace

bool TMensagemAntiga::DeEventos(const QByteArray& m) {
    if (m.isEmpty()) return false;
    const quint8 tipo = static_cast<quint8>(m[0]);
    return tipo == '$' || tipo == '%' || tipo == 0xAC;
}

QByteArray TMensagemAntiga::StatusParaSoftware(const TDispositivo& d, const QByteArray& m) {
    if (m.isEmpty()) return {};
    const quint8 tipo = static_cast<quint8>(m[0]);
    const QByteArray comChave = "KRV" + d.ID_Produto().toLatin1() + m;
    if (d.IsT520Family() && RelatoDoModulo(tipo)) return m;
    if (d.IsZentraOrVorsanoFamily() && RelatoDoPainel(tipo)) return comChave;
    if (tipo == '6' || tipo == 0x93) return comChave;
    if (tipo == 'A') return m;
    return {};
}

QByteArray TMensagemAntiga::RespostaHora(const QDateTime& agora) {
    QByteArray r = QByteArray::fromHex("B3CADB");
    const QTime t = agora.time();
    const QDate d = agora.date();
    for (int v : {t.second(), t.minute(), t.hour(), d.day(), d.month(), d.year() % 100}) r += char(Bcd(v));
    r.append(18, '\0');
    return r + char(krv::CheckSum(r));
}

TMensagemAntiga::TEfeito TMensagemAntiga::Aplica(TDispositivo& d, const QByteArray& m) {
    TEfeito efeito;
    if (m.isEmpty()) return efeito;
    const quint8 tipo = static_cast<quint8>(m[0]);
    for (const Aviso& aviso : Avisos)
        if (aviso.tipo == tipo) {
            (d.*aviso.define)(*aviso.valor);
            efeito.salvar = true;
            return efeito;
        }
    // A module announcing its type.
    if (const protocolo::TTipoProduto anunciado = protocolo::TipoDoAnuncio(tipo);
        anunciado != protocolo::TTipoProduto::Desconhecido) {
        const QString palavra = protocolo::Palavra(anunciado);
        if (d.TipoProduto() != palavra) {
            d.setTipoProduto(palavra);
            efeito.salvar = true;
        }
        efeito.resposta = d.IMEIHas6Digits() ? "B" : "A";
        return efeito;
    }

    switch (tipo) {
        case '!':
        case '*':
        case '+':
            if (tipo == '!') {
                EsqueceEstados(d);
                TEfeitosIdentificacao::LimpaParticoesExtras(d);
            }
            efeito.salvar = true;
            efeito.resposta = TRespostasDispositivo::RespostaLiberacao(d);
            break;
        case '#': {
            QString conta = Texto(m, 2, 4);
            krv::ValidaCharConta(conta);
            if (!krv::hasOnlyHexadecimals(conta)) break;
            d.setConta(conta);
            d.setStatus(TDispositivo::ON_LINE);
            efeito.salvar = true;
            efeito.resposta = TRespostasDispositivo::RespostaKeepAlive(d);
            break;
        }
        case '6':
            if (!ReportaParticoes(d)) AplicaEstadoCurto(d, m);
            efeito.salvarEstado = true;
            break;
        case '@':
            if (!d.IsOnline()) {
                d.setStatus(TDispositivo::ON_LINE);
                efeito.salvar = true;
            }
            efeito.resposta = TRespostasDispositivo::RespostaKeepAlive(d);
            break;
        case 'A':
            if (AplicaEstadoModulo(d, m)) efeito.origem = efeito.salvar = efeito.salvarEstado = true;
            break;
        case 'B':
            d.setIMEI(Texto(m, 2, 15));
            efeito.salvar = true;
            efeito.resposta = "A";
            break;
        case 'K': efeito.salvar = true; break;  // the data module then closes the connection
        case 'I': efeito.respostaHora = true; break;
        case 0x93:
            if (AplicaSeMudou(d, [&](TDispositivo& novo) {
                    if (ReportaParticoes(novo)) {
                        AplicaEstado93Painel(novo, m);
                        novo.setFrequencia(Desconhecido);
                    } else {
                        AplicaEstado93Modulo(novo, m);
                    }
                }))
                efeito.origem = efeito.salvarEstado = true;
            break;
        case 0xB0:
            if (m.size() < TamanhoConfirmacoes && d.IsVeltracomNesko())
                for (const QByteArray& id : m.split(char(0xB0)))
                    if (!id.isEmpty()) efeito.confirmacoes << QString::fromLatin1(id);
            break;
        default: break;
    }
    return efeito;
}

// ---- Event blocks ------------------------------------------------------------------

QList<TMensagemAntiga::TBloco> TMensagemAntiga::Blocos(const QByteArray& m) {
    QList<TBloco> blocos;
    for (qsizetype inicio = 0; inicio + TamanhoBloco <= m.size(); inicio += TamanhoBloco)
        blocos << LeBloco(m.mid(inicio, TamanhoBloco));
    return blocos;
}

QString TMensagemAntiga::TBloco::Codigo(const TDispositivo& d) const { return Texto().mid(d.IsSelvura() ? 6 : 4, 4); }

QString TMensagemAntiga::TBloco::UltimoEvento() const {
    return QString::fromLatin1(Flags() != 0 ? texto.left(TamanhoUltimoEvento)
                                            : texto.left(TamanhoUltimoEvento - 1) + "U");
}

// The stored text of a resent block, unless it ends in "0", 0x01 or 0x00.
bool TMensagemAntiga::TBloco::Repete(const QString& ultimo) const {
    return !ultimo.isEmpty() && ultimo == Texto().left(TamanhoUltimoEvento) &&
           !QStringLiteral("0\x01").contains(ultimo.back()) && ultimo.back() != QChar(0);
}

TEvento TMensagemAntiga::TBloco::Evento(const TDispositivo& d, const QString& descricao) const {
    TEvento evento = TEvento::DoDispositivo(Texto(), descricao, d.IMEI(), d.MacAddress(), d.Conta(), d.NomeCliente(),
                                            d.Via(), d.TipoProduto(), d.ID_Produto());
    evento.setHab_Enviar(true);
    return evento;
}

QByteArray TMensagemAntiga::TBloco::Resposta(const TDispositivo& d) const {
    return d.IsSelvura() ? texto.mid(1, 1) : TRespostasDispositivo::RespostaKeepAlive(d);
}

bool TMensagemAntiga::AtualizaContaSelvura(TDispositivo& d, const QByteArray& m) {
    QString conta = Texto(m, 4, 4);
    krv::ValidaCharConta(conta);
    if (!krv::hasOnlyHexadecimals(conta) || (d.IsOnline() && conta == d.Conta())) return false;
    d.setConta(conta);
    d.setStatus(TDispositivo::ON_LINE);
    return true;
}

bool TMensagemAntiga::AplicaBloco(TDispositivo& d, const QByteArray& m, const TBloco& bloco) {
    AplicaContaDaParticao(d, m);
    return d.IsZentraOrVorsanoFamily() &&
           AplicaSeMudou(d, [&](TDispositivo& novo) { AplicaBits(novo, LeiauteDe(novo).flagsDoBloco, bloco.Flags()); });
}

bool TMensagemAntiga::AtualizaEntradasT520(TDispositivo& d, const TEvento& evento) {
    if (!d.IsT520()) return false;
    const int entrada = evento.Usuario() == "098" ? 1 : evento.Usuario() == "099" ? 2 : 0;
    if (entrada == 0) return false;
    const QString valor = evento.CodEvento().startsWith('3') ? "FECHADA" : "ABERTA";
    if ((entrada == 1 ? d.Ent1() : d.Ent2()) == valor) return false;
    entrada == 1 ? d.setEnt1(valor) : d.setEnt2(valor);
    return true;
}

}  // namespace rx
