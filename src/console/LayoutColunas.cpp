/*
 * Saves and loads a device group's grid columns as a text file, one column per line.
 */
#include "console/LayoutColunas.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

#include "data/KRVUtils.h"

namespace console {

QString GrupoDoDispositivo(const QString& palavraDispositivo) {
    return palavraDispositivo == "T520ORVEL" ? QStringLiteral("T520NOVO") : palavraDispositivo;
}

QString ArquivoLayout(const QString& grupo) { return dados::krv::PathDoEXE() + grupo + ".grd"; }

bool SalvaLayout(const QString& grupo, const QList<TColunaLayout>& colunas) {
    // Writes go to a temporary file that replaces the old layout only at commit, so a failed save
    // leaves the old one in place.
    QSaveFile arquivo(ArquivoLayout(grupo));
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
    QTextStream saida(&arquivo);
    for (const TColunaLayout& c : colunas) saida << c.campo << ';' << c.largura << ';' << (c.visivel ? 1 : 0) << '\n';
    // Empties the stream's buffer into the file before commit closes it.
    saida.flush();
    return arquivo.commit();
}

// A line that does not read as a column is skipped.
std::optional<QList<TColunaLayout>> CarregaLayout(const QString& grupo) {
    QFile arquivo(ArquivoLayout(grupo));
    if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
    QList<TColunaLayout> colunas;
    QTextStream entrada(&arquivo);
    while (!entrada.atEnd()) {
        const QStringList partes = entrada.readLine().split(';');
        bool larguraOk = false;
        const int largura = partes.value(1).toInt(&larguraOk);
        // value(1) is empty when the field is missing, so "NOME;120" is dropped here, as is
        // "NOME;abc;1"; "NOME;120;1" is kept.
        if (partes.size() != 3 || partes[0].isEmpty() || !larguraOk) continue;
        colunas.append({partes[0], largura, partes[2] == "1"});
    }
    return colunas;
}

}  // namespace console
