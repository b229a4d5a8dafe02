#pragma once

#include <QMap>
#include <QStringList>

#include "link/IJanelasProgramador.h"

// The programmer's windows as the data module sees them: every call recorded,
// control texts from a table.
class TJanelasFalsas : public enlace::IJanelasProgramador {
public:
    QStringList chamadas;
    QStringList grupos;
    bool lixeiraCheia = false;
    int contagemBuffer = -1;
    bool definirPadrao = false;
    bool editor147 = false;
    int tagOpcoesGerais = 0;
    QMap<QString, QString> controles;
    QStringList erros;
    QString marcaSenha;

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
    void DecodificaStatus147(const QByteArray&) override { chamadas << "DecodificaStatus147"; }
    void DecodificaStatus70(const QByteArray&) override { chamadas << "DecodificaStatus70"; }
    QString MarcaTamanhoSenha() const override { return marcaSenha; }
    void RecebePrimeiraPagina() override { chamadas << "RecebePrimeiraPagina"; }
};
