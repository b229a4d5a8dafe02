#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include "campos/TMotorCampos.h"
#include "link/TEstadoProgramacao.h"
#include "programmer/editors/TEditor147.h"

namespace programador {

// The Zentra 32 editor without widgets: the frame of the 147-block family
// with this member's description, the field engine on its table, and the
// named rules between fields. The window binds its widgets to the engine and
// shows the enabling this model decides.
class TEditorZentra32 : public QObject {
    Q_OBJECT
public:
    static const QString kMensagemSono;
    static const QString kMensagemConta;

    explicit TEditorZentra32(enlace::TEstadoProgramacao& estado, QObject* parent = nullptr);

    TEditor147& quadro() { return m_quadro; }
    campos::TMotorCampos& motor() { return m_motor; }

    // Shows the display image: gates from its version byte, the page's
    // fields, then the page's rules.
    void exibe(int pagina);
    // Shows every page after a load from `motivo` (database, file, factory).
    void carrega(campos::EMotivo motivo);

    // Enabling decided by the rules: a control by name, a group's box as
    // "group/bit". Struck-out boxes are the disabled attribute boxes.
    bool habilitado(const QString& nome) const { return !m_desabilitados.contains(nome); }
    static QString NomeDaCaixa(const QString& grupo, int bit);

    // "Não detectar operadora automaticamente" of SIM 1 or 2: unticking
    // erases the SIM's APN, login and password blocks.
    bool naoDetectarOperadora(int sim) const { return m_naoDetectar.contains(sim); }
    void defineNaoDetectarOperadora(int sim, bool marcado);
    // "Configurar PIN" of SIM 1 or 2: unticking stores an empty PIN.
    bool configurarPIN(int sim) const { return m_configurarPIN.contains(sim); }
    void defineConfigurarPIN(int sim, bool marcado);

    // Rings "1" becomes 2 before a save or a send.
    void ajustaRings();
    // An emptied PGM time becomes 2 in its unit when the edit is left.
    void deixouTempoPGM(const QString& nome, const QString& texto);
    // An account shorter than four characters is refused when left.
    static bool ContaCompleta(const QString& conta) { return conta.size() >= 4; }

    QString rotuloAutoTeste() const;
    // Four or six digits: the passwords' width in force, set from the
    // installer password's third byte at each display.
    int digitosSenha() const;

signals:
    void aparenciaMudou();
    void mensagem(const QString& texto);

private:
    void aplicaTipoZona(const QString& combo);
    void aplicaSemFio();
    void desabilita(const QString& nome, bool desabilitar);
    void mostra(int pagina, campos::EMotivo motivo);
    void exibeRegras(int pagina);

    enlace::TEstadoProgramacao& m_estado;
    TEditor147 m_quadro;
    campos::TMotorCampos m_motor;
    QSet<QString> m_desabilitados;
    QSet<int> m_naoDetectar;
    QSet<int> m_configurarPIN;
};

}  // namespace programador
