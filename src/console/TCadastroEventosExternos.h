#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "console/IMensagens.h"
#include "data/TEventosExternos.h"

namespace console {

// The list of external events that the settings page edits: event codes of
// the panels, their texts, and whether they go to the monitoring software.
class TCadastroEventosExternos {
public:
    static constexpr int DigitosCodigo = 4;
    static const QString PerguntaApagar;  // "Deseja mesmo excluir esse registro?"

    explicit TCadastroEventosExternos(IMensagens& mensagens) : m_mensagens(mensagens) {}

    // The balloon text for a row that cannot be saved: a code of other than
    // four characters, or an empty description; nothing when it can.
    struct TProblema {
        enum class Campo { Codigo, Descricao } campo;
        QString texto;
    };
    static std::optional<TProblema> Valida(const QString& codigo, const QString& descricao);

    QList<dados::TEventosExternos> Le();
    // A new row (codigoOriginal empty) or the row that had codigoOriginal. A
    // database failure is shown and answers false.
    bool Grava(const dados::TEventosExternos& evento, const QString& codigoOriginal);
    // After the operator's "Sim".
    bool Apaga(const QString& codigo);

private:
    IMensagens& m_mensagens;
};

}  // namespace console
