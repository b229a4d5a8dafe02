#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "link/ITransporte.h"
#include "link/RegistrosLidos.h"
#include "link/TEnvioComando.h"
#include "link/TEstadoProgramacao.h"
#include "link/TTemposEnlace.h"
#include "platform/Clock.h"

namespace enlace {

// The kind of link the editor or monitor is on.
struct TModoEnlace {
    bool cabo = false;           // serial cable or Ethernet: send limit 4
    bool conectado = false;      // a link is up: send limit 50
    bool direto = false;         // direct TCP link: no modem hang-up
    bool monitor = false;        // monitor mode: the first status request at start
    bool monitorAberto = false;  // a monitor window showed when the link started
    bool monitor147 = false;     // that monitor is one of the 147-block panels'
};

// Sends per frame before the command is given up.
int LimiteEnvios(const TModoEnlace& modo);

// The link of one editor or monitor window to its device: performs one
// command at a time (monitor operations and status requests, block reads and
// writes, the date and time, the wireless device lists, the diagnoses and the
// event buffers), as a state machine on the main thread. The transport's
// replies and one timer drive it; the timer is armed from the next deadline
// of the current exchange.
//
// A window starts a command with Executa, refused while one runs; the end of
// every command is signalled with its outcome. A command cut short (refused,
// busy, stopped, sends used up) leaves the transfer flags of the blocks not
// moved. Only used-up sends report code 18 and end the link.
class OnLine : public QObject {
    Q_OBJECT
public:
    OnLine(const platform::Clock& clock, const TTemposEnlace& tempos, TEstadoProgramacao& estado,
           ITransporte& transporte, TModoEnlace modo, QObject* parent = nullptr);

    // Starts the link: in monitor mode the first status request goes out.
    void Inicia();
    // Starts a command; false while another one runs or after the link ended.
    // `parametros`: the monitor operation's four bytes for 0x36, the learn
    // text or the packed serial number for the others.
    bool Executa(quint8 comando, QByteArray parametros = {}, quint8 subComando = 24, bool pedidoUsuario = false);
    // The next 0xCA writes the computer's date and time.
    bool PEnviarDataHora();
    // A window ends the link after the current step (no error is shown).
    void Para();
    // The Zentra 32 editor's learn list (0x86, 0x87, 0xA2): the learn text of
    // its next entry, taken off the list; none once the list is empty. The
    // first entry is the prepared learn text.
    using ProximoAprender = std::function<std::optional<QByteArray>()>;
    void DefineListaAprender(ProximoAprender proximo) { m_proximoAprender = std::move(proximo); }
    // The progress window's cancel: the current command ends as stopped, the link stays.
    void Cancela();
    // The way to the panel was opened again: the current frame's send count starts over.
    void ZeraContadorEnvios() { m_envio.zeraContador(); }

    quint8 Comando() const { return m_comando; }
    // The monitor operation of a 0x36 (24: the status).
    quint8 SubComando() const { return m_subComando; }
    // Its parameters as sent (the first: partition or PGM).
    const std::array<quint8, 4>& Parametros() const { return m_parametros; }
    // Set until the first status reply, which asks for the panel's date check;
    // the close of a status's progress clears it.
    bool PrimeiroStatus() const { return m_primeiroStatus; }
    void LimpaPrimeiroStatus() { m_primeiroStatus = false; }
    bool Terminado() const { return m_terminado; }
    // Ended, the modem line still hanging up.
    bool Desligando() const { return m_desligarEm.has_value(); }
    // The next or current 0xCA writes the date and time.
    bool EnviarDataHora() const { return m_enviarDataHora; }
    bool CodigosComunicacaoGravados() const { return m_codigosGravados; }
    // The panel's date as the status decoder keeps it ("dd/MM/yyyy HH:mm").
    void DefineDataPainel(const QString& texto) { m_dataPainel = texto; }
    // At the next status reply the panel's date is compared with the
    // computer's; when it differs the date and time are written.
    void VerificarDataHora() { m_conferirData = true; }
    // The panel's date differs (day, month or year) from the computer's.
    bool Data_Diferente() const;
    // The zone-bypass boxes of the 147-block monitor.
    void DefineAnuladas(const std::array<bool, 32>& anuladas, int zonas);

    // Next deadline, and the timer's tick (public for tests on a manual clock).
    std::optional<qint64> msAteProximo() const;
    void tick();

signals:
    // The link starts: the status shown so far belongs to no panel.
    void Iniciado();
    void IniciaProgresso(quint8 comando);
    void AvancaProgresso(int passo);
    // The one-exchange commands, the lists and the event downloads end with a full gauge.
    void ProgressoCompleto();
    void EncerraAguarde();
    void ComandoConcluido(quint8 comando, TDesfecho desfecho);
    void ErroConexao(int codigo);
    void Mensagem(const QString& texto);
    void StatusRecebido(const QByteArray& resposta);
    void DiagnosticoRecebido(quint8 comando, const QByteArray& resposta);
    // Each write settled by the panel's echo (0xCA; 0xDB for the date and time).
    void RespostaEscrita(const QByteArray& resposta);
    void LeituraConcluida();
    void ResultadoAprender(quint8 comando, bool armazena, bool fechaDialogo);
    void Sensor(const TDadosSensor& dados);
    void Controle(const TDadosControle& dados);
    void Teclado(const TDadosTeclado& dados);
    void EventoBuffer(const TDadosEventoBuffer& dados);
    // A new package of the 70-block panel's event buffer is in PacotesBuffer.
    void PacoteBuffer();
    void HabilitaPrimeiraPagina();
    // A learn list was sent: the editor reads its matching list again ("Atualizar").
    void AtualizaLista(quint8 comando);
    // Each settled reply, run-out wait and failed check byte (the debug counters).
    void Ocorrencia(TOcorrenciaEnvio ocorrencia);
    void FimOnLine();         // the editor's end-of-link message
    void FimOnLineMonitor();  // the monitor's

private:
    enum class Procedimento {
        Status,
        UmaTroca,
        Paginas,
        LeituraBlocos,
        EscritaBlocos,
        Diagnostico,
        PacotesBuffer,
        ListaAprender
    };
    struct TPasso {
        QByteArray quadro;
        int bloco = -1;  // the block of a read or write, -1 otherwise
        int pagina = -1;
    };

    static std::optional<Procedimento> ProcedimentoDe(quint8 comando);
    void montaPassos(QByteArray parametros);
    void proximoPasso();
    void trataResposta(const QByteArray& resposta);
    bool julga(const TResposta& resposta);
    void passoConcluido();
    void guardaBlocos(const TPasso& passo, const QByteArray& resposta);
    void guardaPagina(const QByteArray& resposta);
    void guardaPacote(const QByteArray& resposta);
    void fimDoComando(TDesfecho desfecho);
    void confereData();
    void fimDoEnlace(bool erro);
    void rearma();

    const platform::Clock& m_clock;
    const TTemposEnlace& m_tempos;
    TEstadoProgramacao& m_estado;
    ITransporte& m_transporte;
    TModoEnlace m_modo;
    TEnvioComando m_envio;
    QTimer m_timer;

    quint8 m_comando = 0;
    quint8 m_subComando = 24;
    std::array<quint8, 4> m_parametros{};
    Procedimento m_procedimento = Procedimento::UmaTroca;
    std::vector<TPasso> m_passos;
    std::size_t m_passo = 0;
    bool m_fimLista = false;
    QByteArray m_pacoteAnterior;
    ProximoAprender m_proximoAprender;
    bool m_seguirLista = false;  // the last learn-list entry was accepted  // the last events package, to spot repeats
    bool m_enviarDataHora = false;
    bool m_mascaraSenha = false;
    bool m_codigosGravados = false;
    bool m_parar = false;
    bool m_primeiroStatus = true;  // cleared by the first status reply, which asks for the date check
    bool m_conferirData = false;
    QString m_dataPainel;
    bool m_terminado = false;
    std::array<bool, 32> m_anuladas{};
    int m_zonas = 32;
    // The modem hang-up at the end: "+++" sent, "ATH0" due at this time.
    std::optional<qint64> m_desligarEm;
};

}  // namespace enlace
