#pragma once

#include <QString>

#include "platform/SerialPorts.h"

namespace dados {

// The settings of config.ini, shared by the console, the receiver and the
// transmitter: where the shared database is and with which user, the console's
// events to show and sounds, the receiver's programmer port and software
// addresses, and the devices of the serial ports. Every key, its default and
// whether the programs write it back are in one table (ChavesConfigArquivoIni.cpp).
class TConfigArquivoIni {
public:
    // Every setting at its default, DB_Path := PathDB.
    explicit TConfigArquivoIni(const QString& PathDB);

    QString DB_IP;
    QString DB_Porta;
    QString DB_Path;
    int NumEventoExibir = 0;
    QString PathSomEvento;
    QString PathSomFalha;
    QString PortaProgramador;  // empty: the device port + 1

    // Read, never written by the programs:
    // The receiver's list of addresses whose software clients may announce
    // themselves (comma-separated IPv4); empty: loopback and the machine's
    // own addresses.
    QString EnderecosSoftware;
    // Seconds a receiver's connection has to identify itself before it is closed.
    int TempoIdentificacao = 60;
    // Seconds the console waits, at its start, for the system's own Firebird
    // server to stop and again to start.
    int TempoReinicioServidor = 60;
    // The Firebird version the console expects of the server (the start of
    // its engine version): its maintenance runs only on that one.
    QString VersaoFirebird;
    // The shared database's user and password, never shown nor logged; the
    // environment (VELTRACOM_DB_USER, VELTRACOM_DB_PASSWORD) wins over the file.
    QString DB_Usuario;
    QString DB_Senha;
    // How many days the receiver's and the transmitter's daily logs are kept
    // (0 keeps every file).
    int DiasLogs = 0;
    // The Firebird backup tool the console's maintenance runs (a path, or a
    // name looked up in PATH).
    QString CaminhoGbak;
    // The host (and optional ":port") of the service whose "/ip.php" answers
    // the caller's public address; empty: the console asks nobody.
    QString HostIpPublico;
    // The devices of COM numbers ([PORTAS_SERIAIS]).
    platform::MapaDePortas PortasSeriais;

    bool IsSomEventoDefault() const;
    bool IsSomFalhaDefault() const;

    // The database as Firebird names it: "host/port:folderBD.FDB", or the bare
    // file path (the embedded engine) when DB_IP is empty.
    QString NomeBanco() const;

    bool operator==(const TConfigArquivoIni&) const = default;
};

}  // namespace dados
