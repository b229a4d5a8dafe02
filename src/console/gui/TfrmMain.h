#pragma once

#include <QMainWindow>
#include <QStringList>
#include <memory>
#include <optional>

#include "console/BarraComandos.h"
#include "console/IJanelaPrincipal.h"
#include "console/TCadastroEventosExternos.h"
#include "console/TCadastroUrls.h"
#include "console/TEdicaoDispositivo.h"
#include "console/TExclusaoDispositivo.h"
#include "console/TIpPublico.h"
#include "console/TModeloDados.h"
#include "console/TProgramadores.h"
#include "console/TdmLocal.h"

class QAction;
class QActionGroup;
class QLabel;
class QLineEdit;
class QProgressBar;
class QSpinBox;
class QStackedWidget;
class QTabBar;
class QTableView;
class QTimer;

namespace console {
class TPaginaEventosExternos;
class TPaginaPerfis;
class TPaginaUsuarios;
class TfrmConfiguracoes;
class TfrmDispositivos;
class TfrmRelatorio;
}  // namespace console

namespace console {

// The console's main window: a ribbon of tabs over pages whose own tabs are
// hidden; the events grid and the device grid, which show what the data hub
// read; the device filters and the search; the command bar of the selected
// device; the bottom panel with the failure indicators. The window holds no
// logic of its own: the hub reads, the link sends, the rules decide.
class TfrmMain : public QMainWindow, public IJanelaPrincipal {
    Q_OBJECT

public:
    static constexpr int NumEventosInicial = 100;
    // The ribbon's tabs, each over the page of the same index.
    enum TPagina { PaginaPrincipal, PaginaDispositivos, PaginaFerramentas, PaginaConfiguracoes };

    // The programmers are started from the console's own folder (not the
    // run folder that VELTRACOM_HOME names).
    TfrmMain(TdmLocal& hub, IMensagens& mensagens, QWidget* parent = nullptr);
    TfrmMain(TdmLocal& hub, IMensagens& mensagens, IProgramadores& programadores, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // IJanelaPrincipal
    int QtdeEventosExibir() const override;
    void MostraEventos(const dados::TClientDataSet& eventos) override;
    void MostraDispositivos(const dados::TClientDataSet& dispositivos, const TLeituraVisaoDeDados& leitura) override;
    void MostraRotulo(TRotuloPrincipal rotulo, const QString& texto) override;

    // The ribbon tab, and the page of the same index.
    void RibbonTabChange(int indice);
    // A filter item (its group and upper-case caption) or the search.
    void actFiltroSituacaoTodosExecute();
    void SetCampoPesquisa(const QString& texto);
    void AtualizaBarraComandos();
    void SelecionaDispositivo(int linha);

    QTableView* GradeEventos() const { return dbgrdEventos; }
    QTableView* GradeDispositivos() const { return dbgControleDispositivos; }
    TPaginaEventosExternos* PaginaEventosExternos() const { return m_paginaEventosExternos; }
    TPaginaUsuarios* PaginaUsuarios() const { return m_paginaUsuarios; }
    TPaginaPerfis* PaginaPerfis() const { return m_paginaPerfis; }
    // The page of the tools shown ("Usuarios", "Perfil").
    QWidget* PaginaFerramentasMostrada() const;
    QAction* Acao(const QString& nome) const;
    const QStringList& FiltroDispositivos() const { return lstFiltroDispositivos; }
    QString ViewedGroup() const { return m_viewedGroup; }
    void salvarLarguraEPosicaoDasColunas();
    // Enables every control the rights govern that the user logged in now
    // may use, and disables the others (see ControlesGuardados); also in the
    // settings window. Applied whenever the window is shown.
    void AplicaDireitos();
    // At logoff: the settings, report and device list windows close.
    void FechaJanelas();

    void actEditarDispositivoExecute();
    void actApagarDispositivoExecute();
    void actLiberarPendentesExecute();
    void actSelecionarColunasExecute();
    void actPesquisarExecute();
    // The device list window, made at its first use and shown without blocking.
    TfrmDispositivos* actDispositivosExecute();
    // The settings window and the report's filter window, each made at its first use.
    TfrmConfiguracoes* actConfigGeraisExecute();
    TfrmConfiguracoes* FrmConfiguracoes() const { return m_frmConfiguracoes; }
    TfrmRelatorio* actRelatorioExecute();

    // The purge's panel at the bottom: shown over that many events while
    // "Manutenção no banco de dados" is off, then hidden again.
    void ConfigureBackupProgressBar(int maximo);
    void HideProgressBar();
    bool PainelExpurgoVisivel() const;

signals:
    // "Logoff" and "Sair" of the application menu; the start-up sequence acts.
    void LogoffPedido();
    void SairPedido();
    // "Manutenção no banco de dados".
    void ManutencaoPedida();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void criaConfiguracoes();
    void habilitaManutencao();
    enum class TGrupoFiltro { Situacao, Status, Dispositivo };

    QWidget* criaRibbonPrincipal();
    QWidget* criaRibbonDispositivos();
    QWidget* criaGrupoFiltro(TGrupoFiltro grupo, const QString& titulo, const QStringList& itens, int colunas = 1);
    QWidget* criaPaginaDispositivos();
    QWidget* criaBarrasComandos();
    QWidget* criaPainelInferior();
    QWidget* criaPainelExpurgo();
    QWidget* criaRibbonConfiguracoes();
    QWidget* criaRibbonFerramentas();
    QWidget* criaPaginasFerramentas();
    void mostraFerramenta(QWidget* pagina);
    void criaAcoesDispositivo();
    void criaMenuAplicacao();
    QTableView* criaGrade(TModeloDados& modelo, const QString& campoFlag);

    TDispositivoComandado dispositivoSelecionado() const;
    QString campoSelecionado(const QString& campo) const;
    void enviarComando(TComando comando, const TDispositivoComandado& dispositivo);
    void rodarProgramador(int tagAcao);
    void aplicaBarra(const TEstadoBarra& estado);
    void habilitaAcoesDispositivo(const QSet<int>& tags);
    void comandoConfirmado();
    void comandoSemConfirmacao();
    void aplicaLayout();
    void mantemPosicao(const std::function<void()>& mudaLinhas);
    void pintaIndicadores();
    QString problemaPorta(bool falha);

    TdmLocal& m_hub;
    IMensagens& m_mensagens;
    TProgramadores m_programadoresDaPasta;
    IProgramadores& m_programadores;
    TEdicaoDispositivo m_edicao;
    TExclusaoDispositivo m_exclusao;
    TCadastroEventosExternos m_eventosExternos;
    TModeloDados m_eventos;
    TModeloDados m_dispositivos;

    QStringList lstFiltroDispositivos{FiltroTodos, FiltroTodos, FiltroTodos};
    QString campoFiltro;
    QString m_viewedGroup = FiltroTodos;
    bool m_aplicandoLayout = false;

    QTabBar* m_ribbon;
    QStackedWidget* m_gruposRibbon;
    QStackedWidget* m_paginas;
    QTableView* dbgrdEventos;
    QTableView* dbgControleDispositivos;
    QSpinBox* rsNumEventosExibir;
    QLineEdit* m_pesquisa;
    QHash<TRotuloPrincipal, QLabel*> m_rotulos;
    QList<QWidget*> m_barras;  // pnlT520, pnlZentra20, pnlZentraNovoProtocolo
    QList<QWidget*> m_programacaoEMonitorar;
    QHash<QString, QAction*> m_acoes;
    QList<QLabel*> m_indicadores;
    // Why the transmitter's port cannot be opened, found when the monitoring
    // link's failure begins; empty while it lasts without one.
    std::optional<QString> m_problemaPorta;
    QTimer* tmrAlarmeDeFalha;
    QWidget* m_painelExpurgo;
    QProgressBar* m_barraExpurgo;
    TPaginaEventosExternos* m_paginaEventosExternos;
    QStackedWidget* m_ferramentas;  // pgcFerramentas
    TPaginaUsuarios* m_paginaUsuarios;
    TPaginaPerfis* m_paginaPerfis;
    TfrmDispositivos* m_frmDispositivos = nullptr;
    TfrmConfiguracoes* m_frmConfiguracoes = nullptr;
    // The internet page's test sites and public address, made with the
    // settings window.
    std::unique_ptr<TCadastroUrls> m_urls;
    std::unique_ptr<TIpPublico> m_ipPublico;
    TfrmRelatorio* m_frmRelatorio = nullptr;
};

}  // namespace console
