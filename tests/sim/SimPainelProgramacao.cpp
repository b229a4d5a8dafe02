/*
 * Answers programming frames from an in-memory image, device lists and event buffers that tests
 * may read and change directly. recebe checks a frame, records it, takes at most one scripted
 * fault and, unless the fault replaces the answer, calls responde, which picks the handler by
 * command byte. Handlers change the state first and then wrap their data with resposta. An empty
 * answer means silence on the line. State carries over between frames: image writes, learned
 * devices, arm requests, the events package and held-back answers all affect later replies.
 */
#include "sim/SimPainelProgramacao.h"

#include "sim/Bytes.h"

namespace sim {

namespace {

// Tagged length of the answer to each command ("KRV" and the check byte included).
struct TamanhoAnswer {
    quint8 comando;
    int tamanho;
};
// responde takes five off these lengths to size the data: three for the tag, one for the reply
// byte, one for the check. Thus 0x93, at 9, carries four data bytes, in either mode.
constexpr TamanhoAnswer kTamanhos[] = {
    {0x80, 6},  {0x81, 6}, {0x82, 65}, {0x83, 6},  {0x84, 6}, {0x85, 60}, {0x86, 6},  {0x87, 6},  {0x88, 54},
    {0x89, 6},  {0x90, 6}, {0x91, 6},  {0x92, 6},  {0x93, 9}, {0x94, 6},  {0x95, 18}, {0x96, 6},  {0xA0, 6},
    {0xA1, 69}, {0xA2, 6}, {0xA3, 6},  {0xA4, 18}, {0xA5, 6}, {0xCA, 30}, {0xE2, 31}, {0xE3, 57}, {0x74, 40},
};

int tamanhoResposta(quint8 comando) {
    for (const auto& t : kTamanhos)
        if (t.comando == comando) return t.tamanho;
    // Zero marks an unknown command, which responde turns into no answer.
    return 0;
}

// The wireless commands of each device list, its record length, how many
// records a page of the list holds, and where a learn frame's number goes.
struct ListaSemFio {
    quint8 aprender, aprenderArquivo, alterar, apagar, apagarTodos, ler;
    int tamanho, porPagina, posicaoNumero;
    QList<QByteArray> SimPainelProgramacao::*registros;
};
// A page must fill the tagged length in kTamanhos: 15 * 4 + 5 = 65 for 0x82, 11 * 5 + 5 = 60 for
// 0x85, 16 * 4 + 5 = 69 for 0xA1.
const ListaSemFio kListas[] = {
    {0x80, 0x86, 0x90, 0x81, 0x92, 0x82, 15, 4, 4, &SimPainelProgramacao::sensores},
    {0x83, 0x87, 0x91, 0x84, 0x94, 0x85, 11, 5, 4, &SimPainelProgramacao::controles},
    {0x96, 0xA2, 0xA5, 0xA0, 0xA3, 0xA1, 16, 4, 7, &SimPainelProgramacao::teclados},
};

const ListaSemFio* listaDe(quint8 c) {
    for (const auto& l : kListas)
        if (c == l.aprender || c == l.aprenderArquivo || c == l.alterar || c == l.apagar || c == l.apagarTodos ||
            c == l.ler)
            return &l;
    return nullptr;
}

// A device record as the panel lists a newly learned one: the serial, its
// number (zone, user or address), a remote control's keys, version 1.0.
QByteArray registroAprendido(const ListaSemFio& l, const QByteArray& quadro) {
    // Fields not set below stay zero. The frame must have at least seven bytes, since its byte 6
    // is read for the number.
    QByteArray r(l.tamanho, '\0');
    r.replace(0, 4, quadro.mid(2, 4));
    r[l.posicaoNumero] = quadro[6];
    // The version follows the number in sensor and control records (byte 5), but follows the
    // serial in keypad records (byte 4), whose number sits at byte 7.
    r[l.posicaoNumero == 4 ? 5 : 4] = char(0x10);
    if (l.tamanho == 11) r.replace(7, 4, quadro.mid(7, 4));
    return r;
}

bool aprender(quint8 comando) {
    switch (comando) {
        case 0x80:
        case 0x83:
        case 0x86:
        case 0x87:
        case 0x89:
        case 0x90:
        case 0x91:
        case 0x96:
        case 0xA2:
        case 0xA5: return true;
        default: return false;
    }
}

// Packs two digits into a byte, the first in the high half, and fills up to three bytes with 0xFF:
// "1234" becomes 0x12 0x34 0xFF.
QByteArray senhaEmpacotada(const QString& senha) {
    QByteArray r;
    for (int i = 0; i + 1 < senha.size(); i += 2) r += char((senha[i].digitValue() << 4) | senha[i + 1].digitValue());
    while (r.size() < 3) r += char(0xFF);
    return r;
}

}  // namespace

SimPainelProgramacao::SimPainelProgramacao(Modo modo, int produto, quint8 versao) : m_modo(modo), m_produto(produto) {
    // The pattern fills the image first, as the version and product bytes are then written over
    // it. Values wrap at 256: block 1 starts with 24 * 7 + 1 = 169.
    for (int i = 0; i < int(imagem.size()); ++i) imagem[i] = quint8(i * 7 + i / kBytesPorBloco);
    imagem[63 * kBytesPorBloco + 14] = versao;
    if (modulo()) imagem[63 * kBytesPorBloco + 17] = quint8(produto);
    int tamanhoStatus = 33;
    if (produto == 162)
        tamanhoStatus = 67;
    else if (produto >= 160 && produto <= 163)
        tamanhoStatus = versao >= 0x35 ? 69 : 67;
    // The lengths above are tagged ones, so five come off: product 160 with version 0x35 keeps 69
    // - 5 = 64 data bytes.
    status = QByteArray(tamanhoStatus - 5, '\0');
    produtoHandshake = quint8(produto);
}

int SimPainelProgramacao::tamanhoQuadro(quint8 comando) {
    switch (comando) {
        case 0x74: return 52;
        case 0xCA: return 28;
        case 0x83:
        case 0x87:
        case 0x91: return 12;
        default: return 8;
    }
}

void SimPainelProgramacao::programaFalha(FalhaPainel falha, int vezes) {
    for (int i = 0; i < vezes; ++i) m_falhas.push_back(falha);
}

QByteArray SimPainelProgramacao::resposta(quint8 respostaByte, const QByteArray& dados) const {
    // The check byte is worked out before the tag is put in front, so it covers the same bytes in
    // both modes.
    QByteArray corpo = umByte(respostaByte) + dados;
    corpo += char(xorDe(corpo));
    return m_modo == Modo::ComTag ? "KRV" + corpo : corpo;
}

SimPainelProgramacao::Saida SimPainelProgramacao::recebe(const QByteArray& quadro) {
    // A rejected frame is not recorded and uses up no scripted fault.
    if (quadro.size() < 3 || byteEm(quadro, 0) != 0xB3 || xorDe(quadro) != 0) return {};
    quadrosRecebidos << quadro;
    // The panel moves to the next events package even when its answer is lost.
    if (byteEm(quadro, 1) == 0xE2 && byteEm(quadro, 2) == 'U') ++m_pacote;
    // An accepted frame uses up a fault even if the panel has no answer to it. The value -1
    // matches no case, so responde runs.
    const FalhaPainel falha = m_falhas.empty() ? FalhaPainel(-1) : m_falhas.front();
    if (!m_falhas.empty()) m_falhas.pop_front();

    Saida saida;
    QByteArray r;
    // The first four faults skip responde, so a write or learn they hit does not take effect. The
    // wrong-check, split and held-back faults alter only the answer, after the state has changed.
    switch (falha) {
        case FalhaPainel::Silencio: return {};
        case FalhaPainel::Queda: saida.derrubar = true; return saida;
        case FalhaPainel::Ocupado: r = resposta(0xAA, {}); break;
        case FalhaPainel::Recusa: r = resposta(0x99, {}); break;
        default: r = responde(quadro); break;
    }
    if (r.isEmpty()) return {};
    if (falha == FalhaPainel::CheckErrado) r[r.size() - 1] = char(~byteEm(r, r.size() - 1));
    if (falha == FalhaPainel::Juntada) {
        m_retida += r;
        return {};
    }
    // Held answers pile up until a later answer is written, busy and refused ones included;
    // silence or a drop leaves them waiting.
    r.prepend(m_retida);
    m_retida.clear();
    if (falha == FalhaPainel::Partida)
        saida.escritas << r.left(r.size() / 2) << r.mid(r.size() / 2);
    else
        saida.escritas << r;
    return saida;
}

QByteArray SimPainelProgramacao::bloco(int n) const {
    // A 0x88 read of a module's block 63 also asks for block 64, which comes back as 0xFF bytes.
    if (n < 0 || n >= blocos()) return QByteArray(kBytesPorBloco, modulo() ? char(0xFF) : '\0');
    return QByteArray(reinterpret_cast<const char*>(imagem.data()) + n * kBytesPorBloco, kBytesPorBloco);
}

QByteArray SimPainelProgramacao::responde(const QByteArray& quadro) {
    const quint8 comando = byteEm(quadro, 1);
    switch (comando) {
        case 0x36: return respondeStatus(quadro);
        case 0x74: return respondeIdentificacao(quadro);
        case 0x28: return respondeHandshake(quadro);
        case 0xCA: return respondeEscrita(quadro);
        case 0x88: return resposta(0x88, quadro.mid(2, 1) + bloco(byteEm(quadro, 2)) + bloco(byteEm(quadro, 2) + 1));
        case 0xE3: {
            const int pacote = byteEm(quadro, 2);
            // Package 2 holds records 10 to 14; a short or missing package is padded to 50 bytes
            // with 0xFF.
            const QByteArray registros = eventosBuffer.mid(5 * pacote, 5).join();
            return resposta(0xE3, doisBytes(quint16(pacote)) + registros.leftJustified(50, char(0xFF)));
        }
        case 0xE2:
            // m_pacote starts at -1, so the first "U" serves package 0. A request before that gets
            // number 0xFFFF and 0xFF records.
            return resposta(
                0xE2, doisBytes(quint16(m_pacote)) +
                          pacotesBuffer.value(m_pacote, QByteArray(24, char(0xFF))).leftJustified(24, '\0', true));
        default: break;
    }
    // This test must precede aprender: commands such as 0x80 match both, and only respondeSemFio
    // updates the lists.
    if (listaDe(comando)) return respondeSemFio(quadro);
    if (aprender(comando)) return resposta(comando, umByte(resultadoAprender));
    const int n = tamanhoResposta(comando);
    if (n == 0) return {};
    // Lists answer empty (0xFF records); deletions and diagnoses with zeros.
    const bool lista = comando == 0x82 || comando == 0x85 || comando == 0xA1;
    return resposta(comando, QByteArray(n - 5, lista ? char(0xFF) : '\0'));
}

QByteArray SimPainelProgramacao::respondeSemFio(const QByteArray& quadro) {
    const quint8 c = byteEm(quadro, 1);
    const ListaSemFio& l = *listaDe(c);
    QList<QByteArray>& lista = this->*l.registros;
    const QByteArray serie = quadro.mid(2, 4);
    // The search runs afresh at each call and gives the first record with the frame's serial, or
    // -1.
    const auto indice = [&] {
        for (qsizetype i = 0; i < lista.size(); ++i)
            if (lista[i].left(4) == serie) return i;
        return qsizetype(-1);
    };
    if (c == l.ler) {
        QByteArray pagina;
        // Page 1 of the sensors gives records 4 to 7, with 0xFF in place of missing ones.
        for (int i = 0; i < l.porPagina; ++i)
            pagina += lista.value(byteEm(quadro, 2) * l.porPagina + i, QByteArray(l.tamanho, char(0xFF)));
        return resposta(c, pagina);
    }
    if (c == l.apagar || c == l.apagarTodos) {
        if (c == l.apagarTodos)
            lista.clear();
        else if (indice() >= 0)
            lista.removeAt(indice());
        // The result is 0 even when the serial was not in the list.
        return resposta(c, umByte(0));
    }
    const quint8 resultado = resultadosAprender.isEmpty() ? resultadoAprender : resultadosAprender.takeFirst();
    if (resultado == 1) {
        // A change keeps the record's place in the list. A change for an unknown serial, or a
        // learn for a known one, appends a record.
        if (c == l.alterar && indice() >= 0)
            lista[indice()] = registroAprendido(l, quadro);
        else
            lista << registroAprendido(l, quadro);
    }
    return resposta(c, umByte(resultado));
}

// 0xB3 0x28, PC code, panel code, mode: wrong codes 0xD5; a callback request
// ("V") is taken ("V") or refused for want of a phone ("U"); else the product
// and the version byte.
QByteArray SimPainelProgramacao::respondeHandshake(const QByteArray& quadro) {
    if (!codigosHandshake.isEmpty() && quadro.mid(2, 4) != codigosHandshake) return resposta(0xD5, {});
    if (byteEm(quadro, 6) == 'V') return resposta(telefoneCallback ? 'V' : 'U', {});
    // The version comes from the image, so a write to block 63 changes later handshakes.
    return resposta(0x28, umByte(produtoHandshake) + umByte(imagem[63 * kBytesPorBloco + 14]));
}

QByteArray SimPainelProgramacao::respondeStatus(const QByteArray& quadro) {
    const quint8 sub = byteEm(quadro, 2);
    const quint8 particao = byteEm(quadro, 3);
    // Only arm requests for partition 0 are counted. With armarAposPedidos at 3, the third sets
    // the bit; disarming does not reset the count, so the next request arms at once.
    if (sub == 1 && particao == 0 && ++m_pedidosArmar >= armarAposPedidos) status[6] = char(byteEm(status, 6) | 0x01);
    if (sub == 2 && particao == 0) status[6] = char(byteEm(status, 6) & ~0x03);
    return resposta(0x36, status);
}

QByteArray SimPainelProgramacao::respondeEscrita(const QByteArray& quadro) {
    if (quadro.size() != 28) return {};
    const quint8 n = byteEm(quadro, 2);
    QByteArray eco = quadro.mid(2, 25);
    // 0xDB is 219, beyond the last block, so it can mean the clock. Bytes 3 to 8 are second,
    // minute, hour, day, month and year in BCD.
    if (n == 0xDB) {
        auto b = [&](int i) { return deBcd(byteEm(quadro, i)); };
        dataHoraGravada = QDateTime(QDate(2000 + b(8), b(7), b(6)), QTime(b(5), b(4), b(3)));
    } else if (modulo() && n < blocos()) {
        // The module keeps its identity (bytes 2 to 23 of block 62) and
        // echoes the block as it stored it.
        const int primeiroGuardado = n == 62 ? 2 : kBytesPorBloco;
        for (int i = 0; i < kBytesPorBloco; ++i)
            if (n != 62 || i < primeiroGuardado) imagem[n * kBytesPorBloco + i] = byteEm(quadro, 3 + i);
        eco = umByte(n) + bloco(n);
    } else if (n < kBlocos) {
        for (int i = 0; i < kBytesPorBloco; ++i) imagem[n * kBytesPorBloco + i] = byteEm(quadro, 3 + i);
        // Block 62 echoes only its first data byte.
        if (n == 62) eco = eco.left(2) + QByteArray(kBytesPorBloco - 1, '\0');
    } else {
        return {};
    }
    return resposta(0xCA, eco);
}

QByteArray SimPainelProgramacao::respondeIdentificacao(const QByteArray& quadro) {
    const quint8 byteResposta =
        senhaInstalador.isEmpty() || quadro.mid(2, 3) == senhaEmpacotada(senhaInstalador) ? 0x74 : 0xEE;
    // The 35 data bytes plus five make the 40 listed for 0x74; a refusal has the same length, with
    // its first data byte set to 1.
    QByteArray dados(35, '\0');
    if (byteResposta == 0xEE) dados[0] = 1;
    return resposta(byteResposta, dados);
}

}  // namespace sim
