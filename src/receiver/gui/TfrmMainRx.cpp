#include "receiver/gui/TfrmMainRx.h"

#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QVBoxLayout>

#include "platform/MemoriaResidual.h"
#include "platform/MessageBus.h"
#include "receiver/TdmLocal.h"

namespace rx {

namespace {
QIcon iconeDoProduto() {
    QPixmap pixmap(32, 32);
    pixmap.fill(QColor(0, 70, 160));
    QPainter p(&pixmap);
    p.setPen(Qt::white);
    p.setFont(QFont("Sans", 11, QFont::Bold));
    p.drawText(pixmap.rect(), Qt::AlignCenter, "RX");
    return QIcon(pixmap);
}
}  // namespace

TfrmMainRx::TfrmMainRx(TdmLocal& dm, QWidget* parent)
    : QWidget(parent), m_dm(dm), m_mensagens(platform::kJanelaReceptor) {
    setObjectName("TfrmMainRx");
    setWindowTitle("KRV Veltra Com - RX Eventos");
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowIcon(iconeDoProduto());

    auto* titulo = new QLabel("KRV Veltra Com - Rx Eventos");
    titulo->setStyleSheet("font-weight: bold; color: blue;");
    auto* texto = new QLabel(QString("Programa responsável em permitir a conexão dos dispositivos .") + "\n" +
                             "As configurações desse software  como: Porta de comunicação, tempo de falha de keep "
                             "alive,  etc ...          Estão no software Veltra Com na aba Configurações.");
    texto->setWordWrap(true);
    auto* fechar = new QPushButton("Fechar Tela");
    connect(fechar, &QPushButton::clicked, this, &QWidget::hide);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(texto);
    layout->addWidget(fechar, 0, Qt::AlignRight);

    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        m_bandeja = new QSystemTrayIcon(iconeDoProduto(), this);
        m_bandeja->setToolTip("KRV Veltra Com RX Eventos");
        auto* menu = new QMenu(this);
        menu->addAction("Abrir", this, [this] { showNormal(); });
        m_bandeja->setContextMenu(menu);
        m_bandeja->show();
    }
    connect(&m_dm, &TdmLocal::aviso, this, &TfrmMainRx::mostraAviso);

    TmrMinimizaFrm.setSingleShot(true);
    TmrMinimizaFrm.setInterval(200);
    connect(&TmrMinimizaFrm, &QTimer::timeout, this, &QWidget::hide);
    TmrMinimizaFrm.start();
    platform::liberaMemoriaResidualDiariamente(*this);

    m_mensagens.onMessage(platform::CMD_FECHAR_RX_EVENTOS, [this](qint64, qint64) {
        WMFechar();
        return 0;
    });
    m_mensagens.onMessage(platform::CMD_RAPAR_RECEBER_EVENTO, [this](qint64, qint64) {
        WMPararReceber();
        return 0;
    });
    m_mensagens.onTrazerParaFrente([this] { showNormal(); });
    connect(&m_termino, &platform::TerminationSignal::requested, this, &TfrmMainRx::terminar);
}

bool TfrmMainRx::escutaMensagens() { return m_mensagens.listen(); }

// Ends this process at once: the device rows keep their state until the next
// start sets every device off line. The database connection goes with the
// process: closing it first cancels the driver's database-event
// subscriptions, which can deadlock (or crash) against an event being
// delivered at that moment, and the server posts some on every commit. Nothing
// acknowledged is lost: an event is acknowledged only once its commit is done.
void TfrmMainRx::WMFechar() { ::_exit(0); }

// Asked to end (SIGTERM): the receiver stops handling and answering at once,
// lets the commits under way finish (bounded), then ends as the close message
// makes it end.
void TfrmMainRx::terminar() {
    QMetaObject::invokeMethod(
        &m_dm, [this] { m_dm.encerra([] { ::_exit(0); }); }, Qt::QueuedConnection);
}

// The data module may run on a thread of its own; the message is answered
// once the stop holds there.
void TfrmMainRx::WMPararReceber() {
    const auto tipo = m_dm.thread() == thread() ? Qt::DirectConnection : Qt::BlockingQueuedConnection;
    QMetaObject::invokeMethod(
        &m_dm, [this] { m_dm.pararDeReceber(); }, tipo);
}

void TfrmMainRx::mostraAviso(const QString& mensagem) {
    if (m_bandeja) m_bandeja->setToolTip("KRV Veltra Com RX Eventos\n" + mensagem);
}

}  // namespace rx
