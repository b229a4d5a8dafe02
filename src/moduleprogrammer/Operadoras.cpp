#include "moduleprogrammer/Operadoras.h"

#include <array>

#include "moduleprogrammer/TabelaCampos.h"

namespace t520 {

namespace {

// The carriers' access values are this project's own choice (the public APNs
// the carriers publish); the owner may replace them here. Only TIM sets a PIN,
// only VIVO works on 850/1900 MHz, CTBC has no login and password.
constexpr auto kOperadoras = std::to_array<TOperadora>({
    {"AMAZÔNIA CELULAR", "gprs.amazoniacelular.com.br", "celular", "celular", "", Banda::F900_1800},
    {"BRASIL TELECOM", "brt.br", "brt", "brt", "", Banda::F900_1800},
    {"CLARO", "claro.com.br", "claro", "claro", "", Banda::F900_1800},
    {"CTBC", "ctbc.br", "", "", "", Banda::F900_1800},
    {"OI", "gprs.oi.com.br", "oi", "oi", "", Banda::F900_1800},
    {"SERCOMTEL", "sercomtel.com.br", "sercomtel", "sercomtel", "", Banda::F900_1800},
    {"TELEMIG", "gprs.telemigcelular.com.br", "celular", "celular", "", Banda::F900_1800},
    {"TIM", "tim.br", "tim", "tim", "3636", Banda::F900_1800},
    {"VIVO", "zap.vivo.com.br", "vivo", "vivo", "", Banda::F850_1900},
});

}  // namespace

std::span<const TOperadora> operadoras() { return kOperadoras; }

std::optional<TOperadora> operadora(const QString& nome) {
    for (const TOperadora& o : kOperadoras)
        if (nome.toUpper() == qtexto(o.nome)) return o;
    return std::nullopt;
}

QStringList paises() { return {"BRASIL", "ARGENTINA", "MÉXICO", "URUGUAY"}; }

QStringList operadorasDoBrasil() {
    return {qtexto(kPersonalizado), "OI", "TIM", "VIVO", "CTBC", "CLARO", "TELEMIG", "SERCOMTEL", "BRASIL TELECOM",
            "AMAZÔNIA CELULAR"};
}

}  // namespace t520
