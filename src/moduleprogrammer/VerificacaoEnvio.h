#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace t520 {

class TModeloModulo;

// Why a write does not start.
struct TRecusaEnvio {
    enum class Forma {
        Desistencia,  // the user answered No to the question
        Aviso,        // a warning box with texto
        Balao,        // a balloon with texto on the field campo
    };
    Forma forma;
    QString texto;
    QString campo;
};

// The checks "Enviar Programação" runs before anything is sent, in order: the
// comparison's marks are cleared; through the receiver, a change of the
// communication settings is confirmed (pergunta shows the question and answers
// true for Yes) and the standard model needs a read first; on the serial cable
// the account, port 1, IP address 1 and APN 1 are required; the dual mode
// needs two different ports; a login longer than the module's layout takes is
// cut to its width when the user agrees. nullopt: the write may start.
std::optional<TRecusaEnvio> verificaEnvio(TModeloModulo& modelo, const std::function<bool(const QString&)>& pergunta);

// The question before a login is cut to the layout's width.
QString textoLoginCortado(int sim, int largura);

inline const QString kPerguntaComunicacao =
    QStringLiteral("Configurações de comunicação foram alteradas! Tem certeza que deseja enviar a programação?");

}  // namespace t520
