/*
 * Test double for the editor's dialogs: calls that would show something are recorded in public
 * fields, and calls that need an answer take it from fields the test fills in beforehand. Nothing
 * blocks or opens a window, so a test sets the answers, runs the editor code and then compares the
 * records.
 */
#pragma once

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include "programmer/editors/IDialogosEditor147.h"

// The editor window as its storage and password check see it: every balloon,
// message, question and page recorded; answers and dialog results from fields.
class DialogosEditorFalsos : public programador::IDialogosEditor147 {
public:
    struct TBalao {
        QString campo;
        QString texto;
        int ms;
        // Lets a test compare a whole list of balloons with the expected one.
        bool operator==(const TBalao&) const = default;
    };
    QList<TBalao> baloes;
    QStringList mensagens;
    // Runs parallel to mensagens: the type at an index belongs to the text at the same index.
    QList<programador::ETipoMensagem> tipos;
    QStringList perguntas;
    QList<bool> respostas;  // taken in order; No once they run out
    QStringList paginas;    // "page/sheet"
    QStringList focados;
    QStringList rolados;
    int bipes = 0;
    QString arquivoAbrir;
    QString arquivoSalvar;
    QString pastaPedida;
    QString nomeProposto;
    bool balaoVisivel = false;
    bool progressoVisivel = false;
    QSet<int> paginasVisiveis{2};
    QString digitos;
    QMap<QString, QString> textosMostrados;  // edits typed in and not yet left

    void Balao(const QString& campo, const QString& texto, int ms) override { baloes.append({campo, texto, ms}); }
    void Mensagem(const QString& texto, programador::ETipoMensagem tipo) override {
        mensagens << texto;
        tipos << tipo;
    }
    bool Pergunta(const QString& texto) override {
        perguntas << texto;
        // The emptiness check must come first, since takeFirst() needs a non-empty list. With
        // respostas {true}, the first question gets yes and the second no.
        return !respostas.isEmpty() && respostas.takeFirst();
    }
    void MostraPagina(int pagina, const QString& folha) override { paginas << QString::number(pagina) + '/' + folha; }
    void RolaAte(const QString& campo) override { rolados << campo; }
    void Foca(const QString& campo) override { focados << campo; }
    void Bipe() override { ++bipes; }
    QString ArquivoParaAbrir(const QString& pasta, const QString&) override {
        // Opening and saving share this field, so it holds the folder of the latest request. An
        // empty arquivoAbrir is returned as it is.
        pastaPedida = pasta;
        return arquivoAbrir;
    }
    QString ArquivoParaSalvar(const QString& pasta, const QString& nome, const QString&) override {
        pastaPedida = pasta;
        nomeProposto = nome;
        return arquivoSalvar;
    }
    void ConfirmaEdicao() override {}
    std::optional<QString> TextoMostrado(const QString& campo) const override {
        // A field shown with empty text yields an empty string, not nullopt; only a field absent
        // from the map yields nullopt.
        return textosMostrados.contains(campo) ? std::optional(textosMostrados.value(campo)) : std::nullopt;
    }
    bool BalaoVisivel() const override { return balaoVisivel; }
    bool ProgressoVisivel() const override { return progressoVisivel; }
    bool PaginaVisivel(int pagina) const override { return paginasVisiveis.contains(pagina); }
    void MostraDigitos(const QString& texto) override { digitos = texto; }

    // Clears only these five records between steps. Unused answers, focus and scroll records, the
    // beep count and the file fields carry over.
    void limpa() {
        baloes.clear();
        mensagens.clear();
        tipos.clear();
        perguntas.clear();
        paginas.clear();
    }
};
