#pragma once

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariantList>
#include <memory>

#include "data/TAcessoBD.h"
#include "link/IJanelasEnlace.h"
#include "link/IJanelasProgramador.h"
#include "link/OnLine.h"
#include "link/RegistrosLidos.h"
#include "link/TConsulta.h"
#include "link/TDepuracaoEnlace.h"
#include "link/TDispositivosSemFio.h"
#include "link/TEstadoProgramacao.h"
#include "link/TExibicaoErros.h"
#include "link/TLeitorSerial.h"
#include "link/TPerfisModem.h"
#include "link/TRegistro.h"
#include "link/TTemposEnlace.h"
#include "platform/Clock.h"
#include "platform/SerialPorts.h"

namespace enlace {

class ConectaAlarme;
class OnLineModulo;
class ThreadStatus;
class TPortaSerial;
class TTransporteDireto;
class TTransporteDM;
class TTransporteRelay;
class TTransporteSerial;

// The events-buffer filter's choice: the criteria joined as one condition
// with a "?" per value (column names, comparisons, "and"/"or" only), their
// values, and how many of the newest events to show (0: all).
struct TFiltroBuffer {
    QString criterios;
    QVariantList valores;
    int primeiros = 0;
};

// The panel programmer's data module: the images and device state it
// inherits, the edited client's rows, the queries the windows show, and the
// services on KRV2.fdb. It works on the main thread's connection through the
// access object it is given; each statement runs in a short transaction of
// its own (or with the others of one save).
class TDM : public TEstadoProgramacao {
public:
    TDM(dados::TAcessoBD& acesso, IJanelasProgramador& janelas,
        const platform::Clock& clock = platform::Clock::system());
    ~TDM();

    // Start-up state from the command line.
    bool ModoDireto = false;
    bool ModoMonitor = false;
    bool ModoFone = false;
    QString IdDispositivo;
    QString NomeCliente;
    // Every argument that held a switch, joined in the order met.
    QString LinhaComando;
    // The serial cable's speed for the product being edited or created.
    int VelocidadeCabo = 19200;
    // Set while the edited device has no KRV_PAINEL row yet.
    bool NovoRegistroPendente = false;
    QString PermissoesUsuario = "111";
    // The Ethernet dialog's address, port and installer password (4 or 6
    // digits), kept for the link.
    QString EnderecoEthernet;
    QString PortaEthernet;
    QString SenhaEthernet;

    // The edited client's rows.
    TRegistro DtSetPainel;
    TRegistro DtSetEndereco;
    TRegistro DtSetUsuariosPainel;

    TConsulta DtSetGrupos;
    TConsulta qryTelaInicial;
    TConsulta qryBuffer;
    TConsulta dtsetProgPadrao;
    TConsulta qryAuxiliar;

    TDispositivosSemFio Dispositivos;

    // Opening and closing for the program's modes ("Abrir"/"Fechar";
    // "Inserir", "Editar", "Direto"; compared without regard to case).
    void AbreTabelas(const QString& acao, const QString& modo, const QString& valor);
    void AbreRegistro(int idPainel, bool direto = false);
    void NovoRegistro(const QString& identificador, bool direto = false);
    // Posts the edited client: the panel row, then its address and users
    // rows with its ID_PAINEL, in one transaction; a failure leaves the rows
    // as they were and throws.
    void GravaRegistro();
    void AbreTelaInicial();

    // The clients of a group (1: all, 2: the trash; the trash also sets the
    // main window's delete picture).
    int ContaPaineisGrupo(int grupo);
    // Reopens the events list on the filter: always the current client's
    // events only (its condition stays outside the filter's), newest first.
    void FiltraBuffer(const TFiltroBuffer& filtro);
    // Count(coluna) of tabela where condicao; "0" without a current client.
    // Column, table and condition are the program's own statement shape; the
    // condition's values are bound.
    QString ContaRegistros(const QString& coluna, const QString& tabela, const QString& condicao = {},
                           const QVariantList& valores = {});
    void ReabreDataSet(TConsulta& consulta) { consulta.Reabre(m_acesso); }
    // Opens the general query on a statement whose values are bound.
    void AbreConsultaAuxiliar(const QString& sql, const QVariantList& valores = {});

    // The version-2 option layout of the 70-block editor, for the open record.
    bool UsaOpcoesV2() const { return TEstadoProgramacao::UsaOpcoesV2(DtSetPainel.Valor("PRODUTO").toInt()); }

    // Images in the database.
    void GravaEspelho();
    void CarregaMatrizProgPadrao();
    void CarregaProgPadrao();
    void AplicaProgPadrao(const QByteArray& matriz);
    void ImagemParaRegistro();

    // Factory data.
    void InsereProgPadraoFabrica(const QString& nome, const QString& padrao, const QString& chave, int produto);
    bool ExisteProgPadrao(const QString& nome, int produto);
    void CorrigeProdutoProgPadrao();

    // Devices and events read from a panel.
    void GravaSensor(const TDadosSensor& d) { Dispositivos.GravaSensor(d, DtSetPainel.Valor("ID_PAINEL")); }
    void GravaTeclado(const TDadosTeclado& d) { Dispositivos.GravaTeclado(d, DtSetPainel.Valor("ID_PAINEL")); }
    void GravaControle(const TDadosControle& d) { Dispositivos.GravaControle(d, DtSetPainel.Valor("ID_PAINEL")); }
    void GravaEventoBuffer(const TDadosEventoBuffer& e);

    // The Ethernet dialog's values; the 147-block editors empty the address
    // and port when they close.
    void GuardaEnderecoEthernet(const QString& endereco, const QString& porta, const QString& senha);
    void LimpaEnderecoEthernet();
    // The kept password for the connect command: two digits a byte, the
    // first in the high nibble, padded with 0xF nibbles to three bytes (a
    // 4-digit password ends in 0xFF; an empty one is three 0xFF bytes).
    QByteArray SenhaEthernetBCD() const;

    // The direct link's working TLS setting ("T" or "F") into the current
    // panel row, posted, when the row has an ID_PAINEL.
    void GravaSSL(const QString& valor);
    // The answering-machine bypass time learned by a dial-up, into the
    // current panel row (KRV_PAINEL.TEMP_ENGANA_SECRETARIA), posted.
    void GravaTempoEnganaSecretaria(int segundos);

    // After the panel's identification reply the first page is read, 300 ms
    // later, by the open 147-block editor; off stops a pending one.
    void HabilitaPrimeiraPagina(bool ligado);
    static constexpr int kPrimeiraPaginaMs = 300;

    // Hands a status reply to the decoder of the product's family; after a
    // 70-block one, takes the password length from the mark it leaves.
    bool DecodificaStatusPainel(const QByteArray& resposta);

    // "Software Programador KRV " and the build's version.
    static QString TituloPrograma();
    // The same for a given version text: one ending in the digit 0 loses its
    // last two characters (1.2.3.0 shows as 1.2.3).
    static QString TituloPrograma(const QString& versao);

    dados::TAcessoBD& Acesso() const { return m_acesso; }

    // The line's state, which also decides how the serial reader reads: a
    // serial cable or Ethernet link, any link up, the modem in command mode.
    TEstadoLinha Linha{.cabo = false, .conectado = false, .modemComandos = true};
    bool& ModoCabo = Linha.cabo;
    bool& Conectado = Linha.conectado;
    bool& ModemComandos = Linha.modemComandos;
    // The dial-up check's refusal of the panel's version.
    bool VersaoRecusada = false;
    // The progress close found a device of another product than the open
    // programming's; the editors then do not ask to save when they close.
    bool ProdutoIncompativel = false;

    // The waits of the data module's links (only tests shorten them).
    TTemposEnlace Tempos;
    // The link debug window's counters and logs.
    TDepuracaoEnlace Depuracao;
    // The modem set-up list and dialling flags of the default profile.
    TModemPadrao ModemPadrao;
    void CarregaModemPadrao();

    // The data module's one serial port (cable or modem), opened by COM
    // number through the [PORTAS_SERIAIS] mapping given here.
    TPortaSerial& PortaSerial() const { return *m_porta; }
    TTransporteSerial& Serial() const { return *m_serial; }
    void DefineMapaPortas(platform::MapaDePortas mapa);
    // The one way every link sends through: the receiving program while the
    // device is on line there, the direct socket while connected, else the
    // serial port when open. The links are made on it.
    ITransporte& Transporte() const;
    void EnviaQuadro(const QByteArray& quadro);
    // The serial cable: the port opened at VelocidadeCabo and the line marked
    // a cable link that is up (false with the port's reason in
    // PortaSerial().Erro()); its end closes the port and clears the marks.
    bool ConectaCabo(int numeroPorta);
    void DesconectaCabo();
    // The end of a modem link: the port closes once the link's hang-up
    // ("+++", "ATH0") has gone out, and the line's marks clear.
    void DesconectaModem(OnLine* online);
    // The dial-up's end: the port closes once the sends the debug interval
    // holds (its hang-up) have gone out.
    void FechaPortaModem();
    // The dial-up running on the serial line (none: null); an editor's
    // disconnect ends it.
    QPointer<ConectaAlarme> Discagem;

    // The link errors, one message at a time, through the windows' side
    // (nothing is shown until it is given).
    void DefineJanelasEnlace(IJanelasEnlace& janelas);
    void MostraErroConexao(int codigo) { m_erros->MostraErroConexao(codigo); }
    void MostraFalhaConexao(const QString& texto) { m_erros->MostraFalha(texto); }
    bool ErroExibido() const { return m_erros->ErroExibido(); }
    TExibicaoErros& Erros() const { return *m_erros; }

    // Window questions.
    // The first existing monitor (Zentra 20, Zentra 32, Zentra 20 3.0, Zentra 8 3.0).
    std::optional<TJanela> FormMonitorAberto() const;
    // A panel editor, or the open monitor, is showing.
    bool EditorOuMonitorVisivel() const;
    // The command of the showing window's link; 0 when none shows.
    quint8 ComandoEmCurso() const;
    // The date-and-time write of the product's editor (or monitor, in monitor mode).
    bool EnviandoDataHora() const;
    // The answering-machine bypass of the showing editor (70-block, 3.0, LK70).
    bool EnganaSecretariaMarcada() const;
    QString TempoEnganaSecretaria() const;
    // The mode a new link starts in.
    TModoEnlace ModoEnlace() const;

    // Progress of a link's transfer.
    void IniciaProgresso(quint8 comando);
    void AvancaProgresso(int passo);
    void EncerraAguarde();

    // Ends a link or a status poll (none: nothing). Nothing waits: a link
    // ends at once, a modem line still hangs up; with `liberar` the object
    // is deleted once it has ended.
    static void FinalizaThread(OnLine* online, bool liberar);
    static void FinalizaThread(ThreadStatus* status, bool liberar);
    // Every showing editor presses its connect button, captioned "Desconectar".
    void DesconectaEditores();
    // The device is on line through the receiving program: the windows
    // without a link start theirs.
    void IniciaEnlaces();
    // A status reply through the receiving program goes at once to the open
    // monitor's decoder, even while the link is busy with another command.
    void DecodificaStatusMonitor(const QByteArray& resposta);

    // Hooks a link's and the relay's signals to the services above.
    void LigaOnLine(OnLine& online);
    // A module editor's block link: its progress, its failure mark and error.
    void LigaOnLineModulo(OnLineModulo& online);
    void LigaStatus(ThreadStatus& status);
    void LigaRelay(TTransporteRelay& relay);
    void LigaDireto(TTransporteDireto& direto);

private:
    void aposAbrirGrupos();
    void abreGrupos(const QString& sql);
    int conta(const QString& sql, const QVariantList& valores);
    QVariant idPainelAtual() const { return DtSetPainel.Valor("ID_PAINEL"); }

    dados::TAcessoBD& m_acesso;
    IJanelasProgramador& m_janelas;
    QTimer tmrPrimeiraPaginaConRem;
    std::unique_ptr<TPortaSerial> m_porta;
    std::unique_ptr<TTransporteSerial> m_serial;
    std::unique_ptr<TTransporteDM> m_transporte;
    std::unique_ptr<TExibicaoErros> m_erros;
};

}  // namespace enlace
