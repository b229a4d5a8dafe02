/*
 * Replaces the programmer's windows in tests with plain public fields. Calls that show something
 * store their argument or add a line to chamadas, and queries answer from sets and maps the test
 * fills beforehand. Nothing is computed between the two sides, so a recorded call does not change
 * what a later query returns.
 */
#pragma once

#include <QMap>
#include <QSet>
#include <QStringList>

#include "link/IJanelasProgramador.h"

// The programmer's windows as the data module sees them: every call recorded,
// control texts from a table.
class TJanelasFalsas : public enlace::IJanelasProgramador {
public:
    QStringList chamadas;
    QStringList grupos;
    bool lixeiraCheia = false;
    // Starts at -1 so that a count of 0 reported by the code differs from no report at all.
    int contagemBuffer = -1;
    bool definirPadrao = false;
    bool editor147 = false;
    int tagOpcoesGerais = 0;
    // Keyed by control name; a name not in the table reads as an empty text.
    QMap<QString, QString> controles;
    QStringList erros;
    QString marcaSenha;
    QString dataHoraPainel;  // the panel clock the status decode gives
    // Which windows exist and show; a window shows only when it exists.
    QSet<enlace::TJanela> existem;
    QSet<enlace::TJanela> visiveis;
    QMap<enlace::TJanela, quint8> comandos;  // windows with a link, and its command
    QSet<enlace::TJanela> enviandoDataHora;
    QMap<enlace::TJanela, QString> enganaSecretaria;  // checked boxes and their times
    QList<QByteArray> decodificadas;
    QList<QPair<enlace::TJanela, QByteArray>> diagnosticos;
    QList<int> progresso;  // the gauge: its maximum, then each step

    // Fills both sets because Visivel asks for both; a window put only in visiveis still counts as
    // hidden.
    void mostra(enlace::TJanela j) {
        existem << j;
        visiveis << j;
    }

    void InstalaTratadorMensagens() override { chamadas << "InstalaTratadorMensagens"; }
    void MostraGrupos(const QStringList& linhas) override { grupos = linhas; }
    void MostraLixeira(bool cheia) override { lixeiraCheia = cheia; }
    void MostraContagemBuffer(int, int quantidade) override { contagemBuffer = quantidade; }
    void HabilitaDefinirPadrao(bool habilitado) override { definirPadrao = habilitado; }
    bool ExisteEditor147() const override { return editor147; }
    void AjustaNomesZonas(quint8, int) override { chamadas << "AjustaNomesZonas"; }
    void DefineTagOpcoesGerais(int tag) override { tagOpcoesGerais = tag; }
    QString TextoControle(const QString& nome) const override { return controles.value(nome); }
    void AtualizaGradeDispositivos(enlace::TTipoDispositivo) override { chamadas << "AtualizaGradeDispositivos"; }
    void MostraErroDispositivos(const QString& mensagem) override { erros << mensagem; }
    // Both status decoders add their bytes to the same list, so only the line in chamadas tells
    // which one was called.
    void DecodificaStatus147(const QByteArray& r) override {
        chamadas << "DecodificaStatus147";
        decodificadas << r;
    }
    void DecodificaStatus70(const QByteArray& r) override {
        chamadas << "DecodificaStatus70";
        decodificadas << r;
    }
    QString MarcaTamanhoSenha() const override { return marcaSenha; }
    QString DataHoraPainel(bool) const override { return dataHoraPainel; }
    void RecebePrimeiraPagina() override { chamadas << "RecebePrimeiraPagina"; }
    bool Existe(enlace::TJanela j) const override { return existem.contains(j); }
    bool Visivel(enlace::TJanela j) const override { return existem.contains(j) && visiveis.contains(j); }
    // No value means that the window has no link, which differs from a link whose command is 0.
    std::optional<quint8> ComandoEnlace(enlace::TJanela j) const override {
        return comandos.contains(j) ? std::optional<quint8>(comandos.value(j)) : std::nullopt;
    }
    bool EnviandoDataHora(enlace::TJanela j) const override { return enviandoDataHora.contains(j); }
    // Having a key is what checks the box, so a checked box may have an empty time.
    bool EnganaSecretariaMarcada(enlace::TJanela j) const override { return enganaSecretaria.contains(j); }
    QString TempoEnganaSecretaria(enlace::TJanela j) const override { return enganaSecretaria.value(j); }
    void PressionaDesconectar(enlace::TJanela j) override { chamadas << QString("Desconecta %1").arg(int(j)); }
    void IniciaEnlace(enlace::TJanela j) override { chamadas << QString("IniciaEnlace %1").arg(int(j)); }
    void MostraDiagnostico(enlace::TJanela j, const QByteArray& r) override { diagnosticos.append({j, r}); }
    void ReiniciaStatus() override { chamadas << "ReiniciaStatus"; }
    // Starting again drops the earlier steps: a maximum of 10 followed by two steps of 1 leaves
    // {10, 1, 1}. PosicionaProgresso goes to chamadas instead and leaves this list alone.
    void IniciaProgresso(int maximo) override { progresso = {maximo}; }
    void AvancaProgresso(int passo) override { progresso << passo; }
    void PosicionaProgresso(int posicao) override { chamadas << QString("PosicionaProgresso %1").arg(posicao); }
    void EncerraAguarde() override { chamadas << "EncerraAguarde"; }
};
