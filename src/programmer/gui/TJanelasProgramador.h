#pragma once

#include <QPointer>

#include "link/IJanelasProgramador.h"

namespace programador {

class TStatusPainel;
class TfrmMain;

// What the data module calls in the windows: the main window's trash mark
// while it exists, the status replies into the program's one status object;
// the editors' and monitors' other calls do nothing until those windows are
// built.
class TJanelasProgramador : public enlace::IJanelasProgramador {
public:
    void DefineJanelaPrincipal(TfrmMain* janela) { m_principal = janela; }
    // The status object, once the data module exists.
    void DefineStatus(TStatusPainel* status) { m_status = status; }

    void InstalaTratadorMensagens() override {}
    void MostraGrupos(const QStringList&) override {}
    void MostraLixeira(bool cheia) override;
    void MostraContagemBuffer(int, int) override {}
    void HabilitaDefinirPadrao(bool) override {}
    bool ExisteEditor147() const override { return false; }
    void AjustaNomesZonas(quint8, int) override {}
    void DefineTagOpcoesGerais(int) override {}
    QString TextoControle(const QString&) const override { return {}; }
    void AtualizaGradeDispositivos(enlace::TTipoDispositivo) override {}
    void MostraErroDispositivos(const QString&) override {}
    void DecodificaStatus147(const QByteArray& resposta) override;
    void DecodificaStatus70(const QByteArray& resposta) override;
    QString MarcaTamanhoSenha() const override;
    void RecebePrimeiraPagina() override {}
    bool Existe(enlace::TJanela) const override { return false; }
    bool Visivel(enlace::TJanela) const override { return false; }
    std::optional<quint8> ComandoEnlace(enlace::TJanela) const override { return std::nullopt; }
    bool EnviandoDataHora(enlace::TJanela) const override { return false; }
    bool EnganaSecretariaMarcada(enlace::TJanela) const override { return false; }
    QString TempoEnganaSecretaria(enlace::TJanela) const override { return {}; }
    void PressionaDesconectar(enlace::TJanela) override {}
    void IniciaEnlace(enlace::TJanela) override {}
    void MostraDiagnostico(enlace::TJanela, const QByteArray&) override {}
    void ReiniciaStatus() override;
    void IniciaProgresso(int) override {}
    void AvancaProgresso(int) override {}
    void PosicionaProgresso(int) override {}
    void EncerraAguarde() override {}

private:
    QPointer<TfrmMain> m_principal;
    TStatusPainel* m_status = nullptr;
};

}  // namespace programador
