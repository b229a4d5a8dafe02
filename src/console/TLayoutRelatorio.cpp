/*
 * Turns the event rows and the criteria into text cut into pages. The constructor does all the
 * reading of the data set: it wraps the lines under the title, then copies each event into a row
 * of cells in the order of Colunas(). The page methods only slice that copy, and as the lines
 * under the title take room from page 0, NumeroDePaginas and Linhas both start from
 * eventosNaPrimeiraPagina().
 */
#include "console/TLayoutRelatorio.h"

#include <numeric>

namespace console {

const QString TLayoutRelatorio::Titulo = "Relatório de eventos";

// The order here is also that of the cells in a row and of TitulosColunas(). The shares add up to
// 112, the width that LarguraDaLinha() returns.
const QList<TColunaRelatorio>& TLayoutRelatorio::Colunas() {
    // Shares that fit a word processor's 8-point text on A4 too: the date
    // and time on one line, the titles unbroken.
    static const QList<TColunaRelatorio> colunas{
        {"DATA_HORA", "Data/Hora", 22}, {"CONTA", "Conta", 8},           {"EVENTO", "Evento", 9},
        {"PARTICAO", "Partição", 10},   {"USUARIO", "Zona/Usuário", 14}, {"DESCRICAO", "Descrição", 39},
        {"ENVIADO", "Enviado", 10},
    };
    return colunas;
}

int TLayoutRelatorio::LarguraDaLinha() {
    static const int largura = std::accumulate(Colunas().begin(), Colunas().end(), 0,
                                               [](int soma, const TColunaRelatorio& c) { return soma + c.largura; });
    return largura;
}

namespace {

// Besides indenting, this value tells quebra that a continuation line holds no word yet.
const QString Continuacao = "    ";

QString celula(const dados::TClientDataSet& eventos, int linha, const QString& campo) {
    if (campo == "ENVIADO") return eventos.Flag(linha, campo) ? "Sim" : "Não";
    const QVariant valor = eventos.Valor(linha, campo);
    if (valor.typeId() == QMetaType::QDateTime) return valor.toDateTime().toString("dd/MM/yyyy HH:mm:ss");
    return eventos.Texto(linha, campo);
}

// The text broken between words into lines of at most largura characters
// (a longer word is broken where the line ends); the lines after the first
// are indented.
QStringList quebra(const QString& texto, int largura) {
    QStringList linhas;
    QString linha;
    // With largura 10, "abc defghij" would need 3 + 1 + 7 = 11 characters, so "abc" is closed. The
    // indented second word is 11 long as well and is cut, which gives "abc", "    defghi" and "
    // j".
    for (QString palavra : texto.split(' ', Qt::SkipEmptyParts)) {
        const bool comeco = linha.isEmpty() || linha == Continuacao;
        if (!comeco && linha.size() + 1 + palavra.size() > largura) {
            linhas << linha;
            linha = Continuacao;
        }
        if (linha != Continuacao && !linha.isEmpty()) linha += ' ';
        linha += palavra;
        // The indent counts towards the width, so a further turn uses up only largura - 4
        // characters of the word; largura must be above 4 for the loop to end.
        while (linha.size() > largura) {
            linhas << linha.left(largura);
            linha = Continuacao + linha.mid(largura);
        }
    }
    // A blank text yields no line, so a blank criterion takes no room on the page.
    if (!linha.trimmed().isEmpty()) linhas << linha;
    return linhas;
}

}  // namespace

TLayoutRelatorio::TLayoutRelatorio(TCabecalhoRelatorio cabecalho, const dados::TClientDataSet& eventos,
                                   const QStringList& criterios, const QDateTime& emissao)
    : m_cabecalho(std::move(cabecalho)), m_emissao(emissao) {
    for (const QString& texto : QStringList{Emissao()} + criterios) m_sobTitulo << quebra(texto, LarguraDaLinha());
    // The cap leaves at least 40 - 16 = 24 events for the first page. The last line kept gives up
    // a character at full width, so that "…" still fits.
    if (m_sobTitulo.size() > MaxLinhasSobTitulo) {
        m_sobTitulo.resize(MaxLinhasSobTitulo);
        m_sobTitulo.last() = m_sobTitulo.last().left(LarguraDaLinha() - 1) + "…";
    }
    m_linhas.reserve(eventos.RecordCount());
    for (int i = 0; i < eventos.RecordCount(); ++i) {
        QStringList linha;
        for (const TColunaRelatorio& c : Colunas()) linha << celula(eventos, i, c.campo);
        m_linhas << linha;
    }
}

QStringList TLayoutRelatorio::LinhasCabecalho() const {
    QStringList linhas;
    for (const QString& l : {m_cabecalho.Nome, m_cabecalho.Cidade, m_cabecalho.Telefone})
        if (!l.trimmed().isEmpty()) linhas << l;
    return linhas;
}

QString TLayoutRelatorio::Emissao() const { return m_emissao.toString("'Emitido em' dd/MM/yyyy 'às' HH:mm"); }

QStringList TLayoutRelatorio::TitulosColunas() const {
    QStringList titulos;
    for (const TColunaRelatorio& c : Colunas()) titulos << c.titulo;
    return titulos;
}

int TLayoutRelatorio::NumeroDePaginas() const {
    // With 3 lines under the title the first page takes 37 events. Of 100 events 63 remain, and
    // (63 + 39) / 40 = 2 more pages make 3. No events still make one page, which carries the
    // headings.
    const qsizetype depoisDaPrimeira = std::max<qsizetype>(0, m_linhas.size() - eventosNaPrimeiraPagina());
    return 1 + int((depoisDaPrimeira + LinhasPorPagina - 1) / LinhasPorPagina);
}

QList<QStringList> TLayoutRelatorio::Linhas(int pagina) const {
    if (pagina == 0) return m_linhas.mid(0, eventosNaPrimeiraPagina());
    // In the same example page 2 starts at event 37 + 40 = 77. A page past the end gives an empty
    // list.
    return m_linhas.mid(eventosNaPrimeiraPagina() + qsizetype(pagina - 1) * LinhasPorPagina, LinhasPorPagina);
}

QString TLayoutRelatorio::Rodape(int pagina) const {
    return QString("Página %1 de %2").arg(pagina + 1).arg(NumeroDePaginas());
}

}  // namespace console
