#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTime>
#include <array>
#include <optional>

#include "console/TCabecalhoRelatorio.h"
#include "data/TConfigArquivoIni.h"
#include "data/TConfiguracoes.h"
#include "data/TEventosInternos.h"
#include "data/TMonitoramento.h"

namespace console {

// The pages of the settings window, in their order.
enum class TPagina { Geral, Monitoramento, Tempos, EventosInternos, Relatorio, BancoDeDados };

// Each page's object name, by which the rights govern it (ControlesGuardados).
const char* NomeDaPagina(TPagina pagina);

// The single-line text fields of the pages, in the order the save checks them.
enum class TCampo {
    PortaIP,
    EnderecoIPServidor,
    Conta,
    Particao,
    Zona,
    PrimeiroCodigo,  // the twelve code fields of the internal events, as the page lists them
    UltimoCodigo = PrimeiroCodigo + 11,
    Nome,
    Cidade,
    Telefone,
    PathBd,
    Ip,
    PortaBd,
};
inline constexpr int NumeroDeCampos = int(TCampo::PortaBd) + 1;

// A text field: its control's name, caption, page, widest text, whether it
// takes digits only and whether the save refuses it empty.
struct TDescricaoCampo {
    TCampo campo;
    const char* nome;
    const char* rotulo;
    TPagina pagina;
    int largura;
    bool soDigitos;
    bool obrigatorio = true;
};
const TDescricaoCampo& DescricaoCampo(TCampo campo);

// A row of the internal events' page: the code field, the "Enviar" box, the
// caption, the default code ("Padrão") and the kind of event it sets.
struct TLinhaEventoInterno {
    const char* nomeCodigo;
    const char* nomeEnviar;
    const char* rotulo;
    int padrao;
    dados::TTipoEventoInterno tipo;
};
inline constexpr int NumeroDeLinhasEventos = dados::TEventosInternos::NumeroDeTipos;
const std::array<TLinhaEventoInterno, NumeroDeLinhasEventos>& LinhasEventosInternos();

// A sound list: the folder whose ".wav" files it offers and the chosen one
// (empty: "(Padrão)", the built-in sound).
struct TListaSom {
    QString pasta;  // with its trailing '/'
    QStringList arquivos;
    QString escolhido;

    // The sound as config.ini stores it: the file's path, or the built-in name.
    QString Caminho(const QString& nomePadrao) const;
};

// The sound list of a configured sound: the folder of the file and its ".wav"
// files with that file chosen; when the file does not exist (also for the
// built-in names), the sound folder beside the program with "(Padrão)" chosen.
TListaSom ListaDeSons(const QString& caminhoConfigurado, const QString& pastaDeSons);

// What the save found wrong first.
struct TFalhaValidacao {
    std::optional<TCampo> campo;  // none: the serial port list
    QString mensagem;
};

// Which controls of the "Monitoramento" page can be used.
struct THabilitacaoMonitoramento {
    bool portaSerial;  // the port list and the SSM box
    bool parametros;   // speed, data bits, stop bits and parity
    bool formatoMCDI;
};

// The settings window's pages as values: loaded from the hub's rows,
// config.ini and the report header, edited by the window, and copied back
// into them on "Salvar". The rules that tie the controls together live here.
struct TPaginasConfiguracao {
    static const QStringList ItensNotificacao;  // "Desativar", "Ativar", "Ativar se houver falha ..."
    static const QStringList ItensBaudrate;
    static const QStringList ItensDatabits;
    static const QStringList ItensStopbit;
    static const QStringList ItensParidade;
    static const QStringList ItensProtocolo;
    static const QStringList ItensFormatoMCDI;
    static const QStringList ItensTempoDesconexao;

    std::array<QString, NumeroDeCampos> textos;
    QString& Texto(TCampo c) { return textos[size_t(c)]; }
    const QString& Texto(TCampo c) const { return textos[size_t(c)]; }

    // "Geral"
    int notificacao = 0;  // item of ItensNotificacao
    bool alarmeDispPendente = false;
    bool alarmeFalhaComSerial = false;
    bool alarmeFalhaInternet = false;
    bool alarmeFalhaServico = false;
    bool liberarAutomaticamente = false;
    bool gerenciamentoDeUsuarios = false;
    TListaSom somFalha;
    TListaSom somEvento;

    // "Monitoramento"
    bool comunicacaoAtivada = false;
    QStringList portasSeriais;  // the COM numbers present
    QString portaSerial;        // empty: none
    QString baudrate;           // an item of ItensBaudrate; empty: none
    QString databits;
    int stopbit = 0;   // item = TStopBits ordinal
    int paridade = 0;  // item of ItensParidade
    bool softwareSSM = false;
    int protocolo = 0;  // item = TProtocoloComunicacao ordinal
    int numReceptora = 1;
    int grupoReceptora = 1;
    QString formatoDataMCDI;
    int freqHeartBeat = 1;
    int freqHeartBeatFalha = 1;
    int numTentativasHeartBeat = 1;

    // "Tempos"
    bool keepAliveManual = false;
    int timeoutGPRS = 2;
    int timeoutEthernet = 2;
    QString tempoDesconexao;  // an item of ItensTempoDesconexao; empty: none
    int intervaloGPRS = 1;
    int intervaloEthernet = 1;

    // "Eventos Internos"
    std::array<bool, NumeroDeLinhasEventos> enviar{};

    // "Relatorio"
    QByteArray logo;  // the picture's bitmap bytes

    // "Banco de Dados"
    bool manutencao = false;
    QTime horarioManutencao;
    std::array<bool, 7> diasManutencao{};  // Sunday first

    int numEventos = 0;  // the ribbon's number of events to show

    // Loading (the hub's rows, config.ini, the header and the ports present).
    void Carrega(const dados::TConfiguracoes& config, const dados::TMonitoramento& monit,
                 const dados::TEventosInternos& eventos, const dados::TConfigArquivoIni& ini,
                 const TCabecalhoRelatorio& cabecalho, const QStringList& portasPresentes, const QString& pastaDeSons);
    // Copying back; what the pages do not edit stays as it is.
    void CopiaEm(dados::TConfiguracoes& config) const;
    void CopiaEm(dados::TMonitoramento& monit) const;
    void CopiaEm(dados::TEventosInternos& eventos) const;
    void CopiaEm(dados::TConfigArquivoIni& ini) const;
    TCabecalhoRelatorio Cabecalho() const;

    // The first empty text field, then a ticked serial link without a port.
    std::optional<TFalhaValidacao> Valida() const;

    // Rules.
    void MarcaSoftwareSSM(bool marcado);  // ticked: protocol CMPLUS
    THabilitacaoMonitoramento HabilitacaoMonitoramento() const;
    // Without the manual keep-alive, each interval is its timeout minus 1.
    void AplicaKeepAliveManual();
    void RestauraPadraoEvento(int linha);
    void RestauraPadraoEventos();
    // The installation's header texts and the logo file LOGOKRV.bmp of the folder.
    void RestauraPadraoCabecalho(const QString& pastaDoPrograma);
    bool SomFalhaHabilitado() const;
    bool SomEventoHabilitado() const;
};

// "T" for a ticked day and "F" for another, Sunday first.
QString DiasMant(const std::array<bool, 7>& dias);

// The serial port list: the COM numbers of the ports offered, in number order.
QStringList NumerosDasPortas(const QStringList& portasDisponiveis);

}  // namespace console
