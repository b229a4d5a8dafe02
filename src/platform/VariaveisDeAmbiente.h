#pragma once

#include <QString>
#include <QtGlobal>

#include <limits>

// The environment variables the programs read, each named once here: every
// read goes through these names. The README's table "Environment variables"
// lists the same variables (a test compares the two).
namespace platform::ambiente {

enum class Uso {
    Operacao,  // may be set where the system runs
    SoTestes,  // set by the test suites and the benchmark only
};

struct Variavel {
    const char* nome;
    Uso uso;

    QString valor() const { return qEnvironmentVariable(nome); }
    bool definida() const { return qEnvironmentVariableIsSet(nome); }

    // The value as a non-negative decimal integer that Inteiro holds; padrao
    // when unset or anything else.
    template <class Inteiro>
    Inteiro naoNegativo(Inteiro padrao) const {
        bool ok = false;
        const qlonglong lido = valor().toLongLong(&ok);
        return ok && lido >= 0 && lido <= std::numeric_limits<Inteiro>::max() ? static_cast<Inteiro>(lido) : padrao;
    }
};

// Replaces the program folder: where config.ini, the logs and, by default,
// the database folder are (scripts/run points it at run/).
inline constexpr Variavel kHome{"VELTRACOM_HOME", Uso::Operacao};

// The shared database's user and password; they win over DB_USUARIO and
// DB_SENHA of config.ini.
inline constexpr Variavel kDbUser{"VELTRACOM_DB_USER", Uso::Operacao};
inline constexpr Variavel kDbPassword{"VELTRACOM_DB_PASSWORD", Uso::Operacao};

// Put in front of every window-message bus name and single-instance lock
// name, so that several instances of a program run side by side.
inline constexpr Variavel kBusPrefix{"VELTRACOM_BUS_PREFIX", Uso::SoTestes};

// The receiver's wait before it opens the device port, in ms (default 20000).
inline constexpr Variavel kRxAtrasoPortaMs{"VELTRACOM_RX_ATRASO_PORTA_MS", Uso::SoTestes};
// The receiver's supervision pass, in ms (default 30000).
inline constexpr Variavel kRxSupervisaoMs{"VELTRACOM_RX_SUPERVISAO_MS", Uso::SoTestes};
// Read once at the receiver's start: the devices' keep-alive and
// disconnection times, set in minutes, run this many times faster.
inline constexpr Variavel kRxEscalaTempo{"VELTRACOM_RX_ESCALA_TEMPO", Uso::SoTestes};

// The transmitter's wait before it starts sending, in ms (default 25000).
inline constexpr Variavel kTxAtrasoEnvioMs{"VELTRACOM_TX_ATRASO_ENVIO_MS", Uso::SoTestes};

// The time zone. Unset, the receiver names the system's zone once
// (":/etc/localtime") so that reading the local time does not look at the
// zone file again every time.
inline constexpr Variavel kTz{"TZ", Uso::Operacao};

}  // namespace platform::ambiente
