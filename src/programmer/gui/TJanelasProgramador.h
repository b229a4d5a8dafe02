#pragma once

#include <QPointer>
#include <QString>
#include <memory>

#include "link/FechamentoProgresso.h"
#include "link/IJanelasEnlace.h"
#include "link/IJanelasProgramador.h"
#include "link/TextosAguarde.h"
#include "programmer/TEditoresEnlace.h"

namespace enlace {
class OnLine;
class TDM;
class TFrmTesteComando;
class TTransporteRelay;
class TfrmStatus;
}  // namespace enlace

namespace programador {

class TStatusPainel;
class TfrmMain;

// The program's window side, as the data module and the link see it: the
// main window's trash mark while it exists, the status replies into the
// program's one status object, the editors and monitors that registered
// (TEditoresEnlace) for their links, the link errors' message boxes and
// effects, and the progress window with its close. Calls about windows that
// do not exist do nothing.
//
// A link error's box runs its own event loop, so the links' timers go on
// while it shows; the data module keeps a second error from stacking on it.
class TJanelasProgramador : public enlace::IJanelasProgramador, public enlace::IJanelasEnlace {
public:
    TJanelasProgramador();
    ~TJanelasProgramador() override;

    void DefineJanelaPrincipal(TfrmMain* janela);
    // The status object, once the data module exists.
    void DefineStatus(TStatusPainel* status) { m_status = status; }
    // The data module, once it exists; the relay whose timer the link errors stop.
    void DefineDM(enlace::TDM* dm) { m_dm = dm; }
    void DefineRelay(enlace::TTransporteRelay* relay);
    TEditoresEnlace& Editores() { return m_editores; }
    // The progress window, made at its first use.
    enlace::TfrmStatus& Progresso();
    // The link debug window on the data module's counters, made when first
    // asked for (a double-click on the progress window's picture) and kept.
    enlace::TFrmTesteComando* JanelaDepuracao() const { return m_depuracao.get(); }
    void MostraDepuracao();

    // IJanelasProgramador
    void InstalaTratadorMensagens() override {}
    void MostraGrupos(const QStringList&) override {}
    void MostraLixeira(bool cheia) override;
    void MostraContagemBuffer(int, int) override {}
    void HabilitaDefinirPadrao(bool) override {}
    bool ExisteEditor147() const override;
    void AjustaNomesZonas(quint8 versao, int produto) override;
    void DefineTagOpcoesGerais(int tag) override;
    QString TextoControle(const QString& nome) const override;
    // The Zentra 32 editor's grids follow their tables themselves
    // (TSemFioZentra32::tabelaMudou), so a write needs no refresh here.
    void AtualizaGradeDispositivos(enlace::TTipoDispositivo) override {}
    void MostraErroDispositivos(const QString& mensagem) override;
    void DecodificaStatus147(const QByteArray& resposta) override;
    void DecodificaStatus70(const QByteArray& resposta) override;
    QString MarcaTamanhoSenha() const override;
    QString DataHoraPainel(bool painel147) const override;
    void RecebePrimeiraPagina() override {}
    bool Existe(enlace::TJanela janela) const override { return m_editores.Editor(janela); }
    bool Visivel(enlace::TJanela janela) const override { return m_editores.Visivel(janela); }
    std::optional<quint8> ComandoEnlace(enlace::TJanela janela) const override;
    bool EnviandoDataHora(enlace::TJanela janela) const override;
    bool EnganaSecretariaMarcada(enlace::TJanela janela) const override;
    QString TempoEnganaSecretaria(enlace::TJanela janela) const override;
    void PressionaDesconectar(enlace::TJanela janela) override;
    void IniciaEnlace(enlace::TJanela janela) override;
    void MostraDiagnostico(enlace::TJanela, const QByteArray&) override {}
    void ReiniciaStatus() override;
    void IniciaProgresso(int maximo) override;
    void AvancaProgresso(int passo) override;
    void PosicionaProgresso(int posicao) override;
    void EncerraAguarde() override;

    // IJanelasEnlace
    void MostraMensagem(enlace::TCaixaErro caixa, const QString& texto) override;
    void CancelaProgresso() override;
    void TerminaEnlaces147(bool enlaces, bool pollers) override;
    void DesconectaTodos(bool sem70) override;
    void TrazEditoresParaFrente() override;
    void DesconectaEditores() override;

private:
    void cancelaPeloUsuario();
    enlace::TEntradaFechamento entradaFechamento() const;
    enlace::TAguarde aguardeAtual() const;
    const enlace::OnLine* operacaoEmCurso() const;
    void limpaPrimeiroStatus();
    void aoFecharProgresso();
    void ajustaMonitores147();
    void aplicaVersao(quint8 versao);
    void mostraVersao(quint8 versao);

    QPointer<TfrmMain> m_principal;
    TStatusPainel* m_status = nullptr;
    enlace::TDM* m_dm = nullptr;
    QPointer<enlace::TTransporteRelay> m_relay;
    TEditoresEnlace m_editores;
    std::unique_ptr<enlace::TfrmStatus> m_progresso;
    std::unique_ptr<enlace::TFrmTesteComando> m_depuracao;
    QString m_textoAguarde;  // the wait text of the transfer in course
};

}  // namespace programador
