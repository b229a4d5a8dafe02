#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "console/IEtapasConsole.h"
#include "console/IMensagens.h"
#include "console/TServicos.h"
#include "platform/ProcessSoundPlayer.h"
#include "platform/SingleInstance.h"

namespace console {

class TdmLocal;
class TExpurgoEventos;
class TManutencaoAgendada;
class TManutencaoBanco;
class TVigiaInternet;
class TfrmMain;

// The console's steps as the program runs them: the lock file, the database
// checks and upgrades, the data hub, the login dialogs, the main window and
// the receiver and the transmitter. Closing the main window or its "Sair"
// asks fecharJanela (the exit question decides); its "Logoff" runs logoff.
class TEtapasPrograma : public QObject, public IEtapasConsole {
public:
    // fecharSemPergunta: the scheduled maintenance closes the console.
    TEtapasPrograma(IMensagens& mensagens, std::function<void()> fecharJanela, std::function<void()> logoff,
                    std::function<void()> fecharSemPergunta);
    ~TEtapasPrograma() override;

    // The expected server version of config.ini (VERSAO_FIREBIRD).
    static QString VersaoFirebirdEsperada();

    bool TravaInstancia() override;
    QString ReiniciaServidor() override;
    bool VerificaBanco() override;
    bool CriaHub() override;
    QString VersaoDoServidor() override;
    void ExecutaManutencao() override;
    bool AtualizaBanco() override;
    bool Login() override;
    void SilenciaServicos() override { m_servicos.DesabilitarFuncoesDosServicos(); }
    void FechaServicos() override { m_servicos.FecharServicos(); }
    void AbreServicos() override { m_servicos.AbrirServicos(); }
    bool ExisteJanela() const override { return m_janela != nullptr; }
    void CriaJanela() override;
    void MostraJanela() override;
    void EscondeJanela() override;
    void DestroiHub() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The cycle under its window; reabreServicos: the transmitter and the
    // receiver start again after it (they are started at the login otherwise).
    void manutencao(bool reabreServicos);
    void iniciaVigiaInternet();

    IMensagens& m_mensagens;
    std::function<void()> m_fecharJanela;
    std::function<void()> m_logoff;
    std::function<void()> m_fecharSemPergunta;
    platform::SingleInstance m_instancia;
    TServicos m_servicos;
    platform::ProcessSoundPlayer m_som;
    std::unique_ptr<TExpurgoEventos> m_expurgo;  // the hub's, so made before it
    std::unique_ptr<TdmLocal> m_hub;
    std::unique_ptr<TManutencaoBanco> m_manutencao;
    std::unique_ptr<TfrmMain> m_janela;
    std::unique_ptr<TVigiaInternet> m_vigia;
    std::unique_ptr<TManutencaoAgendada> m_agendada;
};

}  // namespace console
