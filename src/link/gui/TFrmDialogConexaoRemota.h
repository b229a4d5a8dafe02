#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "link/ConexaoEthernet.h"
#include "link/TLocalizaDispositivos.h"

namespace enlace {

// The Ethernet connection dialog: the panel's address and port, kept in the
// working image as they are typed, and the installer password. "Ok" checks
// them (a balloon on the refused field) and accepts; the search button opens
// LAN discovery, whose choice fills the address and port.
class TFrmDialogConexaoRemota : public QDialog {
    Q_OBJECT
public:
    // `anteriores`: the address and port kept from the last dialog.
    TFrmDialogConexaoRemota(TImagem& matrizPC, const QString& ipAnterior, const QString& portaAnterior,
                            QWidget* parent = nullptr);

    // Opens the discovery window; tests replace it.
    std::function<std::optional<TDispositivoRede>()> Localizar;

    QLineEdit edtIP;
    QLineEdit edtPorta;
    QLineEdit edtSenha;
    QPushButton btnOk;
    QPushButton btnCancelar;
    QPushButton btnPesquisar;
    // The balloon last shown ("" when none).
    QString Balao() const { return m_balao; }

private:
    void ok();
    void pesquisar();
    void balao(QLineEdit& campo, const QString& texto);

    TImagem& m_matrizPC;
    QString m_balao;
};

}  // namespace enlace
