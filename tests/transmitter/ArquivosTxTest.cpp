/*
 * Checks the transmitter's daily log by reading back the files it leaves in temporary folders. A
 * ManualClock set to 15 December 2026 makes dates and times predictable. Contents are compared as
 * raw bytes, because the Latin-1 encoding and the hex dump are part of what is checked. The format
 * conversion is tested apart, without writing a file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include "platform/ManualClock.h"
#include "transmitter/TLogTx.h"

using namespace tx;

TEST(LogTx, FileNameIsTheDateWithoutSeparatorsOrBlanks) {
    struct Caso {
        QString dataCurta;
        QString esperada;
    };
    // Only the format with blanks is replaced. The others pass unchanged, slashes included, since
    // those go when the file name is built: dd/MM/yyyy ends as 15122026 in the last test.
    const Caso casos[] = {
        {"d MMM yyyy", "dd/MM/yyyy"},  // the C locale: blanks in the name
        {"M/d/yy", "M/d/yy"},          // the '/' go: 121526
        {"dd/MM/yyyy", "dd/MM/yyyy"}, {"yyyy-MM-dd", "yyyy-MM-dd"}, {"dd.MM.yy", "dd.MM.yy"},
    };
    for (const Caso& c : casos) {
        const platform::FormatosDeLog f = formatosDeLogTx({c.dataCurta, "HH:mm:ss"});
        EXPECT_EQ(f.dataCurta, c.esperada) << c.dataCurta.toStdString();
        EXPECT_EQ(f.horaLonga, "HH:mm:ss");
    }
}

TEST(LogTx, MessageRecordsGoToTheDaysFileAndAFailureIsReportedOnce) {
    QTemporaryDir dir;
    platform::ManualClock clock(QDateTime(QDate(2026, 12, 15), QTime(14, 2, 7)));
    TLogTx log(dir.path(), clock);
    const QString arquivo = log.arquivoDoDia();
    EXPECT_EQ(QFileInfo(arquivo).dir().dirName(), "LOGSTX");
    // No formats were given to this log, so the exact date text is not assumed; the pattern only
    // rules out blanks, slashes and other unexpected characters.
    const QRegularExpression nome("^RelatorioTX[A-Za-z0-9._-]+\\.txt$");
    EXPECT_TRUE(nome.match(QFileInfo(arquivo).fileName()).hasMatch()) << arquivo.toStdString();

    log.registrarLogErro(QString::fromUtf8("Configuração recusada"));
    log.registraLogEnviado("$1");
    QFile arq(arquivo);
    ASSERT_TRUE(arq.open(QIODevice::ReadOnly));
    const QByteArray conteudo = arq.readAll();
    // The UTF-8 text must reach the file as single Latin-1 bytes, E7 and E3.
    EXPECT_TRUE(conteudo.contains("\r\nMensagem: Configura\xE7\xE3o recusada\r\n \r\n")) << conteudo.toStdString();
    EXPECT_TRUE(conteudo.contains("Hex:  [24] [31]\r\n"));

    // LOGSTX cannot be written: reported once, and the caller goes on.
    QTemporaryDir outro;
    QFile bloqueio(outro.filePath("LOGSTX"));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));  // a file where the folder should be
    TLogTx semPasta(outro.path(), clock);
    QStringList falhas;
    semPasta.setAoFalhar([&](const QString& m) { falhas << m; });
    semPasta.registrarLogErro("um");
    semPasta.registraLogEnviado("dois");
    // The two calls write different kinds of record, so this shows that they share one report.
    EXPECT_EQ(falhas.size(), 1) << falhas.join('\n').toStdString();
}

TEST(LogTx, FramesSentAndAcknowledgementsAreWrittenAsReceivedRawRecords) {
    QTemporaryDir dir;
    platform::ManualClock clock(QDateTime(QDate(2026, 12, 15), QTime(2, 14, 7)));
    TLogTx log(dir.path(), clock, {"dd/MM/yyyy", "HH:mm:ss"});
    log.registraLogEnviado("\xC7");
    log.registraLogBruto("$1");
    log.registraLogEnviado({});  // no bytes, nothing written
    log.registraLogBruto({});
    const QByteArray traco(150, '-');
    QFile arq(dir.filePath("LOGSTX/RelatorioTX15122026.txt"));
    ASSERT_TRUE(arq.open(QIODevice::ReadOnly));
    // Comparing the whole file also proves that the empty calls added nothing and that sent frames
    // get the same heading as received bytes. Quantidade counts bytes: 1 for C7, 2 for "$1".
    EXPECT_EQ(
        arq.readAll(),
        traco +
            "\r\nDado bruto recebido:\r\n15/12/2026 02:14:07     Quantidade: 1\r\nDados: \xC7\r\nHex:  [C7]\r\n \r\n" +
            traco +
            "\r\nDado bruto recebido:\r\n15/12/2026 02:14:07     Quantidade: 2\r\nDados: $1\r\nHex:  [24] [31]\r\n "
            "\r\n");
}
