/*
 * Builds the command frames sent to the device. The other builders only arrange parameters and
 * leave the start byte, length, filling and check byte to MontaQuadro, which takes the length from
 * the command table.
 */
#include "link/Quadros.h"

#include <algorithm>
#include <string>

#include "data/KRVUtils.h"
#include "link/Conversoes.h"
#include "link/TabelaComandos.h"

namespace enlace {

QByteArray MontaQuadro(quint8 comando, const QByteArray& parametros) {
    const TComando* c = ComandoDaTabela(comando);
    if (!c) throw EQuadroInvalido("not a command: " + std::to_string(comando));
    QByteArray quadro;
    quadro.append(char(kInicioQuadro)).append(char(comando)).append(parametros);
    // The table's length counts the start byte and the command but not the check byte, which is
    // added after this test.
    if (quadro.size() > c->tamanho) throw EQuadroInvalido("parameters too long for command " + std::to_string(comando));
    if (c->preenchimento == TPreenchimento::Zeros) quadro.append(c->tamanho - quadro.size(), '\0');
    quadro.append(char(dados::krv::CheckSum(quadro)));
    return quadro;
}

// One parameter byte is given and four zeros fill the rest; B3 xor 36 xor 18 gives the check byte
// 9D.
QByteArray QuadroPollStatus() { return MontaQuadro(kComandoStatus, QByteArray::fromHex("18")); }

QByteArray QuadroLeituraBlocos(int bloco) {
    if (!BlocoValido(bloco)) throw EQuadroInvalido("block " + std::to_string(bloco));
    return MontaQuadro(0x88, QByteArray(1, char(bloco)));
}

QByteArray QuadroEscritaBloco(int bloco, const TImagem& imagem) {
    if (!BlocoValido(bloco)) throw EQuadroInvalido("block " + std::to_string(bloco));
    QByteArray parametros(1, char(bloco));
    parametros.append(reinterpret_cast<const char*>(imagem.data()) + bloco * kBytesPorBloco, kBytesPorBloco);
    return MontaQuadro(0xCA, parametros);
}

QByteArray QuadroDataHora(const QDateTime& agora) {
    const QDate d = agora.date();
    const QTime t = agora.time();
    // 0xDB stands where a block write has its block number. 11:05:30 on 7 March 2024 follows as 30
    // 05 11 07 03 24.
    QByteArray parametros(1, char(0xDB));
    for (int valor : {t.second(), t.minute(), t.hour(), d.day(), d.month(), d.year() - 2000})
        parametros.append(char(IntParaBCD(valor)));
    return MontaQuadro(0xCA, parametros);
}

QByteArray QuadroIdentificacao(const QString& senhaInstalador) {
    // Checked first because fromHex skips characters that are not hex digits and would quietly
    // give a shorter password.
    const bool digitos = !senhaInstalador.isEmpty() && std::all_of(senhaInstalador.begin(), senhaInstalador.end(),
                                                                   [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!digitos || (senhaInstalador.size() != 4 && senhaInstalador.size() != 6))
        throw EQuadroInvalido("the installer password has 4 or 6 digits");
    QByteArray parametros = QByteArray::fromHex(senhaInstalador.toLatin1());
    // Keeps the password field at three bytes: 1234 becomes 12 34 FF and 123456 becomes 12 34 56.
    if (parametros.size() == 2) parametros.append(char(0xFF));
    parametros.append(char(0x04)).append(42, '\0').append('F').append(2, '\0');
    return MontaQuadro(0x74, parametros);
}

std::optional<QByteArray> EmpacotaSerie(const QString& serieDecimal) {
    bool ok = false;
    const quint64 serie = serieDecimal.toULongLong(&ok, 10);
    if (!ok || serie > 0xFFFFFFFFull) return std::nullopt;
    // The zeros on the left keep the result at four bytes: 1234 is 4d2 in hex, padded to 000004d2,
    // which gives 00 00 04 D2.
    return QByteArray::fromHex(QByteArray::number(serie, 16).rightJustified(8, '0'));
}

}  // namespace enlace
