#pragma once

#include <QObject>
#include <QPointer>
#include <optional>

#include "link/ConectaAlarme.h"
#include "link/ConectaPorTelefone.h"
#include "platform/Clock.h"

namespace enlace {
class TDM;
}

namespace programador {

class TEditoresEnlace;

// The program's dial-up service: opens the modem's port, starts the dial-up
// (ConectaAlarme) on the data module's serial line, and takes its end, which
// arrives queued, after the dial-up's own handlers have returned: the dial-up
// is freed and, when it linked, every showing panel editor starts its link
// thread and then its status thread (the LK70 editor its link thread only);
// when it did not, the editors' connect buttons go back to unlinked.
class TDiscagemAlarme : public QObject {
    Q_OBJECT
public:
    TDiscagemAlarme(enlace::TDM& dm, TEditoresEnlace& editores,
                    const platform::Clock& clock = platform::Clock::system(), QObject* parent = nullptr);
    ~TDiscagemAlarme() override;

    // Opens the modem's port (CONFIG.PORTA_SERIAL at 300 baud) after clearing
    // the callback mode; the failure's texts when it does not open.
    std::optional<enlace::TFalhaPortaModem> AbrePortaModem(bool editorPainel);
    // The modem port's COM number (CONFIG.PORTA_SERIAL).
    int Porta() const;
    enlace::TDM& DM() const { return m_dm; }
    // The editor's part of a dial-up (phone, codes, callback, bypass)
    // completed with the default modem profile and CONFIG's dialling settings.
    enlace::TDadosDiscagem CompletaDados(enlace::TDadosDiscagem dados);

    // Starts the dial-up: the link-established flag cleared, the modem in
    // command mode, the connect buttons of the 70-block editor and of the
    // current product's 147-block editor linked. None while one runs.
    enlace::ConectaAlarme* IniciaConectaAlarme(enlace::TDadosDiscagem dados);
    enlace::ConectaAlarme* Alarme() const { return m_alarme; }

    // The dial-up's end (queued); nothing without a dial-up.
    void FimConectaAlarme();

signals:
    // The end was taken and what it starts has started.
    void ConectaAlarmeEncerrado(bool linkado);
    // An LK70's greeting answer during the dial-up, for its editor's model.
    void RespostaLK70(const QByteArray& resposta);
    // The dial-up measured the answering-machine bypass (also stored in the client's row).
    void TempoEnganaAprendido(int segundos);

private:
    void marcaBotoes(bool conectado, bool todos);

    enlace::TDM& m_dm;
    TEditoresEnlace& m_editores;
    const platform::Clock& m_clock;
    QPointer<enlace::ConectaAlarme> m_alarme;
};

}  // namespace programador
