#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

#include "link/TDispositivosSemFio.h"
#include "link/TEstadoProgramacao.h"
#include "programmer/editors/IJanelaSemFio.h"
#include "programmer/editors/RegistrosSemFio.h"
#include "programmer/editors/TCadeiaSemFio.h"
#include "programmer/editors/TEditor147.h"

namespace enlace {
class OnLine;
}

namespace programador {

// The Zentra 32 editor's wireless page without widgets: the decisions of its
// buttons (one set per kind of device), the learn dialogs' confirmation, the
// outcome of a learn command, and the lists' place in programming files.
//
// While ProgramacaoArquivo is set (a file or the factory image is shown, or
// the row being changed came from a file) a dialog's device changes only the
// table; otherwise it goes to the panel. Buttons that command the panel do
// nothing without an idle link.
class TSemFioZentra32 : public QObject {
    Q_OBJECT
public:
    TSemFioZentra32(enlace::TEstadoProgramacao& estado, enlace::TDispositivosSemFio& dispositivos,
                    IJanelaSemFio& janela, QObject* parent = nullptr);
    // The editor's close empties the three lists (the data module keeps them).
    ~TSemFioZentra32() override;

    // Follows the editor frame: its link and disconnect, and the device lists
    // read after its whole or wireless-page reads and sent after its writes.
    void acompanha(TEditor147& quadro);
    // The editor's link while linked, null once it ended.
    void defineEnlace(enlace::OnLine* online);
    // A disconnect empties the sensor and remote-control lists of what the
    // panel reported (the keypads, and the rows from a file, stay).
    void desconectou();
    // The edited panel's ID_PAINEL, for the rows written.
    void defineIdPainel(std::function<QVariant()> idPainel);

    bool ProgramacaoArquivo = false;
    TCadeiaSemFio& cadeia() { return m_cadeia; }
    enlace::TTabelaDispositivos& tabela(enlace::TTipoDispositivo tipo);

    // The buttons; `linha` is the grid's selected row.
    void Aprender(enlace::TTipoDispositivo tipo);
    void Editar(enlace::TTipoDispositivo tipo, int linha);
    void Apagar(enlace::TTipoDispositivo tipo, int linha);
    void ApagarTodos(enlace::TTipoDispositivo tipo);
    void Atualizar(enlace::TTipoDispositivo tipo);
    void AprenderTodos(enlace::TTipoDispositivo tipo);

    // The runs after "Receber tudo" (or a read of this page) and after
    // "Enviar tudo" (or "Enviar Página" here).
    void LeTudo();
    void EnviaTudo();

    // A learn dialog's "OK".
    enum class TDesfechoDialogo {
        Recusado,  // the balloon shows, nothing changes
        Fecha,     // the table changed: the dialog closes
        Aguarda,   // the command went out: the dialog waits for the panel
        Nada,      // no idle link: nothing happens
    };
    struct TConfirmacao {
        TDesfechoDialogo desfecho;
        std::optional<TRecusaAprender> recusa;
    };
    TConfirmacao Confirma(enlace::TTipoDispositivo tipo, const TEntradaAprender& entrada);
    // The dialog closed: the kind's editing mark is cleared.
    void DialogoFechado(enlace::TTipoDispositivo tipo);

    // A file or the factory image is shown: the lists come from the display
    // image's blocks 103-127, all as rows from a file.
    void MostraArquivo();
    // Before a save: the lists into the working image's blocks 103-127, once
    // they hold what a file, the factory image or the panel gave, or what the
    // user changed, in this editor. Until then the blocks keep the lists the
    // editor opened with (a client's stored row shows none of them).
    void GuardaNaImagem();

signals:
    void tabelaMudou(enlace::TTipoDispositivo tipo);

private:
    bool livre() const;
    bool alterando(enlace::TTipoDispositivo tipo);
    void resultado(quint8 comando, bool armazena, bool fechaDialogo);

    // The dialog's device whose command runs.
    struct TPendente {
        enlace::TTipoDispositivo tipo;
        TDispositivoSemFio dispositivo;
        quint8 comando;
    };

    enlace::TEstadoProgramacao& m_estado;
    enlace::TDispositivosSemFio& m_dispositivos;
    IJanelaSemFio& m_janela;
    TCadeiaSemFio m_cadeia;
    QPointer<enlace::OnLine> m_online;
    std::function<QVariant()> m_idPainel = [] { return QVariant(); };
    std::optional<TPendente> m_pendente;
    bool m_listasMostradas = false;
};

}  // namespace programador
