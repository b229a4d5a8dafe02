#pragma once

#include <QList>
#include <QString>
#include <optional>

// The device grid's column layout of each device group, kept in the file
// "<group>.grd" of the program's folder: one line per column, in the grid's
// order, "FIELD;width;1" (shown) or "FIELD;width;0" (hidden).
namespace console {

struct TColunaLayout {
    QString campo;
    int largura = 0;
    bool visivel = true;

    bool operator==(const TColunaLayout&) const = default;
};

// The group word of a device word: the layout file's name ("T520ORVEL" shares
// "T520NOVO"'s layout).
QString GrupoDoDispositivo(const QString& palavraDispositivo);

QString ArquivoLayout(const QString& grupo);

bool SalvaLayout(const QString& grupo, const QList<TColunaLayout>& colunas);
// Nothing when the group has no layout file (the grid keeps its default columns).
std::optional<QList<TColunaLayout>> CarregaLayout(const QString& grupo);

}  // namespace console
