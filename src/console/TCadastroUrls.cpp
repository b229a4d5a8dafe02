/*
 * Keeps the list of watched sites directly in SQL, with two views of the same table: the full list
 * for the watch and the editable part for the settings page. The editing methods use the shared
 * database object and pass through protege, which turns exceptions into a message and false.
 * Enderecos is static and has no message object, so its exceptions reach the caller.
 */
#include "console/TCadastroUrls.h"

#include <exception>

#include "console/TCadastroEventosExternos.h"

using dados::TAcessoBD;

namespace console {

const QString TCadastroUrls::CampoVazio = "Este campo deve ser preenchido";

namespace {

// Le lists only IDs above this one, so editing starts at ID 2.
constexpr int UltimoIdFornecido = 1;

TAcessoBD& acesso() { return TAcessoBD::getInstance(); }

}  // namespace

// The parameter hides the acesso() helper here, so the query runs on the caller's object.
QStringList TCadastroUrls::Enderecos(TAcessoBD& acesso) {
    const dados::TClientDataSet linhas = acesso.ExecutaLeitura("select ENDERECO from URL order by ID");
    QStringList enderecos;
    for (int i = 0; i < linhas.RecordCount(); ++i) enderecos << linhas.Texto(i, "ENDERECO");
    return enderecos;
}

std::optional<QString> TCadastroUrls::Valida(const QString& endereco) {
    // Trimming serves only this test: a text of spaces is refused, but spaces around an address
    // are kept.
    if (endereco.trimmed().isEmpty()) return CampoVazio;
    return std::nullopt;
}

template <class Acao>
bool TCadastroUrls::protege(Acao&& acao) {
    try {
        acao();
        return true;
    } catch (const std::exception& e) {
        m_mensagens.Erro(QString::fromUtf8(e.what()));
        return false;
    }
}

QList<TUrl> TCadastroUrls::Le() {
    QList<TUrl> urls;
    // The list is filled inside the guarded call, so a failed query returns it empty.
    protege([&] {
        const dados::TClientDataSet linhas =
            acesso().ExecutaLeitura("select ID, ENDERECO from URL where ID > ? order by ID", {UltimoIdFornecido});
        for (int i = 0; i < linhas.RecordCount(); ++i)
            urls << TUrl{linhas.Inteiro(i, "ID"), linhas.Texto(i, "ENDERECO")};
    });
    return urls;
}

bool TCadastroUrls::Grava(const QString& endereco, std::optional<int> idOriginal) {
    return protege([&] {
        // Tests whether an ID was given, not its value, so an ID of 0 would still mean an update.
        if (idOriginal)
            acesso().ExecutaSQL("update URL set ENDERECO = ? where ID = ?", {endereco, *idOriginal});
        else
            acesso().ExecutaSQL("insert into URL (ENDERECO) values (?)", {endereco});
    });
}

bool TCadastroUrls::Apaga(int id) {
    // Nothing is deleted before the operator agrees; a refusal answers false without an error.
    if (!m_mensagens.Pergunta(TCadastroEventosExternos::PerguntaApagar)) return false;
    return protege([&] { acesso().ExecutaSQL("delete from URL where ID = ?", {id}); });
}

}  // namespace console
