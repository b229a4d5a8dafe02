/*
 * Presents one kind's device table to a Qt view without copying the rows: counts and cells are
 * read from the table at each call. Colunas picks the column list for the kind, and that list
 * drives the column count, the titles and the key by which a cell is looked up in its row. Since
 * the model holds only a reference, the table must outlive it, and Atualiza must be called after
 * the table changes.
 */
#include "programmer/editors/gui/TModeloDispositivos.h"

#include <QColor>
#include <QDateTime>
#include <span>

#include "programmer/editors/TiposSemFio.h"

namespace programador {

using enlace::TTipoDispositivo;

namespace {

// titulo is the heading shown, as UTF-8; coluna is the key of the value in the row's map.
struct TColunaGrade {
    const char* titulo;
    const char* coluna;
};

constexpr TColunaGrade kSensores[] = {
    {"Nº SÉRIE", "NUM_SERIE_PK"}, {"TIPO", "TIPO"},           {"ESTADO", "ESTADO"},
    {"BAT. BAIXA", "BAT_FRACA"},  {"ZONA", "ZONA"},           {"SINAL", "NIVEL_SINAL"},
    {"VERSAO", "VERSAO"},         {"DESCRICÃO", "NOME_ZONA"}, {"ÚLTIMA TRANSMISSÃO", "DATAHORA"},
};
constexpr TColunaGrade kControles[] = {
    {"Nº SÉRIE", "NUM_SERIE_PK"}, {"TIPO", "TIPO"},       {"BAT. BAIXA", "BAT_FRACA"},
    {"VERSAO", "VERSAO"},         {"USUÁRIO", "USUARIO"}, {"DESCRICAO", "NOME_USUARIO"},
};
// The keys differ between kinds even under equal titles: "SINAL" reads SINAL here but NIVEL_SINAL
// for sensors, and the last transmission reads ULTIMA_TRANSMISSAO instead of DATAHORA.
constexpr TColunaGrade kTeclados[] = {
    {"Nº SÉRIE", "NUM_SERIE_PK"},
    {"TIPO", "TIPO"},
    {"ESTADO", "ESTADO"},
    {"BAT. BAIXA", "BAT_FRACA"},
    {"ENDERECO", "ENDERECO"},
    {"SINAL", "SINAL"},
    {"VERSAO", "VERSAO"},
    {"AC", "AC"},
    {"ÚLTIMA TRANSMISSÃO", "ULTIMA_TRANSMISSAO"},
};

std::span<const TColunaGrade> Colunas(TTipoDispositivo tipo) {
    switch (tipo) {
        case TTipoDispositivo::Sensor: return kSensores;
        case TTipoDispositivo::Controle: return kControles;
        case TTipoDispositivo::Teclado: break;
    }
    // Keyboards leave the switch by break, so this return also serves a value outside the enum and
    // the function has a result on every path.
    return kTeclados;
}

}  // namespace

TModeloDispositivos::TModeloDispositivos(const enlace::TTabelaDispositivos& tabela, TTipoDispositivo tipo,
                                         QObject* parent)
    : QAbstractTableModel(parent), m_tabela(tabela), m_tipo(tipo) {}

void TModeloDispositivos::Atualiza() {
    // Nothing happens between the two calls because the table has already changed. A reset makes
    // views drop their selection and current index, so whoever needs them must restore them
    // afterwards.
    beginResetModel();
    endResetModel();
}

// A valid parent means a child level, which a flat table does not have.
int TModeloDispositivos::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : m_tabela.Quantidade(); }

int TModeloDispositivos::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : int(Colunas(m_tipo).size());
}

QVariant TModeloDispositivos::data(const QModelIndex& indice, int papel) const {
    // The table can shrink before the view is told, so an old index may point past its end.
    if (!indice.isValid() || indice.row() >= m_tabela.Quantidade()) return {};
    const QVariantMap& linha = m_tabela.Linha(indice.row());
    // An empty variant leaves the view's own text colour in place.
    if (papel == Qt::ForegroundRole) return LinhaDoArquivo(linha) ? QVariant(QColor(Qt::red)) : QVariant();
    if (papel != Qt::DisplayRole) return {};
    // A row without the key gives an invalid variant, which shows as an empty cell.
    const QVariant valor = linha.value(QString::fromLatin1(Colunas(m_tipo)[indice.column()].coluna));
    if (valor.typeId() == QMetaType::QDateTime) return valor.toDateTime().toString("dd/MM/yyyy HH:mm:ss");
    return valor;
}

QVariant TModeloDispositivos::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    // The section is checked here because indexing a span checks no bounds.
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole || secao < 0 || secao >= columnCount()) return {};
    return QString::fromUtf8(Colunas(m_tipo)[secao].titulo);
}

}  // namespace programador
