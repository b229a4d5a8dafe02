#pragma once

#include <QString>
#include <QtGlobal>
#include <limits>

// The environment variables the programs read, each named once here: every
// read goes through these names. The README's table "Environment variables"
// lists the same variables (a test compares the two).
namespace platform::env {

enum class Use {
    Operation,  // may be set where the system runs
    TestsOnly,  // set by the test suites and the benchmark only
};

struct Variable {
    const char* name;
    Use use;

    QString value() const { return qEnvironmentVariable(name); }
    bool isSet() const { return qEnvironmentVariableIsSet(name); }

    // The value as a non-negative decimal integer that Integer holds; fallback
    // when unset or anything else.
    template <class Integer>
    Integer nonNegative(Integer fallback) const {
        bool ok = false;
        const qlonglong read = value().toLongLong(&ok);
        return ok && read >= 0 && read <= std::numeric_limits<Integer>::max() ? static_cast<Integer>(read) : fallback;
    }
};

// Replaces the program folder: where config.ini, the logs and, by default,
// the database folder are (scripts/run points it at run/).
inline constexpr Variable kHome{"VELTRACOM_HOME", Use::Operation};

// The shared database's user and password; they win over DB_USUARIO and
// DB_SENHA of config.ini.
inline constexpr Variable kDbUser{"VELTRACOM_DB_USER", Use::Operation};
inline constexpr Variable kDbPassword{"VELTRACOM_DB_PASSWORD", Use::Operation};

// The panel programmer's database (KRV2.fdb) user and password; they win over
// KRV2_USUARIO and KRV2_SENHA of config.ini.
inline constexpr Variable kKrv2User{"VELTRACOM_KRV2_USER", Use::Operation};
inline constexpr Variable kKrv2Password{"VELTRACOM_KRV2_PASSWORD", Use::Operation};

// Put in front of every window-message bus name and single-instance lock
// name, so that several instances of a program run side by side.
inline constexpr Variable kBusPrefix{"VELTRACOM_BUS_PREFIX", Use::TestsOnly};

// The receiver's wait before it opens the device port, in ms (default 20000).
inline constexpr Variable kRxAtrasoPortaMs{"VELTRACOM_RX_ATRASO_PORTA_MS", Use::TestsOnly};
// The receiver's supervision pass, in ms (default 30000).
inline constexpr Variable kRxSupervisaoMs{"VELTRACOM_RX_SUPERVISAO_MS", Use::TestsOnly};
// Read once at the receiver's start: the devices' keep-alive and
// disconnection times, set in minutes, run this many times faster.
inline constexpr Variable kRxEscalaTempo{"VELTRACOM_RX_ESCALA_TEMPO", Use::TestsOnly};

// The transmitter's wait before it starts sending, in ms (default 25000).
inline constexpr Variable kTxAtrasoEnvioMs{"VELTRACOM_TX_ATRASO_ENVIO_MS", Use::TestsOnly};

// Set to 1: the console answers every dialog with its default button and
// prints the dialog's text on standard error, so it runs headless in tests.
inline constexpr Variable kDialogosPadrao{"VELTRACOM_DIALOGOS_PADRAO", Use::TestsOnly};

// The user's runtime folder (set by the login session, or by the system's
// scripts for its user): the single-instance locks and the window-message
// sockets are made in it when it is the user's own.
inline constexpr Variable kXdgRuntimeDir{"XDG_RUNTIME_DIR", Use::Operation};

// The time zone. Unset, the receiver names the system's zone once
// (":/etc/localtime") so that reading the local time does not look at the
// zone file again every time.
inline constexpr Variable kTz{"TZ", Use::Operation};

}  // namespace platform::env
