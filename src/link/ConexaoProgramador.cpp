/*
 * Works out where the programmer's database is served and opens it. AbreBancoProgramador drives
 * the other functions: it reads the settings from config.ini in the program's folder, looks for
 * the file on disk, joins both into one database name and hands that to dados::AbreBanco with the
 * user and password. The settings are not kept between calls, so each opening reads them again.
 */
#include "link/ConexaoProgramador.h"

#include <QDir>
#include <QFile>

#include "data/ConexaoBD.h"
#include "platform/EnvironmentVariables.h"
#include "platform/IniFile.h"

namespace enlace {

TConfigBancoProgramador LeConfigBancoProgramador(const QString& arquivoIni) {
    static const QString secao = QString::fromUtf8("CONFIGURAÇÕES");
    TConfigBancoProgramador config;
    if (QFile::exists(arquivoIni)) {
        const platform::IniFile ini(arquivoIni);
        // The field's present value goes in as the fallback, so a missing key keeps its default.
        config.ip = ini.readString(secao, "KRV2_IP", config.ip);
        config.porta = ini.readString(secao, "KRV2_Porta", config.porta);
        config.usuario = ini.readString(secao, "KRV2_USUARIO", config.usuario);
        config.senha = ini.readString(secao, "KRV2_SENHA", config.senha);
    }
    if (!platform::env::kKrv2User.value().isEmpty()) config.usuario = platform::env::kKrv2User.value();
    if (!platform::env::kKrv2Password.value().isEmpty()) config.senha = platform::env::kKrv2Password.value();
    return config;
}

QString ArquivoKRV2(const QString& pastaPrograma) {
    const QString aqui = QDir(pastaPrograma).filePath("db/KRV2.fdb");
    if (QFile::exists(aqui)) return aqui;
    // This path is returned without a look at the disk, so a file missing from both places shows
    // up only at the opening.
    return QDir::cleanPath(QDir(pastaPrograma).filePath("../../db/KRV2.fdb"));
}

QString NomeBancoProgramador(const TConfigBancoProgramador& config, const QString& arquivo) {
    if (config.ip.isEmpty()) return arquivo;
    return QString("%1/%2:%3").arg(config.ip, config.porta, arquivo);
}

QSqlDatabase AbreBancoProgramador(const QString& pastaPrograma, const QString& nomeConexao) {
    const TConfigBancoProgramador config = LeConfigBancoProgramador(QDir(pastaPrograma).filePath("config.ini"));
    return dados::AbreBanco(NomeBancoProgramador(config, ArquivoKRV2(pastaPrograma)), {config.usuario, config.senha},
                            nomeConexao);
}

}  // namespace enlace
