/*
 * Keeps the settings of config.ini in step with TConfigArquivoIni and builds the database name
 * from them. The DAO fixes the file's path once, in its constructor, and opens the file anew for
 * each read or write, so a change made on disk is seen by the next read. Credentials take a
 * separate path, LerCredenciais, and never enter TConfigArquivoIni.
 */
#include "data/ConfigArquivoIni.h"

#include <QFile>

#include "data/KRVUtils.h"
#include "platform/IniFile.h"

namespace {
const QString kSecao = QString::fromUtf8("CONFIGURAÇÕES");
const char* const kUsuarioPadrao = "SYSDBA";
const char* const kSenhaPadrao = "plonudiva";
}  // namespace

TConfigArquivoIni::TConfigArquivoIni(const QString& PathDB) : DB_Path(PathDB) {}

QString TConfigArquivoIni::NomeBanco() const {
    // The folder and the file name are joined as they are, so DB_Path must end with a separator:
    // "/dados/" gives "/dados/BD.FDB".
    const QString arquivo = DB_Path + "BD.FDB";
    if (DB_IP.isEmpty()) return arquivo;
    return QString("%1/%2:%3").arg(DB_IP, DB_Porta, arquivo);
}

TConfigArquivoIni TConfigArquivoIniDAO::Padrao() { return TConfigArquivoIni(krv::PathDoEXE() + "DB/"); }

TConfigArquivoIniDAO::TConfigArquivoIniDAO(PrivateCreate) : m_caminho(krv::PathDoEXE() + "config.ini") {
    // Runs after m_caminho is set, which AtualizarArquivoIni needs to know where to write.
    if (!QFile::exists(m_caminho)) AtualizarArquivoIni(Padrao());
}

void TConfigArquivoIniDAO::LerArquivoINI(TConfigArquivoIni& ArqIni) const {
    const platform::IniFile ini(m_caminho);
    // Each read passes the field's present value as the fallback, so the caller decides what a
    // missing key means by what it puts in ArqIni first.
    ArqIni.NumEventoExibir = ini.readInteger(kSecao, "Num_Eventos", ArqIni.NumEventoExibir);
    ArqIni.DB_IP = ini.readString(kSecao, "DB_IP", ArqIni.DB_IP);
    ArqIni.DB_Porta = ini.readString(kSecao, "DB_Porta", ArqIni.DB_Porta);
    ArqIni.DB_Path = ini.readString(kSecao, "PATH_DB", ArqIni.DB_Path);
    ArqIni.PathSomEvento = ini.readString(kSecao, "Som_Evento", ArqIni.PathSomEvento);
    ArqIni.PathSomFalha = ini.readString(kSecao, "Som_Falha", ArqIni.PathSomFalha);
    ArqIni.PortaProgramador = ini.readString(kSecao, "PORTA_PROGRAMADOR", ArqIni.PortaProgramador);
    ArqIni.EnderecosSoftware = ini.readString(kSecao, "ENDERECOS_SOFTWARE", ArqIni.EnderecosSoftware);
}

TConfigArquivoIni TConfigArquivoIniDAO::LerArquivoINI() const {
    TConfigArquivoIni ArqIni = Padrao();
    LerArquivoINI(ArqIni);
    return ArqIni;
}

void TConfigArquivoIniDAO::AtualizarArquivoIni(const TConfigArquivoIni& ArqIni) const {
    platform::IniFile ini(m_caminho);
    ini.writeString(kSecao, "DB_IP", ArqIni.DB_IP);
    ini.writeString(kSecao, "DB_Porta", ArqIni.DB_Porta);
    ini.writeString(kSecao, "PATH_DB", ArqIni.DB_Path);
    ini.writeString(kSecao, "Num_Eventos", QString::number(ArqIni.NumEventoExibir));
    ini.writeString(kSecao, "Som_Evento", ArqIni.PathSomEvento);
    ini.writeString(kSecao, "Som_Falha", ArqIni.PathSomFalha);
    ini.writeString(kSecao, "PORTA_PROGRAMADOR", ArqIni.PortaProgramador);
    // Must come after the last writeString, so that the file gets all the values together.
    ini.save();
}

TCredenciaisBD TConfigArquivoIniDAO::LerCredenciais() const {
    const platform::IniFile ini(m_caminho);
    // The user and the password are chosen independently, so one may come from the environment and
    // the other from the file. An empty variable counts as not set.
    auto escolhe = [&](const char* variavel, const char* chave, const char* padrao) {
        const QString ambiente = qEnvironmentVariable(variavel);
        return !ambiente.isEmpty() ? ambiente : ini.readString(kSecao, chave, padrao);
    };
    return {escolhe("VELTRACOM_DB_USER", "DB_USUARIO", kUsuarioPadrao),
            escolhe("VELTRACOM_DB_PASSWORD", "DB_SENHA", kSenhaPadrao)};
}
