#pragma once

#include <QDialog>
#include <array>
#include <optional>

#include "link/ModelosDispositivos.h"
#include "programmer/editors/RegistrosSemFio.h"

class QComboBox;
class QLineEdit;

namespace programador {

class TSemFioZentra32;

// The learn dialog of one kind of wireless device: the serial, the choice
// (zone, user or address) and a remote control's four keys. "OK" hands the
// entry to the page's logic: a refusal shows its balloon; a device for the
// panel leaves the dialog open, without blocking, until the panel's answer
// closes it. Closing clears the fields and the kind's editing mark.
class TFrmApreender : public QDialog {
    Q_OBJECT
public:
    TFrmApreender(TSemFioZentra32& semFio, enlace::TTipoDispositivo tipo, QWidget* parent = nullptr);

    // For a new device (none) or for a change of the row shown in `alterar`.
    void Prepara(const std::optional<TEntradaAprender>& alterar);
    TEntradaAprender Entrada() const;

    QLineEdit& Serie() const { return *m_serie; }
    QComboBox& Escolha() const { return *m_escolha; }
    QComboBox& Tecla(int i) const { return *m_teclas.at(i); }

    void done(int resultado) override;

private:
    void ok();

    TSemFioZentra32& m_semFio;
    enlace::TTipoDispositivo m_tipo;
    QLineEdit* m_serie;
    QComboBox* m_escolha;
    std::array<QComboBox*, 4> m_teclas{};
};

}  // namespace programador
