#pragma once

#include <QMainWindow>
#include <memory>

#include "moduleprogrammer/LinhaDeComando.h"
#include "moduleprogrammer/TConfiguracaoProg.h"
#include "moduleprogrammer/TModeloModulo.h"
#include "moduleprogrammer/TTemposModulo.h"

class QAction;
class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;

namespace widgets {
class TBalao;
}

namespace t520 {

using widgets::TBalao;
class ITransporteModulo;
class TfrmConfig;
class TfrmProgressao;
class TProtocoloModulo;
class TPainelProgramacao;

// The module programmer's main window: the editor and the module panel side
// by side in one scroll area, the toolbar and menus, the settings dialog and
// the programming files. Its state is the model; the module link (the serial
// cable, or the receiver's programmer port when started for one device) takes
// the connection signals below and fills the module panel through modelo().
class TfrmMainProgramadorT520 : public QMainWindow {
    Q_OBJECT
public:
    // The application's title at start; the window makes it its title
    // with the program's version, which its caption and boxes carry.
    static inline const QString kTituloAplicacao = QStringLiteral("Programador T-520/T-520 Orvel");
    static QString tituloComVersao();

    TfrmMainProgramadorT520(const TLinhaDeComando& linha, QString pasta, QWidget* parent = nullptr);
    ~TfrmMainProgramadorT520() override;

    TModeloModulo& modelo() { return m_modelo; }
    const TConfiguracaoProg& configuracao() const { return m_config; }
    TBalao& balao() { return *m_balao; }
    TProtocoloModulo& protocolo() { return *m_protocolo; }

    void btnSalvarClick();
    void btnAbrirClick();
    void btnTelaConfiguracaoClick();
    // "Enviar Programação": the write checks, then the write.
    void btnEnviarProgramacaoClick();
    // Ends the program through the window's close path without asking again.
    void encerra();

signals:
    // The seam of the module protocol: a write that passed its checks, a read,
    // the start and the end of a serial connection ("FIM").
    void enviarProgramacao();
    void receberProgramacao();
    void iniciarConexao();
    void encerrarConexao();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void criaMenus();
    void criaBarra();
    void criaEditor();
    void atualiza();
    void mostraBalao(QWidget* alvo, const QString& texto, int duracaoMs);
    // The shared message boxes: "Sim"/"Não", captioned with the title.
    bool pergunta(const QString& texto);
    void atencao(const QString& texto);
    void AvisaNomeClienteObrigatorio();
    void aplicaIdioma();
    void atualizaItensEditar();
    void criaEnlace();
    template <class Janela>
    void abreTeste();
    void atualizaBotoes();

    TLinhaDeComando m_linha;
    QString m_pasta;
    TModeloModulo m_modelo;
    TConfiguracaoProg m_config;
    bool m_saidaConfirmada = false;

    QScrollArea* ScrollBox1 = nullptr;
    TPainelProgramacao* m_editor = nullptr;
    TPainelProgramacao* pnlProgramacaoModulo = nullptr;
    QLineEdit* edtCliente = nullptr;
    QLineEdit* edtIMEImodulo = nullptr;
    QToolButton* btnIniciarConexao = nullptr;
    QToolButton* btnEncerrarConexao = nullptr;
    QToolButton* btnEnviarProgramacao = nullptr;
    QToolButton* btnReceberProgramacao = nullptr;
    QToolButton* btnTesteT520 = nullptr;
    QToolButton* btnTesteT520Nesko = nullptr;
    QList<QAction*> m_itensEditar;
    TBalao* m_balao = nullptr;
    TfrmConfig* m_frmConfig = nullptr;
    TTemposModulo m_tempos;
    std::unique_ptr<ITransporteModulo> m_transporte;
    std::unique_ptr<TProtocoloModulo> m_protocolo;
    TfrmProgressao* m_frmProgressao = nullptr;
};

}  // namespace t520
