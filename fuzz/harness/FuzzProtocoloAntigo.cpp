/*
 * Plays one old-protocol connection twice from the same start and checks the steps against rules
 * written out here. fuzzProtocoloAntigo decodes a device and a clock time, then cuts the rest of
 * the input into messages. A message that passes the digit check goes through confereAnuncio, as
 * if it opened a connection, and then to both Conexao objects. Conexao hands event blocks to
 * aplicaEventos and the rest to aplicaMensagem, which update the device and append a reply or a
 * marker to the output list. At the end both devices and both lists must match.
 */
#include "FuzzProtocoloAntigo.h"

#include <QRegularExpression>
#include <stdexcept>

#include "FuzzCheck.h"
#include "FuzzDispositivo.h"
#include "FuzzInput.h"
#include "data/KRVUtils.h"
#include "data/TmtCheck.h"
#include "receiver/Identificacao.h"
#include "receiver/TEfeitosIdentificacao.h"
#include "receiver/TMensagemAntiga.h"
#include "receiver/TMsgSoftware.h"

using namespace dados;
using namespace rx;

namespace fuzz {

namespace {

using TTipo = TAnuncio::TTipo;

// The '$' block's alphabet, as the reassembly test has it: account bytes
// '0'..'?' or 'A'..'F', the code, partition and zone '0'..'?' or 'B'..'F'.
bool alfabetoDoBloco(const QByteArray& b) {
    auto em = [](char c, char primeiraLetra) { return (c >= '0' && c <= '?') || (c >= primeiraLetra && c <= 'F'); };
    // Byte 0 is the '$' and is left to the caller. The 13 bytes tested are the account (4), the
    // code (4), the partition (2) and the user or zone (3); the block must hold at least 14 bytes.
    for (int i = 1; i <= 4; ++i)
        if (!em(b[i], 'A')) return false;
    for (int i = 5; i <= 13; ++i)
        if (!em(b[i], 'B')) return false;
    return true;
}

bool palavraConhecida(const QString& tipo) {
    // Starts at Zentra20, so the keyword of a type below it, such as Desconhecido if it comes
    // first, does not count as known.
    for (int t = int(protocolo::TTipoProduto::Zentra20); t <= int(protocolo::TTipoProduto::AplicativoSmartphone); ++t)
        if (tipo == TDispositivo::Palavra(static_cast<protocolo::TTipoProduto>(t))) return true;
    return false;
}

// ---- The first message of a connection -----------------------------------------

bool mesmoAnuncio(const TAnuncio& a, const TAnuncio& b) {
    const TIdentificacaoAntiga &p = a.painel, &q = b.painel;
    return a.tipo == b.tipo && a.produto == b.produto && a.identificador == b.identificador && a.cota == b.cota &&
           QStringList{p.imei, p.mac, p.contaA, p.contaB, p.versao, p.tipo, p.operadora, p.ip, p.simCard, p.via} ==
               QStringList{q.imei, q.mac, q.contaA, q.contaB, q.versao, q.tipo, q.operadora, q.ip, q.simCard, q.via};
}

void conferePainel(const QByteArray& m, const TAnuncio& a) {
    // Bytes up to index 29 are read below, which is why 30 is the least size.
    FUZZ_CHECK(m[0] == '!' && m.size() >= 30 && m.size() != 7);
    const TIdentificacaoAntiga& id = a.painel;
    FUZZ_CHECK(id.imei == QString::fromLatin1(m.mid(1, 15)));
    FUZZ_CHECK(id.mac == hex(m.mid(16, 6)));
    FUZZ_CHECK(id.contaA == hex(m.mid(22, 2)));
    // Two values of byte 27 mean that no second account is reported, whatever bytes 24 and 25
    // hold.
    const bool semContaB = byteEm(m, 27) == 0x23 || byteEm(m, 27) == 0x2E;
    FUZZ_CHECK(id.contaB == (semContaB ? QStringLiteral("?") : hex(m.mid(24, 2))));
    // The part after the point is decimal, 0 to 15: "3.11" passes and "3.B" does not, unlike the
    // hexadecimal digit dispositivoDaEntrada writes there.
    static const QRegularExpression versao("^[0-9A-F]\\.([0-9]|1[0-5])$");
    FUZZ_CHECK(versao.match(id.versao).hasMatch());
    FUZZ_CHECK(palavraConhecida(id.tipo));
    if (byteEm(m, 29) == 0) FUZZ_CHECK(id.operadora + id.ip + id.simCard + id.via == "????");
    FUZZ_CHECK(a.Chave() == id.imei + id.mac);

    // The device is stored under the key it is looked up by; a type keyed by
    // its serial number from this version on has no key here, and the engine
    // refuses it.
    const TDispositivo novo = a.Novo(true);
    FUZZ_CHECK(novo.ID_Produto() == a.Chave() || novo.ID_Produto().isEmpty());
    FUZZ_CHECK(novo.TipoProduto() == id.tipo && novo.Conta() == id.contaA && novo.ContaParticao(2) == id.contaB);
    // The flag passed to Novo decides release: a device made with false must not come out
    // released.
    FUZZ_CHECK(!a.Novo(false).IsLiberated());

    TDispositivo identificado = novo;
    // Works on a copy, since the T520 family is left out of this step and `novo` stays as
    // announced.
    if (!identificado.IsT520Family()) TEfeitosIdentificacao::AplicaIdentificacaoAntiga(identificado, id);
    confereDispositivo(identificado);
}

void confereModulo(const QByteArray& m, const TAnuncio& a) {
    FUZZ_CHECK(m.size() >= 7);
    // The first byte alone gives the product; '!' falls to the last case. A '!' message is a
    // module at exactly 7 bytes and a panel from 30 up, and the checks accept nothing but a
    // refusal for the sizes between.
    const protocolo::TTipoProduto esperado = m[0] == '*'   ? protocolo::TTipoProduto::Outro
                                             : m[0] == '+' ? protocolo::TTipoProduto::Selvura
                                                           : protocolo::TTipoProduto::Dorvex;
    FUZZ_CHECK(a.produto == esperado && (m[0] != '!' || m.size() == 7));
    FUZZ_CHECK(a.identificador == QString::fromLatin1(m.mid(1, 6)));
    for (QChar c : a.identificador) FUZZ_CHECK((c >= '0' && c <= '9') || c.unicode() == 0xFF);
    FUZZ_CHECK(a.Chave() == a.identificador);
    const TDispositivo novo = a.Novo(true);
    FUZZ_CHECK(novo.ID_Produto() == a.Chave());
    FUZZ_CHECK(novo.IsT520Family() && novo.TipoProduto() == TDispositivo::Palavra(esperado));
}

// Needs a message of at least one byte, as the handlers index m[0]; fuzzProtocoloAntigo skips
// empty ones.
void confereAnuncio(const QByteArray& m) {
    TAnuncio a;
    try {
        a = TAnuncio::Ler(m);
    } catch (const std::length_error&) {
        // Only the fixed-layout announcements may be refused for length, and a '!' message only
        // while it is too short for a panel.
        FUZZ_CHECK(m[0] == '*' || m[0] == '+' || (m[0] == '!' && m.size() < 30));
        return;
    } catch (const std::invalid_argument&) {
        // Byte 4 of a 'Y' message is the quota digit, so a missing or non-decimal one is the sole
        // ground for this refusal. '7' is read as a quota of 7.
        FUZZ_CHECK(m[0] == 'Y' && (m.size() < 5 || m[4] < '0' || m[4] > '9'));
        return;
    }
    FUZZ_CHECK(mesmoAnuncio(a, TAnuncio::Ler(m)));
    switch (a.tipo) {
        case TTipo::Painel: conferePainel(m, a); break;
        case TTipo::Modulo: confereModulo(m, a); break;
        case TTipo::Console: FUZZ_CHECK(m[0] == '<' && a.Novo(true).IsVeltracom() && a.Novo(true).IsSoftware()); break;
        case TTipo::Programador: {
            FUZZ_CHECK((m[0] == 'R' || m[0] == 'P') && (m.contains("PROGRA") || m.contains("RAPIX")));
            FUZZ_CHECK(a.identificador == QString::fromLatin1(m));
            const TDispositivo d = a.Novo(true);
            FUZZ_CHECK(d.IsProgZentra20() == (a.identificador == "RAPIX"));
            FUZZ_CHECK(d.IsProgZentra20() || d.IsProgT520() || d.IsProgZentra100());
            break;
        }
        case TTipo::Replica:
            FUZZ_CHECK(m[0] == 'Y' && a.cota == m[4] - '0');
            FUZZ_CHECK(a.Novo(true).IsVeltracomNesko() && a.Novo(true).Cota() == a.cota);
            break;
        case TTipo::Nenhum:
            // 'R' and 'P' are not in this set: without "PROGRA" or "RAPIX" in it, such a message
            // announces nothing.
            FUZZ_CHECK(m.isEmpty() || !QByteArray("!*+<Y").contains(m[0]));
            FUZZ_CHECK(a.Chave().isEmpty());
            break;
    }
}

// ---- Later messages ------------------------------------------------------------------

void confereRespostaHora(const QByteArray& r) {
    // The 28 bytes are 3 of header, 6 of date and time, 18 zeros and the check byte over the first
    // 27.
    FUZZ_CHECK(r.size() == 28 && r.startsWith(QByteArray::fromHex("B3CADB")));
    // Date and time are packed decimal, a digit per half byte: 0x59 passes, 0x5A does not.
    for (int i = 3; i < 9; ++i) FUZZ_CHECK((byteEm(r, i) >> 4) <= 9 && (byteEm(r, i) & 0x0F) <= 9);
    FUZZ_CHECK(r.mid(9, 18) == QByteArray(18, '\0'));
    FUZZ_CHECK(krv::CheckSum(r.chopped(1)) == byteEm(r, 27));
}

bool mesmoEfeito(const TMensagemAntiga::TEfeito& a, const TMensagemAntiga::TEfeito& b) {
    return a.origem == b.origem && a.salvar == b.salvar && a.salvarEstado == b.salvarEstado &&
           a.confirmacoes == b.confirmacoes && a.respostaHora == b.respostaHora && a.resposta == b.resposta;
}

// A message other than event blocks; what the device replies is added to `saidas`.
void aplicaMensagem(TDispositivo& d, const QByteArray& m, const QDateTime& agora, QList<QByteArray>& saidas) {
    const QStringList antes = retrato(d);
    // Copied before Aplica changes `d`, so the second run below starts from the same state.
    TDispositivo outro = d;
    TMensagemAntiga::TEfeito efeito;
    try {
        efeito = TMensagemAntiga::Aplica(d, m);
    } catch (const std::length_error&) {
        FUZZ_CHECK(retrato(d) == antes);  // a refused message changes nothing
        saidas << "<recusada>";
        return;
    }
    // Applying the same message to the copy must give the same effect and leave the same device.
    FUZZ_CHECK(mesmoEfeito(efeito, TMensagemAntiga::Aplica(outro, m)));
    FUZZ_CHECK(retrato(outro) == retrato(d));
    confereDispositivo(d);

    // Taken as unsigned: a plain char may be negative for 0xAB, 0xCD or 0xF0 and would then miss
    // its case.
    const uint8_t tipo = byteEm(m, 0);
    FUZZ_CHECK(efeito.respostaHora == (tipo == 'I'));
    if (efeito.respostaHora) confereRespostaHora(TMensagemAntiga::RespostaHora(agora));
    // Confirmations come only from a 0xB0 message shorter than 16 bytes. 0xB0 also parts the
    // identifiers, so none may contain it, and each must be found in the message as sent.
    FUZZ_CHECK(efeito.confirmacoes.isEmpty() || (tipo == 0xB0 && m.size() < 16 && d.IsVeltracomNesko()));
    for (const QString& id : efeito.confirmacoes) {
        FUZZ_CHECK(!id.isEmpty() && !id.contains(QChar(0xB0)));
        FUZZ_CHECK(m.contains(id.toLatin1()));
    }

    const QByteArray& r = efeito.resposta;
    switch (tipo) {
        case '!':
        case '*':
        // Judged by the device after the message was applied; one neither released nor blocked
        // gets no answer.
        case '+': FUZZ_CHECK(r == (d.IsLiberated() ? "+" : d.IsBlocked() ? "-" : "")); break;
        case '#':
            // An empty reply is accepted here and proves nothing about the device. A reply means
            // the account was taken from bytes 1 to 4, with ':' to '?' read as letters.
            if (!r.isEmpty()) {
                confereRespostaKeepAlive(d, r);
                FUZZ_CHECK(d.Conta() == digitosCorrigidos(m.mid(1, 4)) && d.IsOnline());
            }
            break;
        case '@': confereRespostaKeepAlive(d, r); break;
        case 'B':
            FUZZ_CHECK(r == "A");
            FUZZ_CHECK(d.IMEI() == QString::fromLatin1(m.mid(1, 15)));
            break;
        case 0xAB:
        case 0xCD:
        case 0xF0:
            // The letter tells the length of the IMEI, while the type byte fixes which of the
            // three T520 variants the device now is.
            FUZZ_CHECK(r == (d.IMEIHas6Digits() ? "B" : "A"));
            FUZZ_CHECK(d.IsT520Orvel() == (tipo == 0xAB) && d.IsT520Novo() == (tipo == 0xCD) &&
                       d.IsT520() == (tipo == 0xF0));
            break;
        default: FUZZ_CHECK(r.isEmpty()); break;
    }
    // The time answer is kept as a marker, since its bytes are checked above and `efeito` holds
    // only the request for it.
    saidas << (efeito.respostaHora ? QByteArray("<hora>") : r);
}

void confereEvento(const TDispositivo& d, const TMensagemAntiga::TBloco& bloco, const TEvento& e) {
    const QString texto = bloco.Texto();
    FUZZ_CHECK(e.EventoNaoFormatado() == texto);
    FUZZ_CHECK(e.CodEvento() == bloco.Codigo(d) && e.CodEvento().size() == 4);
    FUZZ_CHECK(krv::hasOnlyDecimals(e.CodEvento()) && krv::hasOnlyDecimals(e.Particao()) &&
               krv::hasOnlyDecimals(e.Usuario()) && krv::hasOnlyHexadecimals(e.Conta()));
    // In "1234140102007" the account is 1234, the code 1401, the partition 02 and the user 007.
    FUZZ_CHECK(e.Usuario() == texto.mid(10, 3));
    if (d.IsSelvura()) {
        // Here the code sits two places further on, 0102 in the same text, and the partition is
        // fixed.
        FUZZ_CHECK(e.CodEvento() == texto.mid(6, 4) && e.Particao() == "00");
    } else {
        FUZZ_CHECK(e.CodEvento() == texto.mid(4, 4) && e.Particao() == texto.mid(8, 2));
        FUZZ_CHECK(e.Conta() == digitosCorrigidos(bloco.bruto.mid(1, 4)));
    }
}

// A message of event blocks, as the engine takes it when none is a repeat
// and every store succeeds; `ultimo` is the device's last stored event.
void aplicaEventos(TDispositivo& d, const QByteArray& m, QString& ultimo, QList<QByteArray>& saidas) {
    // This type's account is updated from the whole message before its blocks are cut. If that is
    // refused, no block is taken and the device must be unchanged.
    if (d.IsSelvura()) {
        const QStringList antes = retrato(d);
        try {
            if (TMensagemAntiga::AtualizaContaSelvura(d, m)) FUZZ_CHECK(d.IsOnline());
        } catch (const std::length_error&) {
            FUZZ_CHECK(m.size() < 7 && retrato(d) == antes);
            saidas << "<recusada>";
            return;
        }
        confereDispositivo(d);
    }
    const QList<TMensagemAntiga::TBloco> blocos = TMensagemAntiga::Blocos(m);
    // The division drops an incomplete block at the end, so a message shorter than one block gives
    // an empty list.
    FUZZ_CHECK(blocos.size() == m.size() / TMensagemAntiga::TamanhoBloco);
    for (qsizetype i = 0; i < blocos.size(); ++i) {
        const TMensagemAntiga::TBloco& bloco = blocos[i];
        FUZZ_CHECK(bloco.bruto == m.mid(i * TMensagemAntiga::TamanhoBloco, TMensagemAntiga::TamanhoBloco));
        FUZZ_CHECK(bloco.texto.size() == 15 && bloco.Texto().left(13) == digitosCorrigidos(bloco.bruto.mid(1, 13)));
        FUZZ_CHECK(bloco.texto.right(2) == bloco.bruto.right(2));  // repeat marker and flags as sent
        // The alphabet binds '$' blocks only; a block with another first byte counts as valid and
        // may still fail later, when its event is made.
        FUZZ_CHECK(bloco.valido == (bloco.bruto[0] != '$' || alfabetoDoBloco(bloco.bruto)));
        if (!bloco.valido) {
            saidas << "<invalido>";
            continue;
        }
        // Comes before the repeat test, so a repeated block also puts the device on line, while an
        // invalid one does not reach this line.
        d.setStatus(TDispositivo::ON_LINE);
        // `ultimo` lives as long as the connection, so a block can repeat one from an earlier
        // message. A repeat leaves it and the device's other states alone.
        if (bloco.Repete(ultimo)) {
            saidas << "<repeticao>";
            continue;
        }
        std::optional<TEvento> evento;
        try {
            evento = bloco.Evento(d, TEvento::DescricaoPadrao);
        } catch (const EmtCheckFailed&) {
            FUZZ_CHECK(bloco.bruto[0] != '$');  // a '$' block of its alphabet always makes an event
            saidas << "<descartado>";
            continue;
        }
        // Must run before AplicaBloco: the expected code is worked out from the device, which has
        // to be as it was when the event was made.
        confereEvento(d, bloco, *evento);
        TMensagemAntiga::AplicaBloco(d, m, bloco);
        confereDispositivo(d);

        // Later blocks are compared with this text: the 13 corrected characters plus one more,
        // which is the block's repeat marker when its flags are not 0 and 'U' when they are.
        ultimo = bloco.UltimoEvento();
        FUZZ_CHECK(ultimo.size() == 14 && ultimo.left(13) == bloco.Texto().left(13));
        FUZZ_CHECK(ultimo.back() == (bloco.Flags() != 0 ? bloco.Texto()[13] : QChar('U')));

        if (TMensagemAntiga::AtualizaEntradasT520(d, *evento)) {
            FUZZ_CHECK(d.IsT520() && (evento->Usuario() == "098" || evento->Usuario() == "099"));
            const QString entrada = evento->Usuario() == "098" ? d.Ent1() : d.Ent2();
            // A code starting with '3' closes the input and another opens it: "3130" from user 099
            // leaves Ent2 at "FECHADA".
            FUZZ_CHECK(entrada == (evento->CodEvento().startsWith('3') ? "FECHADA" : "ABERTA"));
        }
        const QByteArray resposta = bloco.Resposta(d);
        if (d.IsSelvura())
            FUZZ_CHECK(resposta.size() == 1 && resposta[0] == bloco.texto[1]);
        else
            confereRespostaKeepAlive(d, resposta);
        // Skipped blocks leave a marker in the list as well, so two runs that treat a block
        // differently cannot end with equal lists.
        saidas << resposta;
    }
}

// One connection's messages in turn; what it answered, for the run on a copy.
class Conexao {
public:
    // Takes a copy of the device, so two connections built from the same one share no state.
    Conexao(const TDispositivo& d, const QDateTime& agora) : m_dispositivo(d), m_agora(agora) {}

    void recebe(const QByteArray& m) {
        // The data module's own steps: software commands apart, and a device
        // neither pending nor blocked, on line.
        if (TComandoSoftware::EhComando(m)) return;
        // A device decoded as pending or blocked stops here at every message, so such inputs
        // exercise confereAnuncio but leave the device untouched.
        if (m_dispositivo.IsPendant() || m_dispositivo.IsBlocked()) return;
        m_dispositivo.setStatus(TDispositivo::ON_LINE);

        // Asked for before the message is applied, because the prefix carries the device's key and
        // a 'B' message may change the IMEI.
        const QByteArray status = TMensagemAntiga::StatusParaSoftware(m_dispositivo, m);
        FUZZ_CHECK(status.isEmpty() || status == m || status == "KRV" + m_dispositivo.ID_Produto().toLatin1() + m);
        if (TMensagemAntiga::DeEventos(m))
            aplicaEventos(m_dispositivo, m, m_ultimo, m_saidas);
        else
            aplicaMensagem(m_dispositivo, m, m_agora, m_saidas);
    }

    const TDispositivo& dispositivo() const { return m_dispositivo; }
    const QList<QByteArray>& saidas() const { return m_saidas; }

private:
    TDispositivo m_dispositivo;
    QDateTime m_agora;
    // Empty at the start: the first block is compared with no earlier event.
    QString m_ultimo;
    QList<QByteArray> m_saidas;
};

}  // namespace

void fuzzProtocoloAntigo(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    // The device takes four bytes and the clock four more, in this order; changing it would give
    // kept inputs another meaning.
    const TDispositivo dispositivo = dispositivoDaEntrada(in);
    // 16 bits of days reach from 2000 into 2179.
    const QDate dia = QDate(2000, 1, 1).addDays(in.word());
    // A day has more seconds than 16 bits can count, so the word counts pairs of seconds: the
    // largest, 43199, gives 23:59:58.
    const QDateTime agora(dia, QTime(0, 0).addSecs(in.word() % 43200 * 2));

    Conexao conexao(dispositivo, agora), outra(dispositivo, agora);
    while (!in.atEnd()) {
        const QByteArray m = in.bytes(in.byte());
        // A length byte of 0 gives an empty message, which has no type byte to look at. The length
        // byte is consumed all the same, so the loop moves on.
        if (m.isEmpty()) continue;
        // The data module drops identification messages without their digits.
        if (!DigitosDeIdentificacaoValidos(m)) {
            // Only these four types carry identification digits, so a message of another type must
            // not be dropped here.
            FUZZ_CHECK(QByteArray("!*+B").contains(m[0]));
            continue;
        }
        confereAnuncio(m);
        conexao.recebe(m);
        outra.recebe(m);
    }
    // Compares the final state as well as the answers, since a difference in a stored field need
    // not show in a reply.
    FUZZ_CHECK(retrato(conexao.dispositivo()) == retrato(outra.dispositivo()));
    FUZZ_CHECK(conexao.saidas() == outra.saidas());
}

}  // namespace fuzz
