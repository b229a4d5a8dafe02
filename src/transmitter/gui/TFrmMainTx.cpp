/*
 * Builds the transmitter's window and its tray icon, and links them to the rest of the program
 * through one signal and one message method. The constructor does all the setup; a short timer
 * then hides the window, and the tray menu brings it back. Without a tray the icon pointer stays
 * null, and messages are dropped.
 */
#include "transmitter/gui/TFrmMainTx.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QVBoxLayout>

#include "platform/MemoriaResidual.h"

namespace tx {

namespace {

const QString kTitulo = QStringLiteral("KRV Veltra Com - TX Eventos");
const QString kDicaDaBandeja = QStringLiteral("KRV Veltra Com\nTX Eventos");
constexpr int kMinimizaMs = 200;

}  // namespace

TFrmMainTx::TFrmMainTx(QWidget* parent) : QWidget(parent) {
    setWindowTitle(kTitulo);

    auto* titulo = new QLabel(kTitulo);
    titulo->setStyleSheet(QStringLiteral("font-weight: bold; color: blue;"));
    auto* descricao = new QLabel(QStringLiteral(
        "Programa responsável em enviar os eventos recebidos pelo Veltra Com para o software de monitomento."));
    descricao->setWordWrap(true);
    auto* configuracoes = new QLabel(
        QStringLiteral("As configurações desse software como: Porta serial, protocolo que comunicação, etc..\n"
                       "Estão no software Veltra Com na aba configurações>>monitoramento."));
    configuracoes->setWordWrap(true);
    auto* versao = new QLabel(QStringLiteral("Versão 2.0.1.5"));
    auto* fechar = new QPushButton(QStringLiteral("Fechar tela"));
    auto* enviar = new QPushButton(QStringLiteral("Enviar Eventos"));
    // Hidden explicitly, so showing the window later does not reveal it; its click stays connected
    // to the signal.
    enviar->setVisible(false);

    auto* layout = new QVBoxLayout(this);
    // The labels and buttons were created without a parent. Adding them to the window's layout
    // makes the window their owner, which deletes them with itself.
    for (QWidget* w :
         {static_cast<QWidget*>(titulo), static_cast<QWidget*>(descricao), static_cast<QWidget*>(configuracoes),
          static_cast<QWidget*>(versao), static_cast<QWidget*>(fechar), static_cast<QWidget*>(enviar)})
        layout->addWidget(w);

    connect(fechar, &QPushButton::clicked, this, &QWidget::hide);
    connect(enviar, &QPushButton::clicked, this, &TFrmMainTx::enviarEventos);

    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        m_tray = new QSystemTrayIcon(style()->standardIcon(QStyle::SP_ComputerIcon), this);
        m_tray->setToolTip(kDicaDaBandeja);
        // The tray icon does not take ownership of its context menu, so the window is made the
        // parent.
        auto* menu = new QMenu(this);
        menu->addAction(QStringLiteral("Abrir"), this, &TFrmMainTx::abrir);
        m_tray->setContextMenu(menu);
        m_tray->show();
    }

    // Shown minimised, then hidden once the window exists.
    m_TmrMinimizaFrm.setSingleShot(true);
    connect(&m_TmrMinimizaFrm, &QTimer::timeout, this, &QWidget::hide);
    // The timeout can only arrive once the event loop runs, so the caller still has time to show
    // the window minimised first.
    m_TmrMinimizaFrm.start(kMinimizaMs);

    // Hands memory that is no longer used back to the system once a day.
    platform::liberaMemoriaResidualDiariamente(*this);
}

void TFrmMainTx::mostraAviso(const QString& texto) {
    // Rebuilt from the fixed text each time, so a new message replaces the previous one instead of
    // adding to it.
    if (m_tray) m_tray->setToolTip(kDicaDaBandeja + QLatin1Char('\n') + texto);
}

void TFrmMainTx::abrir() {
    // Leaves the minimised state as well as the hidden one; raising alone would do neither.
    showNormal();
    raise();
    activateWindow();
}

}  // namespace tx
