// The old protocol's messages once a connection is identified: event blocks,
// keep-alives, time requests, state reports and module notices. Each message
// is an unframed 8-bit text whose first byte names its kind.
#include <QDateTime>
#include <algorithm>
#include <span>

#include "data/DispositivoDao.h"
#include "data/KRVUtils.h"
#include "data/mtCheck.h"
#include "platform/TPersistencia.h"
#include "receiver/TBufferRecepcao.h"
#include "receiver/TControle.h"
#include "receiver/TdmLocal.h"
#include "receiver/TextosReceptor.h"

namespace {

const QString& Desconhecido = TextoDesconhecido;
const QString Sim = QStringLiteral("SIM");
const QString Nao = QString::fromUtf8("NÃO");
const QString Armada = QStringLiteral("ARMADA");
const QString Desarmada = QStringLiteral("DESARMADA");
const QString Acionada = QStringLiteral("ACIONADA");
const QString Desacionada = QStringLiteral("DESACIONADA");

constexpr int TamanhoBloco = 16;
// Of a block's text (its bytes 2 to 16): the account, code, partition and
// user or zone come first; then the repeat marker and the state flags.
constexpr int DigitosDoBloco = 13;
constexpr int TamanhoUltimoEvento = 14;
constexpr int TamanhoConfirmacoes = 16;  // replication confirmations are shorter than this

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
    static constexpr quint8 avulsos[] = {'(', 'U', 'V', 'v', 0x90, 0x91, 0x92, 0x94, 0x96, 0xA5,
                                         0xAA, 0xC4, 0xCA, 0xD5, 0xE2, 0xE3, 0xF1};
    return Entre(b, 0x80, 0x89) || Entre(b, 0xA0, 0xA3) || std::ranges::find(avulsos, b) != std::end(avulsos);
}

// The text the software clients get for a device's message; empty: none.
QByteArray StatusParaSoftware(const TDispositivo& d, const QByteArray& m) {
    const quint8 tipo = static_cast<quint8>(m[0]);
    const QByteArray comChave = "KRV" + d.ID_Produto().toLatin1() + m;
    if (d.IsT520Family() && RelatoDoModulo(tipo)) return m;
    if (d.IsZentraOrVorsanoFamily() && RelatoDoPainel(tipo)) return comChave;
    if (tipo == '6' || tipo == 0x93) return comChave;
    if (tipo == 'A') return m;
    return {};
}

quint8 Bcd(int valor) { return quint8((valor / 10) << 4 | valor % 10); }

// The answer to a time request: the local date and time in BCD, padding and
// the XOR of everything before it.
QByteArray RespostaHora(const QDateTime& agora) {
    QByteArray r = QByteArray::fromHex("B3CADB");
    const QTime t = agora.time();
    const QDate d = agora.date();
    for (int v : {t.second(), t.minute(), t.hour(), d.day(), d.month(), d.year() % 100}) r += char(Bcd(v));
    r.append(18, '\0');
    return r + char(krv::CheckSum(r));
}

// ---- State texts set by one bit each -------------------------------------------

using Aplica = void (*)(TDispositivo&, bool);

template <int P>
void Particao(TDispositivo& d, bool ligado) { d.setPart(P, ligado ? Armada : Desarmada); }
template <int P>
void Sirene(TDispositivo& d, bool ligado) { d.setSirene(P, ligado ? Acionada : Desacionada); }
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

// The state flags of an event block, by the panel's type.
const Bit FlagsZentra32[] = {{0, Particao<1>}, {1, Particao<2>}, {2, Particao<3>},
                             {3, Particao<4>}, {4, Problema},    {5, Sirene<1>}};
const Bit FlagsZentrasV3[] = {{0, Particao<1>}, {1, Particao<2>}, {4, Problema}, {5, Sirene<1>}};
const Bit FlagsVorsano[] = {{0, Particao<1>}, {4, Problema}, {5, Sirene<1>}};
const Bit FlagsPainel[] = {{0, Particao<1>}, {1, Particao<2>}, {2, Problema},
                           {3, Sirene<1>},   {4, Sirene<2>},   {5, Particionado}};

bool Vorsano(const TDispositivo& d) { return d.IsVorsano400() || d.IsVorsano200(); }
// The panels whose state report carries partitions, sirens and accounts.
bool ReportaParticoes(const TDispositivo& d) { return d.IsZentra32() || d.IsZentrasV3() || Vorsano(d); }

std::span<const Bit> FlagsDoBloco(const TDispositivo& d) {
    if (d.IsZentra32()) return FlagsZentra32;
    if (d.IsZentrasV3()) return FlagsZentrasV3;
    if (Vorsano(d)) return FlagsVorsano;
    return FlagsPainel;
}

// State report 0x93 of the panels that report partitions: bytes 2 and 5.
const Bit Estado93SirenesVorsano[] = {{0, Sirene<1>}, {4, Servidor2}, {5, SimCard2}, {6, ViaGprs}};
const Bit Estado93Sirenes[] = {{0, Sirene<1>}, {1, Sirene<2>}, {2, Sirene<3>}, {3, Sirene<4>},
                               {4, Servidor2}, {5, SimCard2},  {6, ViaGprs}};
const Bit Estado93ParticoesVorsano[] = {{0, Particao<1>}, {4, Problema}};
const Bit Estado93Particoes[] = {{0, Particao<1>}, {1, Particao<2>}, {2, Particao<3>}, {3, Particao<4>}, {4, Problema}};
// State report 0x93 of every other device: byte 5.
const Bit Estado93Modulo[] = {{0, ViaGprs}, {1, Servidor2}, {2, SimCard2}};
const Bit Estado93T520Ethernet[] = {{4, Pgm1}, {5, SemDownload}};

void AplicaEstado93Painel(TDispositivo& d, const QByteArray& m) {
    const bool vorsano = Vorsano(d);
    AplicaBits(d, vorsano ? std::span<const Bit>(Estado93SirenesVorsano) : Estado93Sirenes, Byte(m, 2));
    d.setNivelSinal(QString::number(Byte(m, 3)));
    d.setParticionado(Byte(m, 4) == 0 ? Nao : QString::number(Byte(m, 4)));
    AplicaBits(d, vorsano ? std::span<const Bit>(Estado93ParticoesVorsano) : Estado93Particoes, Byte(m, 5));
    d.setConta(BytesParaHex(Bytes(m, 6, 2)));
    if (vorsano) return;
    d.setContaParticao(3, BytesParaHex(Bytes(m, 10, 2)));
    d.setContaParticao(4, BytesParaHex(Bytes(m, 12, 2)));
}

QString Banda(bool ligado) { return ligado ? QStringLiteral("850/1900") : QStringLiteral("900/1800"); }

void AplicaEstado93Modulo(TDispositivo& d, const QByteArray& m) {
    const quint8 flags = Byte(m, 5);
    d.setNivelSinal(QString::number(Byte(m, 3)));
    AplicaBits(d, Estado93Modulo, flags);
    if (d.IsT520Ethernet()) AplicaBits(d, Estado93T520Ethernet, flags);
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
    d.setNivelSinal(BytesParaHex(Byte(m, 9)));
    return true;
}

// The state texts a report can change, to tell whether it changed any.
QStringList Estado(const TDispositivo& d) {
    QStringList e{d.Problema(), d.Particionado(), d.NivelSinal(), d.Ip(),  d.SimCard(),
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

// A "SELVURA" module reports its account in every block: true when it is
// taken (a new account, or the device was off line).
bool AtualizaContaSelvura(TDispositivo& d, const QByteArray& m) {
    QString conta = Texto(m, 4, 4);
    krv::ValidaCharConta(conta);
    if (!krv::hasOnlyHexadecimals(conta) || (d.IsOnline() && conta == d.Conta())) return false;
    d.setConta(conta);
    d.setStatus(TDispositivo::ON_LINE);
    return true;
}

// A module notice that sets one state text.
struct Aviso {
    quint8 tipo;
    void (TDispositivo::*define)(const QString&);
    const QString* valor;
};
const Aviso Avisos[] = {
    {'C', &TDispositivo::setPgm1, &Acionada},   {'O', &TDispositivo::setPgm1, &Desacionada},
    {0x83, &TDispositivo::setPgm2, &Acionada},  {0x8F, &TDispositivo::setPgm2, &Desacionada},
    {'D', &TDispositivo::setDownload, &Sim},    {'H', &TDispositivo::setDownload, &Nao},
};

// A module announcing its type.
struct AnuncioDeTipo {
    quint8 tipo;
    TTipoProduto produto;
};
const AnuncioDeTipo Anuncios[] = {
    {0xAB, TTipoProduto::T520Orvel}, {0xCD, TTipoProduto::T520Novo}, {0xF0, TTipoProduto::T520}};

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
// first block.
void AplicaContaDaParticao(TDispositivo& d, const QByteArray& m) {
    if (!d.IsZentraOrVorsanoFamily() || d.IsReceptora()) return;
    const int particao = QStringList{"01", "02", "03", "04"}.indexOf(Texto(m, 10, 2)) + 1;
    if (particao > 0) d.setContaParticao(particao, QString::fromLatin1(CorrigirDigitosHex(Bytes(m, 2, 4))));
}

// Zones 098 and 099 of a "T520" module's events follow its inputs 1 and 2;
// true when an input changed.
bool AtualizaEntradasT520(TDispositivo& d, const TEvento& evento) {
    if (!d.IsT520()) return false;
    const int entrada = evento.Usuario() == "098" ? 1 : evento.Usuario() == "099" ? 2 : 0;
    if (entrada == 0) return false;
    const QString valor = evento.CodEvento().startsWith('3') ? "FECHADA" : "ABERTA";
    if ((entrada == 1 ? d.Ent1() : d.Ent2()) == valor) return false;
    entrada == 1 ? d.setEnt1(valor) : d.setEnt2(valor);
    return true;
}

}  // namespace

// "@" and, for the panels and the T520ORVEL and T520NOVO modules, the minutes
// the device may stay silent: its keep-alive interval for its link when it
// keeps alive by itself, else its timeout less 2; always within 1..255.
QByteArray TControle::RespostaKeepAlive(const TDispositivo& d) {
    if (!d.IsZentraOrVorsanoFamily() && !d.IsT520Orvel() && !d.IsT520Novo()) return "@";
    const int minutos = !d.Habilita_Keep_Alive_Automatico() ? d.TimeOut_KeepAlive() - 2
                        : d.Via() == TDispositivo::GPRS     ? d.IntervaloKeepAliveGPRS()
                                                            : d.IntervaloKeepAliveEth();
    return "@" + QByteArray(1, char(std::clamp(minutos, 1, 255)));
}

// Any old-protocol message of an identified connection whose device is
// neither pending nor blocked. A message that cannot be handled gets no reply
// and is passed on to nobody; when it carried event blocks, nothing of it is
// kept and the exception goes on up so that its transaction is rolled back.
QByteArray TControle::processaMensagem(std::shared_ptr<TDispositivo>& slot, const QByteArray& mensagem,
                                       QByteArray& status) {
    status.clear();
    if (!slot || mensagem.isEmpty()) return {};
    try {
        return TrataMensagemAntiga(slot, mensagem, status);
    } catch (const EEventoNaoGravado& e) {
        registraErro(QString("Eventos de %1 não gravados nem confirmados (%2): %3")
                         .arg(slot->ID_Produto(), QString::fromLocal8Bit(e.what()), LinhaHex(mensagem)));
        throw;
    } catch (const std::exception& e) {
        repassaDeadlock();
        status.clear();
        registraErro(QString("Mensagem de %1 não tratada (%2): %3")
                         .arg(slot->ID_Produto(), QString::fromLocal8Bit(e.what()), LinhaHex(mensagem)));
        return {};
    }
}

QByteArray TControle::TrataMensagemAntiga(const std::shared_ptr<TDispositivo>& slot, const QByteArray& m,
                                          QByteArray& status) {
    TDispositivo& d = *slot;
    const quint8 tipo = static_cast<quint8>(m[0]);
    if (d.IsZentraOrVorsanoFamily() || (tipo != '*' && tipo != '+')) RestauraKeepAlive(slot);
    status = StatusParaSoftware(d, m);

    for (const Aviso& aviso : Avisos)
        if (aviso.tipo == tipo) {
            (d.*aviso.define)(*aviso.valor);
            Salva(d);
            return {};
        }
    for (const AnuncioDeTipo& anuncio : Anuncios)
        if (anuncio.tipo == tipo) {
            const QString palavra = TDispositivo::Palavra(anuncio.produto);
            if (d.TipoProduto() != palavra) {
                d.setTipoProduto(palavra);
                Salva(d);
            }
            return d.IMEIHas6Digits() ? "B" : "A";
        }

    switch (tipo) {
        case '!':
        case '*':
        case '+':
            if (tipo == '!') {
                EsqueceEstados(d);
                LimpaParticoesExtras(d);
            }
            Salva(d);
            return RespostaLiberacao(d);
        case '#': {
            QString conta = Texto(m, 2, 4);
            krv::ValidaCharConta(conta);
            if (!krv::hasOnlyHexadecimals(conta)) return {};
            d.setConta(conta);
            d.setStatus(TDispositivo::ON_LINE);
            Salva(d);
            return RespostaKeepAlive(d);
        }
        case '$':
        case '%':
        case 0xAC: return ProcessarEventosAntigos(slot, m);
        case '6':
            if (!ReportaParticoes(d)) AplicaEstadoCurto(d, m);
            Salva(d, true);
            return {};
        case '@':
            if (!d.IsOnline()) {
                d.setStatus(TDispositivo::ON_LINE);
                Salva(d);
            }
            return RespostaKeepAlive(d);
        case 'A':
            if (AplicaEstadoModulo(d, m)) {
                d.setIPOrigem(FIPOrigem);
                Salva(d);
                Salva(d, true);
            }
            return {};
        case 'B':
            d.setIMEI(Texto(m, 2, 15));
            Salva(d);
            return "A";
        case 'K': Salva(d); return {};  // the data module then closes the connection
        case 'I': return RespostaHora(m_dm.relogio().now());
        case 0x93:
            if (AplicaSeMudou(d, [&](TDispositivo& novo) {
                    if (ReportaParticoes(novo)) {
                        AplicaEstado93Painel(novo, m);
                        novo.setFrequencia(Desconhecido);
                    } else {
                        AplicaEstado93Modulo(novo, m);
                    }
                })) {
                d.setIPOrigem(FIPOrigem);
                Salva(d, true);
            }
            return {};
        case 0xB0:
            if (m.size() < TamanhoConfirmacoes && d.IsVeltracomNesko())
                for (const QByteArray& id : m.split(char(0xB0)))
                    if (!id.isEmpty()) ConfirmaReplicacao(d, QString::fromLatin1(id));
            return {};
        default: return {};
    }
}

// One or more 16-byte event blocks ("$", "%" or 0xAC), each stored and
// acknowledged in turn; a shorter tail is logged and ignored. The reply is
// that of the last block. Any failure after the first block reached the
// database rolls the whole message back unacknowledged.
QByteArray TControle::ProcessarEventosAntigos(const std::shared_ptr<TDispositivo>& slot, const QByteArray& m) {
    if (m.size() % TamanhoBloco != 0)
        registraErro(QString("Fim incompleto de mensagem de eventos de %1 ignorado: %2")
                         .arg(slot->ID_Produto(), LinhaHex(m.right(m.size() % TamanhoBloco))));
    try {
        if (slot->IsSelvura() && AtualizaContaSelvura(*slot, m)) {
            slot->setIPOrigem(FIPOrigem);
            Salva(*slot);
        }
        QByteArray resposta;
        for (qsizetype inicio = 0; inicio + TamanhoBloco <= m.size(); inicio += TamanhoBloco)
            resposta = ProcessarBlocoAntigo(slot, m, m.mid(inicio, TamanhoBloco));
        return resposta;
    } catch (const EEventoNaoGravado&) {
        throw;
    } catch (const std::exception& e) {
        repassaDeadlock();
        throw EEventoNaoGravado(e.what());
    }
}

// One block: a repeat of the device's last stored event is acknowledged and
// not stored; a block that can never be stored is logged with its bytes and
// acknowledged the same way; any other is stored, then its text becomes the
// device's last event in the same transaction, and it is acknowledged once
// that transaction is committed (the reply leaves with the commit).
QByteArray TControle::ProcessarBlocoAntigo(const std::shared_ptr<TDispositivo>& slot, const QByteArray& m,
                                           const QByteArray& bloco) {
    TDispositivo& d = *slot;
    // Only the digits are corrected: the repeat marker and the flags are bytes.
    const QByteArray texto = CorrigirDigitosHex(bloco.mid(1, DigitosDoBloco)) + bloco.mid(1 + DigitosDoBloco);
    const QString textoEvento = QString::fromLatin1(texto);
    try {
        if (bloco[0] == '$' && !TBufferRecepcao::isValidEventBlock(bloco.constData()))
            throw EBlocoInvalido("characters outside the block's alphabet");
        if (!d.IsOnline()) d.setStatus(TDispositivo::ON_LINE);

        const QString ultimo = UltimoEventoGravado(d);
        if (!ultimo.isEmpty() && ultimo == textoEvento.left(TamanhoUltimoEvento) &&
            !QStringLiteral("0\x01").contains(ultimo.back()) && ultimo.back() != QChar(0)) {
            registraErro(QString("Repetição de evento de %1, evento foi descartado [%2]")
                             .arg(d.ID_Produto(), LinhaHex(bloco)));
            return RespostaKeepAlive(d);
        }

        const QString codigo = textoEvento.mid(d.IsSelvura() ? 6 : 4, 4);
        TEvento evento = TEvento::DoDispositivo(textoEvento, Dictionary_Eventos.value(codigo, TEvento::DescricaoPadrao),
                                                d.IMEI(), d.MacAddress(), d.Conta(), d.NomeCliente(), d.Via(),
                                                d.TipoProduto(), d.ID_Produto());
        evento.setHab_Enviar(true);
        AplicaContaDaParticao(d, m);
        const quint8 flags = static_cast<quint8>(texto[DigitosDoBloco + 1]);
        if (d.IsZentraOrVorsanoFamily() &&
            AplicaSeMudou(d, [&](TDispositivo& novo) { AplicaBits(novo, FlagsDoBloco(novo), flags); }))
            Salva(d, true);
        GravaBlocoAntigo(slot, evento, texto);
        if (AtualizaEntradasT520(d, evento)) Salva(d);
        return d.IsSelvura() ? texto.mid(1, 1) : RespostaKeepAlive(d);
    } catch (const EBlocoInvalido& e) {
        registraErro(QString("Evento inválido de %1 confirmado e descartado (%2): %3")
                         .arg(d.ID_Produto(), QString::fromLocal8Bit(e.what()), LinhaHex(bloco)));
    } catch (const EmtCheckFailed& e) {
        registraErro(QString("Evento inválido de %1 confirmado e descartado (%2): %3")
                         .arg(d.ID_Produto(), e.message(), LinhaHex(bloco)));
    }
    return RespostaKeepAlive(d);
}

// Stores the event and marks it as the device's last one in the same
// transaction. A failure rolls the message back (EEventoNaoGravado).
void TControle::GravaBlocoAntigo(const std::shared_ptr<TDispositivo>& slot, TEvento& evento, const QByteArray& texto) {
    const quint8 flags = static_cast<quint8>(texto[DigitosDoBloco + 1]);
    const QString ultimo = QString::fromLatin1(flags != 0 ? texto.left(TamanhoUltimoEvento)
                                                          : texto.left(TamanhoUltimoEvento - 1) + "U");
    if (!GravaEventoDispositivo(slot, evento, ultimo)) throw EEventoNaoGravado("the event was not stored");
}
