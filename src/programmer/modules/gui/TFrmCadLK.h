#pragma once

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

#include "link/ConectaAlarme.h"
#include "link/TPortaSerial.h"
#include "platform/SerialPorts.h"
#include "programmer/IEditorEnlace.h"
#include "programmer/modules/TCadastroLK70.h"
#include "programmer/modules/TEditorLK70.h"
#include "programmer/modules/TEnlaceCaboLK70.h"
#include "programmer/modules/TEnlaceTelefoneLK70.h"

class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace campos {
class TLigadorCampos;
}
namespace enlace {
class TDM;
}

namespace programador {

class TEditoresEnlace;
class TfrmStatusLK70;

// What the LK70 editor is given by the program: the data module, the window
// side where it registers, the COM mapping of config.ini for its own port,
// and the data module's telephone connect (the dial-up window, modal) with
// the dial-up's data; a dial-up's greeting answer reaches ConfiguraModelo.
struct TContextoLK70 {
    enlace::TDM& dm;
    TEditoresEnlace* editores = nullptr;
    platform::MapaDePortas portas = {};
    std::function<void(enlace::TDadosDiscagem dados, const QString& legenda)> conectaTelefone = {};
};

// The LK70 editor: the client's page and the programming page, each field a
// widget bound to the image's engine; "Salvar" to the client row, change
// detection every second, "Sair" asking to save first. Registered with the
// program's window side as the LK70 editor while it exists.
class TFrmCadLK : public QDialog, public IEditorEnlace {
    Q_OBJECT
public:
    static const QString kPerguntaSair;
    static constexpr int kDetectaMs = 1000;

    static const QString kSalveAntes;
    static const QString kInformeTelefone;

    explicit TFrmCadLK(TContextoLK70 contexto, QWidget* pai = nullptr);
    ~TFrmCadLK() override;

    TEditorLK70& editor() { return m_editor; }
    TCadastroLK70& cadastro() { return m_cadastro; }
    QWidget* campo(const QString& nome) const { return m_campos.value(nome); }
    QTabWidget* paginas() const { return m_paginas; }
    QPushButton* botao(const QString& nome) const;
    QToolButton* botaoConectar() const { return m_conectar; }
    TEnlaceCaboLK70& cabo() { return m_cabo; }
    TEnlaceTelefoneLK70* telefone() const { return m_telefone.get(); }
    TfrmStatusLK70* aguarde() const { return m_aguarde; }

    // The connect button acts by its caption; a menu item puts its caption
    // on the button and presses it.
    void pressionaConectar();
    void escolheConexao(const QString& legenda);
    void receberProgramacao();
    void enviarProgramacao();
    // The dial-up's greeting answer.
    void ConfiguraModelo(const QByteArray& resposta) { m_editor.ConfiguraModelo(resposta); }

    void salvar();
    // "Sair": asks to save while "Salvar" is enabled; false when it stays.
    bool sair();
    // Change detection: "Salvar" follows the unsaved changes.
    void detectaAlteracao();

    // IEditorEnlace
    enlace::TJanela Janela() const override { return enlace::TJanela::EditorLK70; }
    bool Visivel() const override { return isVisible(); }
    enlace::OnLine* Enlace() const override { return nullptr; }
    // The telephone link, after a dial-up that checked the master password.
    void IniciaEnlace() override;
    void IniciaStatus() override {}
    void TerminaEnlace(bool enlace, bool) override;
    void MarcaConectado(bool conectado) override { mostraEnlace(conectado); }
    void PressionaDesconectar() override;
    void TrazParaFrente() override;
    void AjustaVersao(quint8) override {}
    void MostraVersao(const QString&) override {}
    QString TempoEnganaSecretaria() const override;

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void montaPaginas();
    void ligaCampos();
    void mostraUnidades();
    void ocultaSenhas();
    void recusa(const TRecusaLK70& recusa);
    QString textoMostrado(const QString& campo) const;
    void conectaSerial();
    void conectaTelefone();
    void desconecta();
    void finalizaEnlaces();
    // The link look (AjustaBotaoConectar): on line or off line.
    void mostraEnlace(bool conectado);
    void abreAguarde(const QString& texto);
    void fechaAguarde();
    void fimEnlaceCabo(bool concluido);
    void fimTelefone();
    void travaBotoes(bool travar);

    TContextoLK70 m_contexto;
    enlace::TDM& m_dm;
    TEditoresEnlace* m_editores;
    enlace::TPortaSerial m_serialLK;
    TEditorLK70 m_editor;
    TCadastroLK70 m_cadastro{m_dm, m_editor};
    std::unique_ptr<campos::TLigadorCampos> m_ligador;
    QHash<QString, QPointer<QWidget>> m_campos;
    QHash<QString, QPushButton*> m_botoes;
    QTabWidget* m_paginas = nullptr;
    QLabel* m_rotuloEnlace = nullptr;
    QToolButton* m_conectar = nullptr;
    TEnlaceCaboLK70 m_cabo{m_editor, m_serialLK};
    std::unique_ptr<TEnlaceTelefoneLK70> m_telefone;
    TfrmStatusLK70* m_aguarde = nullptr;
    QTimer m_detecta;
    bool m_aberto = false;
    bool m_saindo = false;
    bool m_ultimaPorCabo = false;
    bool m_leituraInicial = true;
    bool m_salvarLembrado = false;
    bool m_travado = false;
};

}  // namespace programador
