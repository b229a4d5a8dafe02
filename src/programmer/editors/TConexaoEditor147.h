#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

#include "link/TTemposEnlace.h"
#include "link/TTransporteDireto.h"
#include "platform/Clock.h"
#include "programmer/editors/TMembro147.h"

namespace enlace {
class ITransporte;
class OnLine;
class TEstadoProgramacao;
class TPortaSerial;
class TTransporteSerial;
class ThreadStatus;
}  // namespace enlace

namespace programador {

class TEditor147;

// What the connect button does, by its caption.
enum class EAcaoConectar { Desconectar, Serial, Ethernet, Nenhuma };
EAcaoConectar AcaoDaLegenda(const QString& legenda);
// The caption of a connect menu item as the button takes it ("&" removed).
QString LegendaDoMenu(const QString& item);
// The connect button's caption: "Desconectar" while linked, else the member's.
QString LegendaBotaoConectar(const TMembro147& membro, bool ligado);
// The connect menu's item of a way to the panel.
QString ItemMenuConectar(EConexao conexao);

// The link of a 147-block editor to its panel: the transport (serial cable,
// Ethernet socket or the receiving program's relay), the link (OnLine) and
// its status poll. A link starts with every page unvisited; the Ethernet one
// logs in (0x74 with the installer password) before anything else. The link
// ends when the user disconnects, when the link itself ends, or on a link
// error that marks it failed (codes 18, 24, 25).
class TConexaoEditor147 : public QObject {
    Q_OBJECT
public:
    TConexaoEditor147(const platform::Clock& clock, const enlace::TTemposEnlace& tempos,
                      enlace::TEstadoProgramacao& estado, TEditor147& quadro, QObject* parent = nullptr);
    ~TConexaoEditor147() override;

    // Hooks each new link to the data module's services (TDM::LigaOnLine)
    // and each new panel socket (TDM::LigaDireto).
    std::function<void(enlace::OnLine&)> AoCriarEnlace;
    std::function<void(enlace::TTransporteDireto&)> AoCriarDireto;

    // By serial cable, over the port the chooser opened.
    void ligaCabo(enlace::TPortaSerial& porta);
    // By Ethernet: the socket opens, then the log-in goes out.
    void ligaEthernet(const QString& endereco, quint16 porta, const QString& senhaInstalador,
                      const enlace::TConfigDireto& config);
    // Direct work: the receiving program reports the device on line.
    void ligaRelay(enlace::ITransporte& relay);
    void desconecta();

    bool ligado() const { return m_online != nullptr; }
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

private:
    void inicia(enlace::ITransporte& transporte, bool cabo, bool direto);
    void aguardaSocket();
    void erro(int codigo);

    const platform::Clock& m_clock;
    const enlace::TTemposEnlace& m_tempos;
    enlace::TEstadoProgramacao& m_estado;
    TEditor147& m_quadro;
    std::unique_ptr<enlace::TTransporteSerial> m_serial;
    std::unique_ptr<enlace::TTransporteDireto> m_direto;
    std::unique_ptr<enlace::OnLine> m_online;
    std::unique_ptr<enlace::ThreadStatus> m_status;
    QTimer m_esperaSocket;
    qint64 m_inicioEspera = 0;
    QString m_senha;
};

}  // namespace programador
