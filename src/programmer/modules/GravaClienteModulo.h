#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace enlace {
class TDM;
}

namespace programador {

// Posts the module client's row (its columns already set) and, once it is
// posted, runs `gravado`; then reopens the client list (also when posting
// failed). The database's first message, none when all went well.
std::optional<QString> GravaClienteModulo(enlace::TDM& dm, const std::function<void()>& gravado);

}  // namespace programador
