/*
 * Shows a set of events in a grid and prints or saves the report laid out for them. The grid is
 * fed from eventos, while paper and files come from m_layout, which is not rebuilt here. Imprimir
 * and Salvar both hand their work to m_progresso, which runs one task at a time on a worker and
 * brings errors back to the window. The dialog stays open until that work ends.
 */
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
#include "console/TitulosColunas.h"
#include "console/gui/PinturaRelatorio.h"
#include "console/gui/TAjusteColunas.h"
#include "console/gui/TPintorCelula.h"
#include "console/gui/TProgressoTarefa.h"

namespace console {

namespace {

// The saved forms: suffix and writer.
struct TFormato {
    const char* sufixo;
    void (*escreve)(QIODevice&, const TLayoutRelatorio&, const TAvancoRelatorio&);
};
const TFormato Formatos[] = {
    {"pdf", &EscreveRelatorioPdf},
    {"html", &EscreveRelatorioHtml},
    {"rtf", &EscreveRelatorioRtf},
};

}  // namespace

TUTFConsulta::TUTFConsulta(const dados::TClientDataSet& eventos, std::shared_ptr<const TLayoutRelatorio> layout,
                           IMensagens& mensagens, QWidget* parent)
    : QDialog(parent), m_layout(std::move(layout)), m_mensagens(mensagens) {
    setObjectName("UTFConsulta");
    setWindowTitle("Consulta");
    m_modelo.SetColunas(ColunasGradeEventos(), false);
    m_grade = new QTableView(this);
    m_grade->setModel(&m_modelo);
    new TAjusteColunas(*m_grade);
    // The maintenance test is fixed to false, so this grid keeps painting during the maintenance
    // cycle.
    m_grade->setItemDelegate(new TPintorCelula(
        "ENVIADO", [] { return false; }, m_grade));
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->verticalHeader()->hide();
    m_modelo.SetDados(eventos);
    auto* imprimir = new QPushButton("Imprimir", this);
    auto* salvar = new QPushButton("Salvar...", this);
    auto* fechar = new QPushButton("Fechar", this);
    // The buttons must exist before this line, as they are the controls disabled while work runs.
    m_progresso = new TProgressoTarefa({imprimir, salvar, fechar}, this);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(m_progresso, 1);
    botoes->addStretch();
    for (QPushButton* b : {imprimir, salvar, fechar}) botoes->addWidget(b);
    auto* layoutJanela = new QVBoxLayout(this);
    layoutJanela->addWidget(m_grade, 1);
    layoutJanela->addLayout(botoes);
    connect(imprimir, &QPushButton::clicked, this, &TUTFConsulta::Imprimir);
    connect(salvar, &QPushButton::clicked, this, [this] {
        const QString arquivo = QFileDialog::getSaveFileName(this, "Salvar relatório", ArquivoRelatorioProposto(),
                                                             "PDF (*.pdf);;HTML (*.html);;RTF (*.rtf)");
        if (!arquivo.isEmpty()) Salvar(arquivo);
    });
    connect(fechar, &QPushButton::clicked, this, &TUTFConsulta::reject);
    resize(900, 600);
}

// The dialog here; the pages are painted on the worker.
void TUTFConsulta::Imprimir() {
    // Shared because the worker goes on painting after this method has returned; the task's copy
    // keeps the printer alive. The layout is held the same way.
    auto impressora = std::make_shared<QPrinter>();
    // Without a printer the dialog can only print to a file: in the run folder.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) impressora->setOutputFileName(ArquivoRelatorioProposto());
    QPrintDialog dialogo(impressora.get(), this);
    if (dialogo.exec() != QDialog::Accepted) return;
    m_progresso->Executa(
        "Imprimindo...",
        [impressora, layout = m_layout](const TTarefaEmSegundoPlano::TAvanco& avanco) {
            PintaRelatorio(*impressora, *layout, avanco);
        },
        [this](const QString& erro) {
            if (!erro.isEmpty()) m_mensagens.Erro("Não foi possível imprimir: " + erro);
        });
}

// The suffix alone picks the writer, whatever filter was chosen in the dialog: "Junho.PDF" is
// written as PDF, and a name without a suffix is refused. True means that the writing has started,
// not that the file exists; a failure later is reported by the closing callback. False also comes
// back while other work runs.
bool TUTFConsulta::Salvar(const QString& arquivo) {
    const QString sufixo = QFileInfo(arquivo).suffix().toLower();
    const auto formato =
        std::find_if(std::begin(Formatos), std::end(Formatos), [&](const TFormato& f) { return sufixo == f.sufixo; });
    if (formato == std::end(Formatos)) {
        m_mensagens.Erro("Escolha um arquivo .pdf, .html ou .rtf");
        return false;
    }
    return m_progresso->Executa(
        "Gravando " + QFileInfo(arquivo).fileName() + "...",
        [arquivo, escreve = formato->escreve, layout = m_layout](const TTarefaEmSegundoPlano::TAvanco& avanco) {
            // QSaveFile writes to a temporary file and replaces the target only in commit. If the
            // writer throws halfway, a report already saved under that name stays as it was.
            QSaveFile saida(arquivo);
            if (!saida.open(QIODevice::WriteOnly)) throw std::runtime_error(saida.errorString().toStdString());
            escreve(saida, *layout, avanco);
            // Errors such as a full disk may show only here, so the result has to be tested. The
            // exception's text becomes the erro shown to the operator.
            if (!saida.commit()) throw std::runtime_error(saida.errorString().toStdString());
        },
        [this, arquivo](const QString& erro) {
            if (!erro.isEmpty()) m_mensagens.Erro("Não foi possível gravar " + arquivo + ": " + erro);
        });
}

// The disabled "Fechar" does not cover Esc or the window's own close button, which also end in
// reject. The closing callbacks use this dialog, so it must outlast the task.
void TUTFConsulta::reject() {
    if (!m_progresso->EmExecucao()) QDialog::reject();
}

}  // namespace console
