#pragma once

#include <QString>

namespace console {

// The steps of the console's life that reach outside its logic: the program
// gives the real ones (lock file, database, dialogs, windows, the other
// programs), tests replace them.
class IEtapasConsole {
public:
    virtual ~IEtapasConsole() = default;

    // Takes the console's single-instance lock; false when another console holds it.
    virtual bool TravaInstancia() = 0;
    // Restarts the system's own Firebird server; empty when done (or nothing
    // to restart), else the message that names why it could not.
    virtual QString ReiniciaServidor() = 0;
    // The start-up checks of the database file; false when it stays unreachable.
    virtual bool VerificaBanco() = 0;
    // Creates the data hub and connects it; false when it cannot connect.
    virtual bool CriaHub() = 0;
    virtual QString VersaoDoServidor() = 0;
    virtual void ExecutaManutencao() = 0;
    virtual bool AtualizaBanco() = 0;
    // The login flow: true when somebody logged in (or user management is off).
    virtual bool Login() = 0;

    // The other programs.
    virtual void SilenciaServicos() = 0;
    virtual void FechaServicos() = 0;
    virtual void AbreServicos() = 0;

    // The main window.
    virtual bool ExisteJanela() const = 0;
    virtual void CriaJanela() = 0;
    virtual void MostraJanela() = 0;
    virtual void EscondeJanela() = 0;

    // The end of the hub: config.ini written, the connection closed.
    virtual void DestroiHub() = 0;
};

}  // namespace console
