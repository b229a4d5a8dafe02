#pragma once

#include <QDialog>
#include <QTimer>
#include <memory>

#include "moduleprogrammer/IJanelaTeste.h"
#include "moduleprogrammer/TTesteAutomatico.h"
#include "moduleprogrammer/TTesteManual.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace t520 {

class TListaPassos;
class TProtocoloModulo;

// A module test window: output buttons, the module's status, and the
// automatic jig test. It is a thin layer over the manual rules and the step
// machine; the module's status answers come from the link while it shows.
class TJanelaTesteModulo : public QDialog, public IJanelaTeste {
    Q_OBJECT
public:
    void envia(char comando) override;
    bool pergunta(const QString& texto, bool aviso) override;
    void erro(const QString& texto) override;

    TTesteAutomatico& teste() { return *m_teste; }
    TTesteManual& manual() { return m_manual; }

protected:
    TJanelaTesteModulo(TProtocoloModulo& protocolo, bool nesko, QWidget* parent);
    // The subclass's step machine, made once the window is.
    void defineTeste(std::unique_ptr<TTesteAutomatico> teste);

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void criaSaidas(QWidget* pai);
    void criaIndicadores(QWidget* pai);
    void criaTesteAutomatico();
    void mostraStatus(quint8 saidas, quint8 entradas);
    void atualiza();

    TProtocoloModulo& m_protocolo;
    bool m_nesko;
    TTesteManual m_manual;
    std::unique_ptr<TTesteAutomatico> m_teste;
    QTimer m_tmrAtencao;
    QCheckBox* ChkBoxModoAuto = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* btnAtualizar = nullptr;
    QPushButton* BtnInciarteste = nullptr;
    QPushButton* btnCancelar = nullptr;
    TListaPassos* InstalLblStatus = nullptr;
    QLabel* LblTesteOK = nullptr;
    QLabel* LblErro = nullptr;
    QLabel* LblTestando = nullptr;
    QLabel* ImgAtencao = nullptr;
    QLabel* LblAcao = nullptr;
    QLabel* LblAcao2 = nullptr;
    QLabel* lblTempo = nullptr;
    QList<std::pair<QLabel*, QLabel*>> m_indicadores;  // shown when the bit is set, and when clear
};

}  // namespace t520
