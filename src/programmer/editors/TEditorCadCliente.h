#pragma once

#include <QObject>
#include <QSet>
#include <QString>

#include "campos/TMotorCampos.h"
#include "link/TEstadoProgramacao.h"
#include "programmer/editors/TEditor70.h"

namespace programador {

// The 70-block editor without widgets: its transfers (TEditor70), the field
// engine on its table and the named rules between fields. The window binds
// its widgets to the engine and shows the enabling this model decides.
class TEditorCadCliente : public QObject {
    Q_OBJECT
public:
    static const QString kMensagemConta;

    explicit TEditorCadCliente(enlace::TEstadoProgramacao& estado, QObject* parent = nullptr);

    TEditor70& quadro() { return m_quadro; }
    campos::TMotorCampos& motor() { return m_motor; }

    // Shows a page (TQuadroEditor::kTodasPaginas: every page) from the
    // display image: the gates of the product and version in force, the
    // fields, then the page's rules.
    void exibe(int pagina);
    void carrega(campos::EMotivo motivo);
    // The link core's version set-up after a read: the gates follow the
    // version; with the version-2 options the general options lie at 49/0.
    void ajustaVersao(quint8 versao);
    void defineOpcoesV2(bool emVigor);

    // Enabling decided by the rules: a control by name, a group's box as "group/bit".
    bool habilitado(const QString& nome) const { return !m_desabilitados.contains(nome); }
    static QString NomeDaCaixa(const QString& grupo, int bit);

    // "Não detectar operadora automaticamente" of SIM 1 or 2: unticking
    // fills the SIM's APN, login and password bytes with 0xFF.
    bool naoDetectarOperadora(int sim) const { return m_naoDetectar.contains(sim); }
    void defineNaoDetectarOperadora(int sim, bool marcado);
    // Each SIM's box follows whether its APN is filled (after reads and loads).
    void ajustaOperadoras();
    // "Configurar PIN" of SIM 1 or 2 enables its PIN.
    bool configurarPIN(int sim) const { return m_configurarPIN.contains(sim); }
    void defineConfigurarPIN(int sim, bool marcado);
    // "Alterar códigos de comunicação": the panel and PC codes are editable while ticked.
    void defineAlterarCodigos(bool marcado);
    // The web access box applied again (after a read the panel accepted).
    void atualizaAcessoWeb();

    // Rings "1" become 2 before a send; the Ethernet addresses are written again.
    void preparaEnvio();
    // A code shorter than four characters gets the balloon when left.
    static bool ContaCompleta(const QString& conta) { return conta.size() >= 4; }
    // "6 dígitos" or "4 dígitos": the panel's password digits.
    QString textoDigitos() const;
    // The caption of a two-unit time's label with its unit ("segundos", "minutos", "horas").
    QString rotuloTempo(const QString& campo) const;

signals:
    void aparenciaMudou();

private:
    void aplicaPortoes();
    void aplicaTipoZona(const QString& combo);
    void aplicaDigitosSenha();
    void aplicaAcessoWeb(bool reescreve);
    void desabilita(const QString& nome, bool desabilitar);
    void preenche(int bloco, int de, int ate);

    enlace::TEstadoProgramacao& m_estado;
    TEditor70 m_quadro;
    campos::TMotorCampos m_motor;
    int m_versao = 0;
    bool m_opcoesV2 = true;
    QSet<QString> m_desabilitados;
    QSet<int> m_naoDetectar;
    QSet<int> m_configurarPIN;
};

}  // namespace programador
