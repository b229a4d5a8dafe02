#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "console/IMensagens.h"
#include "data/TAcessoBD.h"

namespace console {

// A site of the internet watch (table URL).
struct TUrl {
    int id = 0;
    QString endereco;
};

// The list of sites that the settings page "Internet" edits. The rows with
// ID 0 and 1 are shipped and never listed there.
class TCadastroUrls {
public:
    static constexpr int TamanhoEndereco = 50;
    static const QString CampoVazio;  // "Este campo deve ser preenchido"

    explicit TCadastroUrls(IMensagens& mensagens) : m_mensagens(mensagens) {}

    // Every address in ID order: the watch's list, read on the main thread.
    static QStringList Enderecos(dados::TAcessoBD& acesso);

    // The balloon text for an address that cannot be saved.
    static std::optional<QString> Valida(const QString& endereco);

    // The rows after the shipped ones, by ID.
    QList<TUrl> Le();
    // A new row (no idOriginal; the database gives its ID) or that row. A
    // database failure is shown and answers false.
    bool Grava(const QString& endereco, std::optional<int> idOriginal);
    // After the operator's "Sim".
    bool Apaga(int id);

private:
    template <class Acao>
    bool protege(Acao&& acao);

    IMensagens& m_mensagens;
};

}  // namespace console
