/*
 * Turns the bytes a connection identifies itself with into plain fields, then into a lookup key
 * and a device object. TIdentificacaoAntiga and TIdentificacaoNova read fixed positions; TAnuncio
 * tells old-protocol messages apart by first byte, size and text, and holds a panel's reading
 * inside itself. The readers check the length before they read and throw on input they cannot
 * read, while ChavesDeIdentificacao runs the same readers and answers with an empty list instead.
 * Nothing is kept between calls.
 */
#include "receiver/Identificacao.h"

#include <stdexcept>

#include "receiver/TBlocoStatus.h"
#include "receiver/TextosReceptor.h"

namespace rx {

using namespace dados;

namespace {

using T = protocolo::TTipoProduto;

constexpr int TamanhoIdentificacaoModulo = 7;   // '!' and the six characters of a module
constexpr int TamanhoIdentificacaoPainel = 30;  // '!' of an old-protocol panel
constexpr int TamanhoMinimoReplica = 5;         // 'Y' up to its quota digit
constexpr int FimCamposIdentificacaoNova = 49;  // the new identification's fields before the status block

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
    // Only capital letters are converted: "C" gives 10 + 2 = "12", so the version digits "1" and
    // "C" become "1.12".
    const char16_t c = digito.isEmpty() ? u'0' : digito.at(0).unicode();
    return c >= u'A' && c <= u'F' ? QString::number(10 + (c - u'A')) : digito;
}

// A byte read as a decimal number that must be one: a byte whose hexadecimal
// digits are no decimal number (0x0A) makes the identification fail.
int DecimalDoHexObrigatorio(quint8 byte, const char* campo) {
    const int valor = DecimalDoHex(byte);
    if (valor < 0) throw std::invalid_argument(std::string(campo) + " byte is no decimal number");
    return valor;
}

// A number outside 1 to 3, such as 12, is reported as unknown rather than refused; only a byte
// that is no decimal number stops the identification.
QString SimCardNovo(int valor) {
    switch (valor) {
        case 1: return "1";
        case 2: return "2";
        case 3: return "-";
        default: return TextoDesconhecido;
    }
}

bool DigitoOuFF(char c) { return (c >= '0' && c <= '9') || static_cast<quint8>(c) == 0xFF; }

}  // namespace

bool DigitosDeIdentificacaoValidos(const QByteArray& m) {
    if (m.isEmpty() || (m[0] != '!' && m[0] != '*' && m[0] != '+' && m[0] != 'B')) return true;
    if (m.size() < TamanhoIdentificacaoModulo) return false;
    // Nothing after index 6 is checked, so a 30-byte panel message is judged by the first six
    // digits of its IMEI.
    for (int i = 1; i < TamanhoIdentificacaoModulo; ++i)
        if (!DigitoOuFF(m[i])) return false;
    return true;
}

// ---- Old protocol --------------------------------------------------------------

TIdentificacaoAntiga TIdentificacaoAntiga::Ler(const QByteArray& m) {
    if (m.size() < TamanhoIdentificacaoPainel) throw std::length_error("panel identification too short");
    TIdentificacaoAntiga id;
    id.imei = Texto(m, 2, 15);
    // mid counts from 0 where Texto and ByteEm count from 1: index 16 is byte 17, right after the
    // IMEI in bytes 2 to 16. The accounts below are read the same way.
    id.mac = BytesParaHex(m.mid(16, 6));
    const protocolo::TModelo& modelo = protocolo::Modelo(protocolo::TipoDoCodigoAntigo(ByteEm(m, 28)));
    id.contaA = BytesParaHex(m.mid(22, 2));
    // A panel that reports a single partition sends no account of partition B.
    const bool semContaB = modelo.estadoAntigo == protocolo::TEstadoAntigo::UmaParticao;
    id.contaB = semContaB ? TextoDesconhecido : BytesParaHex(m.mid(24, 2));
    const QString versao = BytesParaHex(ByteEm(m, 27));
    id.versao = versao.left(1) + "." + SegundoDigitoVersao(versao.mid(1));
    id.tipo = modelo.Palavra();
    const quint8 flags = ByteEm(m, 30);
    // With no flag set the carrier byte is not read and all four fields are unknown. Flags 0x05
    // give IP "2", SIM card "1" and GPRS.
    if (flags == 0) {
        id.operadora = id.ip = id.simCard = id.via = TextoDesconhecido;
    } else {
        id.operadora = Operadora(ByteEm(m, 29));
        id.ip = flags & 0x01 ? "2" : "1";
        id.simCard = flags & 0x02 ? "2" : "1";
        id.via = flags & 0x04 ? TDispositivo::GPRS : TDispositivo::ETHERNET;
    }
    return id;
}

TAnuncio TAnuncio::Ler(const QByteArray& m) {
    TAnuncio a;
    if (m.isEmpty()) return a;
    // The size decides before the catalogue is asked: a '!' of 7 bytes goes on to the module
    // branch, and one of any other size is read as a panel, so 20 bytes throw.
    if (m[0] == '!' && m.size() != TamanhoIdentificacaoModulo) {
        a.painel = TIdentificacaoAntiga::Ler(m);
        a.tipo = TTipo::Painel;
        return a;
    }
    if (const protocolo::TTipoProduto produto = protocolo::TipoDoModuloAntigo(m[0]); produto != T::Desconhecido) {
        if (m.size() < TamanhoIdentificacaoModulo) throw std::length_error("module identification too short");
        a.tipo = TTipo::Modulo;
        a.produto = produto;
        a.identificador = Texto(m, 2, 6);
        return a;
    }
    switch (m[0]) {
        case '<': a.tipo = TTipo::Console; break;
        case 'R':
        case 'P':
        case 'E':  // the module programmer's greeting may begin with 'E'; it holds "PROGRA"
            if (m.contains("PROGRA") || (m[0] != 'E' && m.contains("RAPIX"))) {
                a.tipo = TTipo::Programador;
                a.identificador = QString::fromLatin1(m);
            }
            break;
        case 'Y':
            if (m.size() < TamanhoMinimoReplica || m[4] < '0' || m[4] > '9')
                throw std::invalid_argument("replica announcement without a quota digit");
            a.tipo = TTipo::Replica;
            a.cota = m[4] - '0';
            break;
        default: break;
    }
    return a;
}

QString TAnuncio::Chave() const {
    switch (tipo) {
        case TTipo::Painel: return painel.imei + painel.mac;
        case TTipo::Modulo: return identificador;
        // A programmer has an identificador too, but it is no key: the empty answer tells
        // ChavesDeIdentificacao that there is nothing to look up.
        default: return {};
    }
}

TDispositivo TAnuncio::Novo(bool liberado) const {
    switch (tipo) {
        case TTipo::Painel:
            return TDispositivo::ProtocoloAntigo(painel.imei, painel.mac, painel.versao, painel.contaA, painel.contaB,
                                                 painel.tipo, liberado);
        case TTipo::Modulo: return TDispositivo::Modulo(identificador, liberado, TDispositivo::Palavra(produto));
        case TTipo::Console: return TDispositivo::Software(TDispositivo::Palavra(T::Veltracom20));
        case TTipo::Programador: return TDispositivo::Software(identificador);
        case TTipo::Replica: {
            TDispositivo d = TDispositivo::Software(TDispositivo::Palavra(T::VeltracomNesko));
            d.setCota(cota);
            return d;
        }
        case TTipo::Nenhum: break;
    }
    return {};
}

// ---- New protocol ----------------------------------------------------------------

TIdentificacaoNova TIdentificacaoNova::Ler(const QByteArray& q) {
    // The 49 bytes of fields and the check byte make 50. At exactly 50 the status block comes out
    // empty, which is left to BlocoCompleto to judge.
    if (q.size() < FimCamposIdentificacaoNova + 1) throw std::length_error("identification frame too short");
    TIdentificacaoNova id;
    id.painel = q[3] == '!';
    id.numeroDeSerie = Texto(q, 5, 10);
    id.imei = Texto(q, 15, 15);
    id.mac = id.painel ? Texto(q, 30, 12) : TextoDesconhecido;
    // A model byte outside the catalogue is stored as its two hexadecimal digits.
    const quint8 codigo = ByteEm(q, 42);
    const protocolo::TTipoProduto tipo = protocolo::TipoDoCodigoNovo(id.painel ? '!' : '*', codigo);
    id.tipo = tipo == T::Desconhecido ? BytesParaHex(codigo) : protocolo::Palavra(tipo);
    id.versao = Texto(q, 43, 1) + "." + Texto(q, 44, 1);
    // Index 44 is byte 45. Bytes '2', '1', '3' give "2.1b3"; with '0' as the third the version is
    // just "2.1".
    if (q[44] != '0') id.versao += "b" + Texto(q, 45, 1);
    id.ip = QString::number(ByteEm(q, 46));
    id.simCard = SimCardNovo(DecimalDoHexObrigatorio(ByteEm(q, 47), "SIM card"));
    id.via = ByteEm(q, 48) == 0 ? TDispositivo::GPRS : TDispositivo::ETHERNET;
    id.operadora = Operadora(DecimalDoHexObrigatorio(ByteEm(q, 49), "carrier"));
    // The check byte, last in the frame, stays out: a frame of 60 bytes gives 60 - 49 - 1 = 10,
    // bytes 50 to 59.
    id.bloco = q.mid(FimCamposIdentificacaoNova, q.size() - FimCamposIdentificacaoNova - 1);
    return id;
}

// A temporary device carries the type to TamanhoBlocoStatus. The type is the one the caller gives,
// which may differ from the tipo read from the frame.
bool TIdentificacaoNova::BlocoCompleto(const QString& tipoProduto) const {
    TDispositivo tipo;
    tipo.setTipoProduto(tipoProduto);
    return bloco.size() >= TBlocoStatus::TamanhoBlocoStatus(tipo, !painel);
}

TDispositivo TIdentificacaoNova::Novo(bool liberado) const {
    return TDispositivo::ProtocoloNovo(numeroDeSerie, imei, mac, versao, tipo, liberado);
}

void TIdentificacaoNova::AplicaIdentidade(TDispositivo& d) const {
    d.setNumeroDeSerie(numeroDeSerie);
    d.setIMEI(imei);
    d.setMacAddress(mac);
    d.setVersao(versao);
    d.setTipoProduto(tipo);
}

// ---- Keys ----------------------------------------------------------------------------

QStringList ChavesDeIdentificacao(const QByteArray& mensagem, bool quadroNovo) {
    // The exceptions of both readers end here, so a caller can ask for the keys of a malformed
    // message without guarding the call.
    try {
        if (quadroNovo) {
            if (mensagem.size() <= 3 || (mensagem[3] != '!' && mensagem[3] != '*')) return {};
            const TIdentificacaoNova id = TIdentificacaoNova::Ler(mensagem);
            // The device is built only to learn the ID_Produto a new one would have, then dropped;
            // the true releases nothing.
            return {id.numeroDeSerie, id.Novo(true).ID_Produto()};
        }
        if (!DigitosDeIdentificacaoValidos(mensagem)) return {};
        const TAnuncio anuncio = TAnuncio::Ler(mensagem);
        if (anuncio.Chave().isEmpty()) return {};
        return {anuncio.Chave(), anuncio.Novo(true).ID_Produto()};
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace rx
