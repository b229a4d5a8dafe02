#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <span>
#include <string_view>

// The carriers of the SIM cards: the presets the editor fills in when a
// carrier is chosen, and the countries and carrier lists of the choosers.
namespace t520 {

enum class Banda { F900_1800, F850_1900 };

struct TOperadora {
    std::string_view nome;
    std::string_view apn;
    std::string_view login;
    std::string_view senha;
    std::string_view pin;
    Banda banda;
};

// The nine presets, in the order of the design-time list.
std::span<const TOperadora> operadoras();

// The entry that stands for values typed by hand.
inline constexpr std::string_view kPersonalizado = "PERSONALIZADO";

// The preset named (upper-cased) nome; nullopt for "PERSONALIZADO" and unknown names.
std::optional<TOperadora> operadora(const QString& nome);

// The countries of the chooser, "BRASIL" first.
QStringList paises();

// The carrier list a choice of "BRASIL" fills in, "PERSONALIZADO" first.
QStringList operadorasDoBrasil();

}  // namespace t520
