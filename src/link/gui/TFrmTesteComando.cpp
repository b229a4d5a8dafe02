/*
 * Puts a window on a shared TDepuracaoEnlace: what the user enters goes into its fields, and its
 * signals bring back log lines, counter changes and transfer times. Enviado, Recebido and
 * RespostaModem just forward to that object. Show and hide events keep its JanelaVisivel flag
 * current, and double-clicks find their action through an event filter and a table keyed by
 * widget. The object is held by reference and must outlive the window, whose destructor still
 * writes to it.
 */
#include "link/gui/TFrmTesteComando.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace enlace {

TFrmTesteComando::TFrmTesteComando(TDepuracaoEnlace& depuracao, QWidget* parent)
    : QWidget(parent, Qt::Window), m_depuracao(depuracao) {
    // A spin box stops at 99 by default, which would cut larger counts and times short.
    for (QSpinBox* s : {&edtEnviados, &edtTempoNovoComando, &edtIntervalo}) s->setRange(0, 1000000);
    chkStayOnTop.setText(QStringLiteral("Stay On Top"));
    chkPararDeReceber.setText(QStringLiteral("Parar de receber"));
    btnSair.setText(QStringLiteral("Sair"));
    for (QPlainTextEdit* m : {&memoTX, &memoRX}) {
        m->setReadOnly(true);
        m->setMinimumSize(360, 160);
    }

    auto* grade = new QGridLayout;
    const std::pair<const char*, QWidget*> linhas[] = {
        {"Enviados:", &edtEnviados},
        {"RX Correto:", &lblRxCorreto},
        {"Erro Timeout RX:", &lblErroTimeout},
        {"Erro TX:", &lblErroTX},
        {"Erro Check Sun:", &lblErroCheck},
        {"Tempo para enviar novo comando:", &edtTempoNovoComando},
        {"Lixo TX:", &edtLixoTX},
        {"Intervalo:", &edtIntervalo},
        {"Temp Up/DonwLoad:", &lblTempo},
    };
    int r = 0;
    for (const auto& [rotulo, campo] : linhas) {
        grade->addWidget(new QLabel(QString::fromUtf8(rotulo)), r, 0);
        grade->addWidget(campo, r++, 1);
    }
    auto* opcoes = new QHBoxLayout;
    opcoes->addWidget(&chkStayOnTop);
    opcoes->addWidget(&chkPararDeReceber);
    opcoes->addStretch();
    opcoes->addWidget(&btnSair);
    auto* logs = new QHBoxLayout;
    logs->addWidget(&memoTX);
    logs->addWidget(&memoRX);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grade);
    layout->addLayout(opcoes);
    layout->addLayout(logs);

    connect(&edtEnviados, &QSpinBox::valueChanged, this, [this](int v) {
        // Zero takes the reset path instead of a plain assignment. The labels are refreshed either
        // way, because their percentages depend on the sent count.
        if (v == 0)
            m_depuracao.ZeraEnviados();
        else
            m_depuracao.Enviados = v;
        AtualizaContadores();
    });
    connect(&edtLixoTX, &QLineEdit::textChanged, this, [this](const QString& t) { m_depuracao.LixoTX = t; });
    connect(&edtIntervalo, &QSpinBox::valueChanged, this, [this](int v) { m_depuracao.IntervaloMs = v; });
    connect(&chkPararDeReceber, &QCheckBox::toggled, this, [this](bool b) { m_depuracao.PararDeReceber = b; });
    connect(&chkStayOnTop, &QCheckBox::toggled, this, [this](bool b) {
        // Changing a window flag hides a visible window, so show() has to follow.
        setWindowFlag(Qt::WindowStaysOnTopHint, b);
        show();
    });
    connect(&btnSair, &QPushButton::clicked, this, &QWidget::close);
    connect(&m_depuracao, &TDepuracaoEnlace::Registro, this, [this](bool envio, const QStringList& linhas) {
        for (const QString& l : linhas) (envio ? memoTX : memoRX).appendPlainText(l);
    });
    connect(&m_depuracao, &TDepuracaoEnlace::ContadoresMudaram, this, &TFrmTesteComando::AtualizaContadores);
    // The spin box's own edit takes its clicks.
    zeraPorDuploClique(*edtEnviados.findChild<QLineEdit*>(), TContadorDepuracao::Enviados);
    zeraPorDuploClique(lblRxCorreto, TContadorDepuracao::RxCorreto);
    zeraPorDuploClique(lblErroTimeout, TContadorDepuracao::ErroTimeout);
    zeraPorDuploClique(lblErroTX, TContadorDepuracao::ErroTX);
    zeraPorDuploClique(lblErroCheck, TContadorDepuracao::ErroCheckSum);
    limpaPorDuploClique(memoTX);
    limpaPorDuploClique(memoRX);
    connect(&m_depuracao, &TDepuracaoEnlace::TempoTransferencia, this, &TFrmTesteComando::TempoTransferencia);
    AtualizaContadores();
}

// By the time the QWidget base is destroyed, this class's hideEvent can no longer be reached, so
// the flag is cleared here.
TFrmTesteComando::~TFrmTesteComando() { m_depuracao.JanelaVisivel = false; }

void TFrmTesteComando::showEvent(QShowEvent* evento) {
    m_depuracao.JanelaVisivel = true;
    QWidget::showEvent(evento);
}

void TFrmTesteComando::hideEvent(QHideEvent* evento) {
    m_depuracao.JanelaVisivel = false;
    QWidget::hideEvent(evento);
}

// The action is stored under the widget's address; registering the same widget again replaces its
// action.
void TFrmTesteComando::zeraPorDuploClique(QWidget& campo, TContadorDepuracao contador) {
    campo.installEventFilter(this);
    m_duploClique.insert(&campo, [this, contador] { m_depuracao.Zera(contador); });
}

// A text edit's mouse events arrive at its viewport, so both the filter and the table key use the
// viewport. The action holds a reference to the log, which must live as long as the entry.
void TFrmTesteComando::limpaPorDuploClique(QPlainTextEdit& log) {
    log.viewport()->installEventFilter(this);
    m_duploClique.insert(log.viewport(), [&log] { log.clear(); });
}

bool TFrmTesteComando::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::MouseButtonDblClick)
        if (const auto acao = m_duploClique.value(objeto)) {
            acao();
            // Consuming the double-click keeps the widget from also acting on it, such as by
            // selecting a word.
            return true;
        }
    return QWidget::eventFilter(objeto, evento);
}

void TFrmTesteComando::AtualizaContadores() {
    // Without the blocker, setValue would run the valueChanged handler, which writes the count and
    // calls this method again. It also matters above the range: a count of 1200000 is shown as
    // 1000000 and is not written back.
    const QSignalBlocker bloqueio(edtEnviados);
    edtEnviados.setValue(m_depuracao.Enviados);
    // For example, n = 5 with a Percentual of 12.5 gives "5 (12.5%)".
    auto texto = [this](int n) { return QStringLiteral("%1 (%2%)").arg(n).arg(m_depuracao.Percentual(n), 0, 'f', 1); };
    lblRxCorreto.setText(texto(m_depuracao.RxCorreto));
    lblErroTimeout.setText(texto(m_depuracao.ErroTimeout));
    lblErroTX.setText(texto(m_depuracao.ErroTX));
    lblErroCheck.setText(texto(m_depuracao.ErroCheckSum));
}

void TFrmTesteComando::Enviado(const QByteArray& texto, bool pular) { m_depuracao.Enviado(texto, pular); }

void TFrmTesteComando::Recebido(const QByteArray& texto) { m_depuracao.Recebido(texto); }

void TFrmTesteComando::RespostaModem(int codigo) { m_depuracao.RespostaModem(codigo); }

void TFrmTesteComando::TempoTransferencia(qint64 ms) { lblTempo.setText(QStringLiteral("%1 ms").arg(ms)); }

}  // namespace enlace
