#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <span>

#include "campos/TMotorCampos.h"
#include "link/TEstadoProgramacao.h"
#include "programmer/editors/TArmazenamento147.h"
#include "programmer/editors/TEditor147.h"

namespace programador {

// A 147-block editor without widgets: the frame with a member's description,
// the field engine on its table, and the rules every member has: the gates
// and the passwords' digit mode at each display, the zone types' disabled
// boxes, the SIM operator detection and PIN boxes, the rings and PGM-time
// corrections. A member's model adds its own named rules. The window binds
// its widgets to the engine and shows the enabling this model decides.
class TModeloEditor147 : public QObject {
    Q_OBJECT
public:
    static const QString kMensagemConta;

    TModeloEditor147(const TMembro147& membro, std::span<const campos::TCampo> tabela,
                     const TArmazenamento147& armazenamento, int produto, enlace::TEstadoProgramacao& estado,
                     QObject* parent = nullptr);

    TEditor147& quadro() { return m_quadro; }
    campos::TMotorCampos& motor() { return m_motor; }
    const campos::TMotorCampos& motor() const { return m_motor; }
    const TMembro147& membro() const { return m_membro; }
    int produto() const { return m_produto; }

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

protected:
    // A rule the table's rows name, run after each change of their field.
    void registraRegra(const char* nome, std::function<void(const QString& campo)> acao);
    void desabilita(const QString& nome, bool desabilitar);
    static bool NaPagina(int pagina, int p) { return pagina == TEditor147::kTodasPaginas || pagina == p; }
    // A member's own rules at each display of `pagina` (kTodasPaginas: every page).
    virtual void exibeRegrasDoMembro(int /*pagina*/) {}

    enlace::TEstadoProgramacao& m_estado;

private:
    void aplicaTipoZona(const QString& combo);
    void mostra(int pagina, campos::EMotivo motivo);
    void exibeRegras(int pagina);

    const TMembro147& m_membro;
    const TArmazenamento147& m_armazenamento;
    const int m_produto;
    const int m_posicaoVersao;
    TEditor147 m_quadro;
    campos::TMotorCampos m_motor;
    int m_paginaZonas = -1;
    int m_zonas = 0;
    int m_paginaSims = -1;
    QSet<QString> m_desabilitados;
    QSet<int> m_naoDetectar;
    QSet<int> m_configurarPIN;
};

}  // namespace programador
