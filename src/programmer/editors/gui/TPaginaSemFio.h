#pragma once

#include <QPointer>
#include <QTabWidget>
#include <functional>
#include <map>
#include <utility>

#include "link/TDispositivosSemFio.h"
#include "link/TEstadoProgramacao.h"
#include "programmer/editors/IJanelaSemFio.h"
#include "programmer/editors/TSemFioZentra32.h"

namespace programador {

class TFrmApreender;
class TGradeSemFio;
class TfrmCadZentra32;

// The Zentra 32 editor's "Dispositivos sem fio" page: the sub-pages
// "Sensores", "Controle Remoto" and "Teclado" with their grids on the data
// module's device tables, and the learn dialogs they open. Its logic follows
// the editor frame (Logica().acompanha); an editor window with sub-pages of its
// own may take the grids into them.
class TPaginaSemFio : public QTabWidget, public IJanelaSemFio {
    Q_OBJECT
public:
    TPaginaSemFio(enlace::TEstadoProgramacao& estado, enlace::TDispositivosSemFio& dispositivos,
                  QWidget* parent = nullptr);

    // The sub-pages: each kind's grid under its title.
    static constexpr std::pair<enlace::TTipoDispositivo, const char*> kSubPaginas[] = {
        {enlace::TTipoDispositivo::Sensor, "Sensores"},
        {enlace::TTipoDispositivo::Controle, "Controle Remoto"},
        {enlace::TTipoDispositivo::Teclado, "Teclado"},
    };

    // The page of a Zentra 32 editor window: its grids on the window's
    // wireless sub-pages, its lists following the window's link and
    // transfers, its buttons enabled while linked. The window owns it.
    static TPaginaSemFio* ColocaEm(TfrmCadZentra32& janela, enlace::TEstadoProgramacao& estado,
                                   enlace::TDispositivosSemFio& dispositivos, std::function<QVariant()> idPainel);

    TSemFioZentra32& Logica() { return m_semFio; }
    TGradeSemFio& Grade(enlace::TTipoDispositivo tipo) const { return *m_grades.at(tipo); }
    // The open learn dialog of a kind; null when none is open.
    TFrmApreender* Dialogo(enlace::TTipoDispositivo tipo) const;
    // The buttons of the three sub-pages enabled or disabled together.
    void HabilitaDispositivosSemFio(bool habilitar);

    bool Pergunta(const QString& texto) override;
    void Mensagem(const QString& texto) override;
    void AbreDialogo(enlace::TTipoDispositivo tipo, const std::optional<TEntradaAprender>& alterar) override;
    void FechaDialogo(enlace::TTipoDispositivo tipo) override;

private:
    TSemFioZentra32 m_semFio;
    std::map<enlace::TTipoDispositivo, TGradeSemFio*> m_grades;
    std::map<enlace::TTipoDispositivo, QPointer<TFrmApreender>> m_dialogos;
};

}  // namespace programador
