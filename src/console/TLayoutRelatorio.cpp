#include "console/TLayoutRelatorio.h"

#include <QDateTime>

namespace console {

const QString TLayoutRelatorio::Titulo = "Relatório de eventos";

const QList<TColunaRelatorio>& TLayoutRelatorio::Colunas() {
    static const QList<TColunaRelatorio> colunas{
        {"DATA_HORA", "Data/Hora", 20}, {"CONTA", "Conta", 9},           {"EVENTO", "Evento", 8},
        {"PARTICAO", "Partição", 9},    {"USUARIO", "Zona/Usuário", 13}, {"DESCRICAO", "Descrição", 32},
        {"ENVIADO", "Enviado", 8},
    };
    return colunas;
}

namespace {

QString celula(const dados::TClientDataSet& eventos, int linha, const QString& campo) {
    const QVariant valor = eventos.Valor(linha, campo);
    if (valor.typeId() == QMetaType::QDateTime) return valor.toDateTime().toString("dd/MM/yyyy HH:mm:ss");
    return eventos.Texto(linha, campo);
}

}  // namespace

TLayoutRelatorio::TLayoutRelatorio(TCabecalhoRelatorio cabecalho, const dados::TClientDataSet& eventos)
    : m_cabecalho(std::move(cabecalho)) {
    for (int i = 0; i < eventos.RecordCount(); ++i) {
        QStringList linha;
        for (const TColunaRelatorio& c : Colunas()) linha << celula(eventos, i, c.campo);
        m_linhas << linha;
    }
}

QStringList TLayoutRelatorio::LinhasCabecalho() const {
    return {m_cabecalho.Nome, m_cabecalho.Cidade, m_cabecalho.Telefone};
}

QStringList TLayoutRelatorio::TitulosColunas() const {
    QStringList titulos;
    for (const TColunaRelatorio& c : Colunas()) titulos << c.titulo;
    return titulos;
}

int TLayoutRelatorio::NumeroDePaginas() const {
    return std::max<int>(1, int((m_linhas.size() + LinhasPorPagina - 1) / LinhasPorPagina));
}

QList<QStringList> TLayoutRelatorio::Linhas(int pagina) const {
    return m_linhas.mid(qsizetype(pagina) * LinhasPorPagina, LinhasPorPagina);
}

QString TLayoutRelatorio::Rodape(int pagina) const {
    return QString("Página %1 de %2").arg(pagina + 1).arg(NumeroDePaginas());
}

}  // namespace console
