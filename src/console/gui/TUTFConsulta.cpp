#include "console/gui/TUTFConsulta.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSaveFile>
#include <QTableView>
#include <QVBoxLayout>

#include "console/EscritaRelatorio.h"
#include "console/IMensagens.h"
#include "console/PastaRelatorios.h"
#include "console/gui/PinturaRelatorio.h"
#include "console/gui/TPintorCelula.h"

namespace console {

namespace {

bool gravaBytes(const QString& arquivo, const QByteArray& bytes) {
    QSaveFile f(arquivo);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

// The saved forms: suffix and writer.
struct TFormato {
    const char* sufixo;
    bool (*grava)(const QString&, const TLayoutRelatorio&);
};
const TFormato Formatos[] = {
    {"pdf", &GravaRelatorioPdf},
    {"html", [](const QString& a, const TLayoutRelatorio& l) { return gravaBytes(a, RelatorioEmHtml(l).toUtf8()); }},
    {"rtf", [](const QString& a, const TLayoutRelatorio& l) { return gravaBytes(a, RelatorioEmRtf(l)); }},
};

}  // namespace

TUTFConsulta::TUTFConsulta(const dados::TClientDataSet& eventos, const TCabecalhoRelatorio& cabecalho,
                           IMensagens& mensagens, QWidget* parent)
    : QDialog(parent), m_layout(cabecalho, eventos), m_mensagens(mensagens) {
    setObjectName("UTFConsulta");
    setWindowTitle("Consulta");
    m_modelo.SetDados(eventos);
    m_grade = new QTableView(this);
    m_grade->setModel(&m_modelo);
    m_grade->setItemDelegate(new TPintorCelula(
        "ENVIADO", [] { return false; }, m_grade));
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->verticalHeader()->hide();
    m_grade->resizeColumnsToContents();
    auto* imprimir = new QPushButton("Imprimir", this);
    auto* salvar = new QPushButton("Salvar...", this);
    auto* fechar = new QPushButton("Fechar", this);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton* b : {imprimir, salvar, fechar}) botoes->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grade, 1);
    layout->addLayout(botoes);
    connect(imprimir, &QPushButton::clicked, this, &TUTFConsulta::Imprimir);
    connect(salvar, &QPushButton::clicked, this, [this] {
        const QString arquivo = QFileDialog::getSaveFileName(this, "Salvar relatório", ArquivoRelatorioProposto(),
                                                             "PDF (*.pdf);;HTML (*.html);;RTF (*.rtf)");
        if (!arquivo.isEmpty()) Salvar(arquivo);
    });
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    resize(900, 600);
}

void TUTFConsulta::Imprimir() {
    QPrinter impressora;
    // Without a printer the dialog can only print to a file: in the run folder.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) impressora.setOutputFileName(ArquivoRelatorioProposto());
    QPrintDialog dialogo(&impressora, this);
    if (dialogo.exec() == QDialog::Accepted) PintaRelatorio(impressora, m_layout);
}

bool TUTFConsulta::Salvar(const QString& arquivo) {
    const QString sufixo = QFileInfo(arquivo).suffix().toLower();
    for (const TFormato& f : Formatos)
        if (sufixo == f.sufixo) {
            if (f.grava(arquivo, m_layout)) return true;
            m_mensagens.Erro("Não foi possível gravar " + arquivo);
            return false;
        }
    m_mensagens.Erro("Escolha um arquivo .pdf, .html ou .rtf");
    return false;
}

}  // namespace console
