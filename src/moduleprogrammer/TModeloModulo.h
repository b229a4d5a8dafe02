#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>

#include "moduleprogrammer/TBytesGuardados.h"
#include "moduleprogrammer/TabelaCampos.h"

namespace t520 {

// The state of the main window's two panels, without widgets: the editor
// ("Nova Programação"), which the user fills and which every write and every
// programming file takes, and the module panel ("Programação do módulo"),
// which every read fills. Every control of the field table has a text or a
// selection, an enabled state and, on the editor side, a red mark when the
// last comparison found it different; the option buttons have difference
// markers. Each change runs the control's change rules, re-applies the
// enabling rules and emits mudou(), which the window follows.
//
// The module panel is filled through defineTexto and marca on the twins' names
// ("edtConta_Mod", ...): that is where the module protocol hands what it read.
class TModeloModulo : public QObject {
    Q_OBJECT
public:
    struct TModo {
        bool serial = true;     // the serial cable; false: through the receiver
        bool nesko = false;     // the T-520 Orvel model
        bool versao13 = false;  // firmware 1.3 layout
    };

    // The logins' widths: the standard layout's, and the 1.3 layout's and nesko model's.
    static constexpr int kLoginCurto = 15;
    static constexpr int kLoginLongo = 23;

    static inline const QString kPlaceholderCliente = QStringLiteral("Digite aqui o nome do cliente");

    // Sets up the editor as the window opens: the model rule, the relay
    // standard model's disabled SIM cards, "BRASIL" on both SIM cards.
    explicit TModeloModulo(TModo modo, QObject* parent = nullptr);

    const TModo& modo() const { return m_modo; }
    // The model the module's greeting reported (serial mode); re-applies the model rule.
    void defineModelo(bool nesko, bool versao13);
    // The logins' width in the current layout: 23 for the nesko model and the
    // 1.3 layout, else 15. The editor's logins take 23 also while they hold a
    // programming file's longer logins; a write cuts them to the layout's width.
    int larguraLogin() const;
    // A programming file was opened: its logins are of the longer layout or not.
    void defineLoginsLongos(bool longos);
    // Through the receiver the standard model's SIM cards are only shown:
    // a write carries them as the module holds them.
    bool simCardsBloqueados() const { return !m_modo.serial && !m_modo.nesko; }
    // The module's bytes as its last read gave them.
    TBytesGuardados& guardados() { return m_guardados; }
    const TBytesGuardados& guardados() const { return m_guardados; }

    // The controls of both panels, by name (case ignored).
    QString texto(const QString& nome) const;
    bool marcado(const QString& nome) const;
    bool habilitado(const QString& nome) const;
    bool vermelho(const QString& nome) const;
    int tamanho(const QString& nome) const;
    // Only the dual mode's controls are ever hidden (they exist for the nesko model).
    bool visivel(const QString& nome) const;
    bool marcadorVisivel(const QString& marcador) const { return m_marcadores.contains(marcador); }

    // Sets a text and runs its change rules (upper case, value limits, the
    // line-failure box).
    void defineTexto(const QString& nome, const QString& texto);
    // Selects an option button (clearing the others of its group) or ticks a check box.
    void marca(const QString& nome, bool marcado = true);
    // The edit lost the focus: it gets the normal colour back.
    void saiDoCampo(const QString& nome);

    // SIM cards 1 and 2: the country and carrier choosers.
    int pais(int sim) const { return m_sim[indice(sim)].pais; }
    QStringList listaDeOperadoras(int sim) const { return m_sim[indice(sim)].operadoras; }
    int operadora(int sim) const { return m_sim[indice(sim)].operadora; }
    void cmbPais1Change(int sim, int item);
    void cmbOperadora1Change(int sim, int item);
    // Selects the carrier whose preset APN is apn, "PERSONALIZADO" when none;
    // the list item only, no preset and no enabling. nomeCampo is edtAPN1 or edtAPN2.
    void SelecionaOperadoraPorAPN(const QString& nomeCampo, const QString& apn);

    // The client name and its grey placeholder, and the module's IMEI.
    QString cliente() const { return m_cliente; }
    bool clienteCinza() const { return m_clienteCinza; }
    void defineCliente(const QString& nome);
    void entraCliente();
    void saiCliente();
    QString imei() const { return m_imei; }
    void defineImei(const QString& imei);

    // The comparison of the module panel with the editor: with limpar every
    // mark goes; without it (and only after a write, FCompararAposReceber)
    // every differing editor field turns red and every differing option shows
    // its marker.
    void Verifica_Campos_Diferentes(bool limpar);
    bool FCompararAposReceber() const { return m_compararAposReceber; }
    bool FDiferencaEncontrada() const { return m_diferencaEncontrada; }
    // A write passed its checks and starts: the next read is compared.
    void iniciaEscrita();
    // The warning about the differences was shown.
    void limpaDiferenca() { m_diferencaEncontrada = false; }
    // A read through the receiver whose editor lacks its communication
    // settings compares nothing.
    void cancelaComparacao() { m_compararAposReceber = m_diferencaEncontrada = false; }

    // "Módulo para Computador": the whole module panel into the editor.
    void btnModuloComputadorClick();
    // A double click on the editor's background: the subset of the field table.
    void copiaSubconjunto();

signals:
    void mudou();

private:
    friend class TMudanca;

    struct TEstado {
        QString texto;
        bool marcado = false;
        bool habilitado = true;
    };
    struct TSimCard {
        int pais = -1;
        QStringList operadoras;
        int operadora = -1;
    };

    static std::size_t indice(int sim) { return sim == 2 ? 1 : 0; }
    TEstado& estado(const QString& nome);
    const TEstado* estadoDe(const QString& nome) const;
    bool ehEditor(const QString& nome) const;
    void aplicaTexto(const QString& nome, const QString& texto);
    void aplicaMarca(const QString& nome, bool marcado);
    void DesabilitaSimCard(int sim);
    void aplicaRegrasDeHabilitacao();
    void copia(bool soSubconjunto);
    void mudanca();

    TModo m_modo;
    TBytesGuardados m_guardados;
    bool m_loginsLongos = false;       // the editor holds a programming file's logins of 23
    QHash<QString, TEstado> m_estado;  // by lower-case name, both panels
    QSet<QString> m_vermelhos;         // lower-case names of red editor fields
    QSet<QString> m_marcadores;        // visible difference markers
    std::array<TSimCard, 2> m_sim;
    QString m_cliente;
    bool m_clienteCinza = false;
    QString m_imei;
    bool m_compararAposReceber = false;
    bool m_diferencaEncontrada = false;
    int m_aninhamento = 0;  // change rules running inside another change
};

}  // namespace t520
