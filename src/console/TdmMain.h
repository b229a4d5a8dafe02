#pragma once

#include <QSqlDatabase>
#include <QString>

#include "console/IMensagens.h"
#include "data/TConfigArquivoIni.h"
#include "data/TConfigArquivoIniDAO.h"
#include "platform/Clock.h"

namespace console {

// The console's first look at the shared database, before the data hub opens
// it: makes sure BD.FDB exists and opens (falling back to the backup BD_BKP.FDB
// that the maintenance cycle leaves beside it), then rewrites the event insert
// trigger EVENTOS_BI. Every step uses the one database that config.ini names
// (its folder DB_Path, reached through DB_IP and DB_Porta). A database file is
// never deleted: one the server cannot read is kept in its folder under a name
// with the date and time added. Failures are shown as errors, never thrown.
class TdmMain {
public:
    TdmMain(const dados::TConfigArquivoIni& config, const dados::TCredenciaisBD& credenciais, IMensagens& mensagens,
            platform::Clock& relogio = platform::Clock::system());
    ~TdmMain();  // disconnects
    TdmMain(const TdmMain&) = delete;
    TdmMain& operator=(const TdmMain&) = delete;

    // The file check and the connection; false (after an error shown) when
    // the database cannot be opened: start-up then ends.
    bool Conecta();
    // Rewrites EVENTOS_BI; false (after an error shown) when it fails.
    bool AlteraTriggerEventos();

private:
    QString arquivo(const QString& nome) const { return m_config.DB_Path + nome; }
    void abre();
    bool restauraBackup(const QString& mensagemServidor);

    dados::TConfigArquivoIni m_config;
    dados::TCredenciaisBD m_credenciais;
    IMensagens& m_mensagens;
    platform::Clock& m_relogio;
    QSqlDatabase m_banco;
};

}  // namespace console
