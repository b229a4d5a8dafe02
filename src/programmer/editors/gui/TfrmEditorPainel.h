#pragma once

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QTabWidget>
#include <functional>
#include <memory>
#include <span>

#include "campos/TCampo.h"
#include "campos/gui/TLigadorCampos.h"
#include "programmer/IEditorEnlace.h"
#include "programmer/editors/TConexaoEditor147.h"
#include "programmer/editors/TLayoutEditor147.h"
#include "programmer/editors/TMembro147.h"
#include "programmer/editors/TransferenciaIncompleta.h"
#include "programmer/editors/gui/TContextoEditor147.h"
#include "programmer/modules/TPortaCabo.h"

class QCheckBox;
class QFormLayout;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

namespace campos {
class TMotorCampos;
}  // namespace campos

namespace programador {

class TQuadroEditor;

// The window frame the panel editors of both families share: the tool bar with the
// connect button and its menu, the on-line indicator and the transfer
// buttons; the pages and sub-pages built from the editor's layout, each field
// a widget the field engine's binder makes from its row; the page keys. The
// buttons follow EstadoBotoes; a tab click visits its page (the first visit
// reads it), a page chosen by key is only shown. While it exists it is
// registered with the program's window side as its kind of editor, which
// the window forwards to its link (TConexaoEditor147). In telephone mode
// F5-F8 choose the connect menu's items.
class TfrmEditorPainel : public QDialog, public IEditorEnlace {
    Q_OBJECT
public:
    TfrmEditorPainel(enlace::TJanela janela, const TMembro147& membro, const TLayoutEditor& layout,
                     std::span<const campos::TCampo> tabela, TQuadroEditor& quadro, campos::TMotorCampos& motor,
                     TContextoEditor147 contexto, QWidget* pai = nullptr);
    ~TfrmEditorPainel() override;

    TConexaoEditor147& conexao() { return *m_conexao; }
    campos::TLigadorCampos& ligador() { return *m_ligador; }
    QTabWidget* paginas() const { return m_paginas; }
    // What the window takes from the program (the dial-up is set after it is made).
    TContextoEditor147& contexto() { return m_contexto; }

    // The place of a page (subPagina empty) or sub-page whose content
    // another window gives: the events page, the wireless device lists.
    void colocaPagina(int pagina, const QString& subPagina, QWidget* conteudo);

    // "Baixar buffer", for the events page's button row.
    QPushButton* botaoBaixarBuffer() const { return m_botoes.value("btnBufferDownload"); }

    // The connect button: connects or disconnects by its caption.
    void pressionaConectar();
    // Shows a page as a key does: no read, no page rules.
    void mostraPagina(int pagina);

    // IEditorEnlace
    enlace::TJanela Janela() const override { return m_janela; }
    bool Visivel() const override { return isVisible(); }
    enlace::OnLine* Enlace() const override { return m_conexao->online(); }
    void IniciaEnlace() override;
    void IniciaStatus() override { m_conexao->iniciaStatus(); }
    void TerminaEnlace(bool enlace, bool status) override { m_conexao->termina(enlace, status); }
    void MarcaConectado(bool conectado) override { m_conexao->marcaConectado(conectado); }
    void PressionaDesconectar() override;
    void TrazParaFrente() override;
    // After a programming read: the firmware gates already follow the
    // image's version byte at every display, so what is left is the saved
    // copy, which the window's storage takes (leituraAplicada). They have no
    // version label.
    void AjustaVersao(quint8) override { emit leituraAplicada(); }
    void MostraVersao(const QString&) override {}
    QString TextoControle(const QString& nome) const override;
    // The answering-machine box and seconds of a member with a telephone link.
    bool EnganaSecretariaMarcada() const override;
    QString TempoEnganaSecretaria() const override;

signals:
    // The progress window closed after a programming read.
    void leituraAplicada();

protected:
    // Esc closes the window as its title bar does, so the closing question
    // is asked (a dialog's own Esc hides it without a close event).
    void keyPressEvent(QKeyEvent* evento) override;
    // The form of a page's sub-page (subPagina empty for a page without
    // sub-pages), for the controls a member adds beside its fields.
    QFormLayout* formulario(int pagina, const QString& subPagina) const;
    // The caption beside a field's widget in its form.
    QLabel* rotulo(const QString& campo) const { return m_rotulos.value(campo); }
    // The fields' widgets made from the layout, by field name.
    const QStringList& campos() const { return m_campos; }
    void atualizaBotoes();
    // The enabling a model's rules decided, by field name and, for a group's
    // boxes, by "group/bit"; disabled boxes are struck out.
    void aplicaHabilitados(const std::function<bool(const QString&)>& habilitado);
    // A check box on a row of its own above a field's row in the field's
    // form; null when the field has no widget in a form.
    QCheckBox* caixaAcimaDe(const QString& campo, const QString& legenda, const QString& nomeObjeto);
    // Ends the link and removes the pages and their binder: a member whose
    // model lives in the member calls it first thing in its destructor.
    void desmonta();
    // Runs after the buttons are refreshed: the member's own controls.
    virtual void botoesAtualizados(bool /*ligado*/) {}
    // The connect button reads a telephone caption ("Conectar", "Conectar
    // por Callback"): the dial-up of a member with telephone fields.
    virtual void conectaTelefone(const QString& legenda);
    QToolButton* botaoConectar() const { return m_conectar; }
    QMenu* menuConectar() const { return m_menuConectar; }

private:
    void montaBarra();
    void montaPaginas(std::span<const campos::TCampo> tabela);
    QWidget* montaSubPagina(const TSubPaginaLayout& sub, std::span<const campos::TCampo> tabela);
    void adicionaCampo(QFormLayout* form, const QString& nome, const QString& legenda);
    void ajusta(QWidget* widget, const campos::TCampo& campo);
    void paginaMudou(int pagina);
    void conectaSerial();
    void conectaEthernet();
    void baixarBuffer();
    void avisaTransferenciaIncompleta(const TTransferenciaIncompleta& transferencia);
    void ligaTeclas();
    void escolheItemConectar(const char* item);
    void aplicaPortoesSubPaginas();

    const enlace::TJanela m_janela;
    const TMembro147& m_membro;
    const TLayoutEditor& m_layout;
    TQuadroEditor& m_quadro;
    campos::TMotorCampos& m_motor;
    TContextoEditor147 m_contexto;
    TPortaCabo m_portaCabo;
    std::unique_ptr<TConexaoEditor147> m_conexao;
    QPointer<campos::TLigadorCampos> m_ligador;
    QObject* m_rodaSoComFoco;
    QPointer<QTabWidget> m_paginas;
    QToolButton* m_conectar;
    QMenu* m_menuConectar;
    QAction* m_desconectar;
    QLabel* m_indicador;
    QHash<QString, QPushButton*> m_botoes;
    QHash<QString, QWidget*> m_lugares;          // "page/sub-page" of the places others fill
    QHash<QString, QFormLayout*> m_formularios;  // "page/sub-page"
    QHash<QString, QLabel*> m_rotulos;
    QStringList m_campos;
    // The zone and user panels with their fields.
    struct TPainelCampos {
        QWidget* painel;
        QStringList campos;
    };
    QList<TPainelCampos> m_paineis;
    // The gated sub-pages: their tab widget and layout row.
    QList<std::pair<QTabWidget*, const TSubPaginaLayout*>> m_subPaginasComPortao;
    bool m_porTecla = false;
    // A link of this window has ended: the connect button's caption after one.
    bool m_houveEnlace = false;
};

}  // namespace programador
