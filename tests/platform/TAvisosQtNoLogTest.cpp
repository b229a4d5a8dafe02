#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include "platform/TAvisosQtNoLog.h"
#include "platform/TLogProgramador.h"

using namespace platform;

// Qt's warnings go to the program's log file while the handler lives, and no
// longer once it is gone.
TEST(TAvisosQtNoLog, AvisosDoQtVaoParaOArquivo) {
    QTemporaryDir pasta;
    TLogProgramador log(pasta.path() + '/', "ProgramadorT520");
    {
        TAvisosQtNoLog avisos(log);
        qWarning("socket escrito fora de hora");
    }
    qWarning("depois do fim");
    QFile f(pasta.path() + "/LOGS/ProgramadorT520" + QDate::currentDate().toString("ddMMyyyy") + ".txt");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray texto = f.readAll();
    EXPECT_TRUE(texto.contains("Qt: socket escrito fora de hora"));
    EXPECT_FALSE(texto.contains("depois do fim"));
}
