#pragma once

#include <QCheckBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>
#include <functional>

#include "link/TDepuracaoEnlace.h"

namespace enlace {

// The link debug window: the counters with their share of the sent count,
// the junk text and the pause after each send, the transfer time, and the
// logs of what was sent and received. A double-click sets a counter to 0
// and clears a log.
class TFrmTesteComando : public QWidget {
    Q_OBJECT
public:
    explicit TFrmTesteComando(TDepuracaoEnlace& depuracao, QWidget* parent = nullptr);
    ~TFrmTesteComando() override;

    void Enviado(const QByteArray& texto, bool pular = false);
    void Recebido(const QByteArray& texto);
    void RespostaModem(int codigo);
    void TempoTransferencia(qint64 ms);
    void AtualizaContadores();

    QLabel lblRxCorreto, lblErroTimeout, lblErroTX, lblErroCheck, lblTempo;
    QSpinBox edtEnviados, edtTempoNovoComando, edtIntervalo;
    QLineEdit edtLixoTX;
    QCheckBox chkStayOnTop, chkPararDeReceber;
    QPushButton btnSair;
    QPlainTextEdit memoTX, memoRX;

protected:
    void showEvent(QShowEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void zeraPorDuploClique(QWidget& campo, TContadorDepuracao contador);
    void limpaPorDuploClique(QPlainTextEdit& log);

    TDepuracaoEnlace& m_depuracao;
    QHash<QObject*, std::function<void()>> m_duploClique;
};

}  // namespace enlace
