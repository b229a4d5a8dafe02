/*
 * Reads the input as one device-list answer and checks the lines made from it by tracing them back
 * to the raw text. The lookup callback records the IMEIs asked about, so the loop can tell that an
 * offered line was looked up and had no client.
 */
#include "FuzzListaImei.h"

#include <QString>
#include <QStringList>

#include "FuzzCheck.h"
#include "programmer/TListaImei.h"

namespace fuzz {

namespace {

// A client exists for every IMEI of odd length.
bool temCliente(const QString& imei) { return imei.size() % 2 == 1; }

}  // namespace

void fuzzListaImei(const uint8_t* data, size_t size) {
    const QString resposta = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));
    QStringList consultados;
    const QStringList linhas = programador::EntradasListaImei(resposta, [&](const QString& imei) {
        FUZZ_CHECK(!imei.contains(QLatin1Char(' ')) && !imei.contains(QLatin1Char('#')));
        FUZZ_CHECK(resposta.contains(QLatin1Char('#') + imei));
        consultados << imei;
        return temCliente(imei);
    });
    FUZZ_CHECK(!linhas.isEmpty() && linhas.first() == programador::kImeiVazio);
    // The fixed first line belongs to no '#', hence the minus 1.
    FUZZ_CHECK(linhas.size() - 1 <= resposta.count(QLatin1Char('#')));
    FUZZ_CHECK(consultados.size() <= resposta.count(QLatin1Char('#')));
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        const QString& linha = linhas[i];
        FUZZ_CHECK(!linha.isEmpty() && !linha.contains(QLatin1Char('#')));
        // Undoes the display form before searching the answer: "123 - X" goes back to "123 X",
        // found as "#123 X".
        const QString entrada = QString(linha).replace(QStringLiteral(" - "), QStringLiteral(" "));
        FUZZ_CHECK(resposta.contains(QLatin1Char('#') + entrada));
        const qsizetype branco = entrada.indexOf(QLatin1Char(' '));
        const QString imei = branco < 0 ? entrada : entrada.left(branco);
        FUZZ_CHECK(consultados.contains(imei) && !temCliente(imei));
    }
    // The second reading uses the bare predicate, so recording the lookups cannot have influenced
    // the lines.
    FUZZ_CHECK(programador::EntradasListaImei(resposta, temCliente) == linhas);
}

}  // namespace fuzz
