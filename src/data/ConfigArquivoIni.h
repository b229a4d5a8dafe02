#pragma once

#include <QString>

#include "data/Singleton.h"

// The settings of config.ini, shared by the console, the receiver and the
// transmitter: where the shared database is, the console's events to show and
// sounds, and the receiver's programmer port.
class TConfigArquivoIni {
public:
    explicit TConfigArquivoIni(const QString& PathDB);

    QString DB_IP = "127.0.0.1";
    QString DB_Porta = "3051";
    QString DB_Path;
    int NumEventoExibir = 100;
    QString PathSomEvento = "EVENT";
    QString PathSomFalha = "ALERT";
    QString PortaProgramador;  // empty: the device port + 1
    // The receiver's list of addresses whose software clients may announce
    // themselves (comma-separated IPv4); empty: loopback and the machine's
    // own addresses. Read, never written.
    QString EnderecosSoftware;

    bool IsSomEventoDefault() const { return PathSomEvento == "EVENT"; }
    bool IsSomFalhaDefault() const { return PathSomFalha == "ALERT"; }

    // The database as Firebird names it: "host/port:folderBD.FDB", or the bare
    // file path (the embedded engine) when DB_IP is empty.
    QString NomeBanco() const;
};

// The user and password of the shared database. They are settings that the
// programs read but never write nor show: environment variables
// VELTRACOM_DB_USER / VELTRACOM_DB_PASSWORD win over the config.ini keys
// DB_USUARIO / DB_SENHA, which win over the shipped values.
struct TCredenciaisBD {
    QString usuario;
    QString senha;
};

class TConfigArquivoIniDAO : public TSingleton<TConfigArquivoIniDAO> {
public:
    TConfigArquivoIniDAO() { throw EAcessoDireto(); }
    explicit TConfigArquivoIniDAO(PrivateCreate);  // creates a missing file with the defaults

    QString Caminho() const { return m_caminho; }

    // Reads the seven keys and ENDERECOS_SOFTWARE into ArqIni; a missing key
    // keeps ArqIni's value.
    void LerArquivoINI(TConfigArquivoIni& ArqIni) const;
    // The defaults, then the file.
    TConfigArquivoIni LerArquivoINI() const;
    // Writes the seven keys; other keys (ENDERECOS_SOFTWARE among them) and
    // sections stay as they are.
    void AtualizarArquivoIni(const TConfigArquivoIni& ArqIni) const;

    TCredenciaisBD LerCredenciais() const;

    static TConfigArquivoIni Padrao();  // defaults, database folder beside the program

private:
    QString m_caminho;
};
