#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

#include "link/OnLine.h"
#include "link/TTemposEnlace.h"
#include "link/TTransporteDireto.h"
#include "platform/Clock.h"
#include "programmer/editors/TMembro147.h"

namespace enlace {
class ITransporte;
class OnLine;
class TDM;
class ThreadStatus;
}  // namespace enlace

namespace programador {

class TQuadroEditor;

// What the connect button does, by its caption.
// Any other caption ("Conectar", "Conectar por Callback") is the telephone's.
enum class EAcaoConectar { Desconectar, Serial, Ethernet, Telefone };
EAcaoConectar AcaoDaLegenda(const QString& legenda);
// The caption of a connect menu item as the button takes it ("&" removed).
QString LegendaDoMenu(const QString& item);
// The connect button's caption: "Desconectar" while linked, else the member's
// before the window's first link or once one has ended.
QString LegendaBotaoConectar(const TMembro147& membro, bool ligado, bool houveEnlace);
// The connect menu's item of a way to the panel, the common one or the member's.
QString ItemMenuConectar(EConexao conexao);
QString ItemMenuConectar(const TMembro147& membro, EConexao conexao);

// The link of a panel editor (either family) to its panel: the link (OnLine) and its
// status poll, both on the data module's one way out (TDM::Transporte: the
// serial cable or modem line, the Ethernet socket this link opens, or the
// receiving program's relay) and hooked to the data module's services, so
// its frames are counted and its errors shown there. A link starts with
// every page unvisited; the Ethernet one logs in (0x74 with the installer
// password) before anything else. The link ends when the user disconnects,
// when the link itself ends, or on a link error that marks it failed (codes
// 18, 24, 25); the end of a cable link closes the data module's port, the
// end of a modem link closes it once the modem has hung up.
class TConexaoEditor147 : public QObject {
    Q_OBJECT
public:
    TConexaoEditor147(const platform::Clock& clock, const enlace::TTemposEnlace& tempos, enlace::TDM& dm,
                      TQuadroEditor& quadro, QObject* parent = nullptr);
    ~TConexaoEditor147() override;

    // By serial cable, over the data module's port the chooser opened (TDM::ConectaCabo).
    void ligaCabo();
    // By Ethernet: the socket opens, then the log-in goes out.
    void ligaEthernet(const QString& endereco, quint16 porta, const QString& senhaInstalador,
                      const enlace::TConfigDireto& config);
    // The program starts the link on the way it opened (the end of a
    // dial-up, the device on line through the receiving program): the link,
    // then the status poll. Each does nothing while it runs.
    void iniciaEnlace();
    void iniciaStatus();
    // Ends the link, the status poll, or both, without the disconnect's reset.
    void termina(bool enlace, bool status);
    // The connect button reads linked while the program links (a dial-up).
    void marcaConectado(bool conectado);
    void desconecta();

    bool ligado() const { return m_online != nullptr; }
    // Linked, or marked so by the program.
    bool mostraLigado() const { return ligado() || m_marcado; }
    enlace::OnLine* online() const { return m_online.get(); }

signals:
    // A link started (the window visits its current page) or ended.
    void iniciado();
    void encerrado();
    // The link's state or command changed: the window refreshes its buttons.
    void mudou();
    // The Ethernet log-in needs an installer password of 4 or 6 digits.
    void senhaInvalida();
    // A link error by its code (the link core's error table says its text).
    void erroConexao(int codigo);
    // The panel's certificate did not validate: the link ended, this text shown.
    void certificadoRecusado(const QString& texto);

private:
    void inicia(enlace::ITransporte& transporte, enlace::TModoEnlace modo);
    void criaEnlace(enlace::ITransporte& transporte, enlace::TModoEnlace modo);
    void aguardaSocket();
    void erro(int codigo);
    void erroSocket(int codigo);

    const platform::Clock& m_clock;
    const enlace::TTemposEnlace& m_tempos;
    enlace::TDM& m_dm;
    TQuadroEditor& m_quadro;
    bool m_cabo = false;
    bool m_modem = false;  // a dial-up's modem line: its end hangs up, then closes the port
    bool m_marcado = false;
    enlace::ITransporte* m_transporte = nullptr;  // the way of the current link
    std::unique_ptr<enlace::TTransporteDireto> m_direto;
    std::unique_ptr<enlace::OnLine> m_online;
    std::unique_ptr<enlace::ThreadStatus> m_status;
    QTimer m_esperaSocket;
    qint64 m_inicioEspera = 0;
    QString m_senha;
};

}  // namespace programador
