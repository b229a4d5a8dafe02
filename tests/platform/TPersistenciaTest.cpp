/*
 * Checks the log writer by the bytes and files it leaves in a temporary folder, under a clock the
 * tests move by hand. The fixture points one log at that folder and gathers its failure messages
 * in falhas; a test writes records, changes the clock or the folder, then reads the files back.
 * Moving the clock to another day makes the log open another file, and the removal of old files
 * hangs on that same moment. Failures arrive through the callback, so the tests go on calling the
 * log after a failed write.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "platform/ManualClock.h"
#include "platform/TPersistencia.h"

using namespace platform;

namespace {

// Fixed formats keep the expected names and stamps independent of the machine's locale. The short
// date also shapes the file name: 15/12/2026 becomes 15122026.
const FormatosDeLog kFormatos{"dd/MM/yyyy", "HH:mm:ss"};

// Readable and writable by its owner, by nobody else.
bool soDoDono(const QString& caminho) {
    const QFile::Permissions p = QFileInfo(caminho).permissions();
    const QFile::Permissions outros = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                      QFile::WriteOther | QFile::ExeOther;
    // Both owner flags must be set and none of the six others. The owner's execute flag is not
    // looked at, so the same check serves for folders, which need it. A path that does not exist
    // has no permissions and gives false.
    return p.testFlags(QFile::ReadOwner | QFile::WriteOwner) && !(p & outros);
}

class TPersistenciaTest : public ::testing::Test {
protected:
    QByteArray ler(const QString& relativo) const {
        QFile file(pasta.filePath(relativo));
        // The marker tells a file that could not be opened from an empty one, and shows up in the
        // output of a failed comparison.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // The order of these members matters: pasta is built from temp, and log, declared last, is
    // destroyed first, while the clock, falhas and the folder still exist.
    QTemporaryDir temp;
    QDir pasta{temp.path()};
    ManualClock clock{QDateTime(QDate(2026, 12, 15), QTime(2, 14, 7))};
    QStringList falhas;
    TPersistencia log{temp.path() + "/", kFormatos, clock};

    void SetUp() override {
        log.setAoFalhar([this](const QString& m) { falhas << m; });
    }
};

TEST_F(TPersistenciaTest, EachRecordAsWritten) {
    // The length is passed because the data holds a zero byte, where a plain C string would end.
    // The 7 bytes are 24 31 C7 0D 0A 00 78, the list the Hex line must show.
    const QByteArray bruto("$1\xC7\r\n\0x", 7);
    const QByteArray traco(150, '-');
    struct Case {
        std::function<void(TPersistencia&)> grava;
        QString arquivo;
        QByteArray esperado;
    };
    // In the last case the file must hold the single byte BA, so text is stored as Latin-1; UTF-8
    // would give C2 BA.
    const Case cases[] = {
        {[](TPersistencia& p) { p.registraLog("123", "ZENTRA8ORVEL", "1A2B", "$1234", "\x06"); },
         "LOGS/Relatorio15122026.txt",
         "Resumo de dados recebidos e enviados:\r\nId: 123    Tipo: ZENTRA8ORVEL    Conta: 1A2B\r\n"
         "Request: $1234\r\nReply: \x06\r\n \r\n"},
        {[&](TPersistencia& p) { p.registraLogBruto(bruto); }, "LOGS/Relatorio15122026.txt",
         traco + "\r\nDado bruto recebido:\r\n15/12/2026 02:14:07     Quantidade: 7\r\nDados: " + bruto +
             "\r\nHex:  [24] [31] [C7] [0D] [0A] [00] [78]\r\n \r\n"},
        {[](TPersistencia& p) { p.registraLogEnviado("$1"); }, "LOGS/Relatorio15122026.txt",
         "Dado bruto enviado:\r\n15/12/2026 02:14:07     Quantidade: 2\r\nEnviado: $1\r\nHex:  [24] [31]\r\n \r\n"},
        {[](TPersistencia& p) { p.registrarLogErro(QString::fromLatin1("Evento repetido n\xBA 12")); },
         "LOGS/Relatorio15122026.txt",
         "15/12/2026 02:14:07\r\nLog exception: \r\nMensagem: Evento repetido n\xBA 12\r\n \r\n"},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        // A folder per case keeps each file to one record. The file is read while p is still
        // alive, so a record has to reach it before the call returns, not when the log is closed.
        TPersistencia p(dir.path(), kFormatos, clock);
        c.grava(p);
        QFile file(QDir(dir.path()).filePath(c.arquivo));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.arquivo.toStdString();
        EXPECT_EQ(file.readAll(), c.esperado);
    }
}

TEST_F(TPersistenciaTest, AppendsDuringTheDayAndStartsANewFileTheNextDay) {
    log.registraLogEnviado("A");
    log.registraLogEnviado("B");
    const QByteArray doDia = ler("LOGS/Relatorio15122026.txt");
    EXPECT_EQ(doDia.count("Enviado: "), 2);
    EXPECT_LT(doDia.indexOf("Enviado: A"), doDia.indexOf("Enviado: B"));

    // Exactly midnight: the stamp expected below is the date alone, with no 00:00:00 after it.
    clock.setNow(QDateTime(QDate(2026, 12, 16), QTime(0, 0)));
    log.registrarLogErro("meia-noite");
    EXPECT_EQ(ler("LOGS/Relatorio16122026.txt"), "16/12/2026\r\nLog exception: \r\nMensagem: meia-noite\r\n \r\n");
    // The finished day's file is compared whole, so a record added to the wrong day would show.
    EXPECT_EQ(ler("LOGS/Relatorio15122026.txt"), doDia);

    // A file removed while open is created again (looked for once a second).
    ASSERT_TRUE(QFile::remove(pasta.filePath("LOGS/Relatorio16122026.txt")));
    clock.advanceSeconds(1);
    log.registraLogEnviado("C");
    EXPECT_TRUE(ler("LOGS/Relatorio16122026.txt").contains("Enviado: C"));
    EXPECT_TRUE(falhas.isEmpty());
}

// Files last written more than the kept days before today go when the day's
// file is opened, at start and at the day's change; other files stay. New
// files and a new folder are their owner's alone.
TEST_F(TPersistenciaTest, OldFilesGoAtStartAndAtTheDaysChange) {
    ASSERT_TRUE(pasta.mkpath("LOGS"));
    const auto arquivoDe = [&](const QString& nome, const QDate& escrito) {
        QFile f(pasta.filePath("LOGS/" + nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // setFileTime needs the file open. 23:59 puts the ages close to the limit: the file of
        // 15/09 is 90 days, 2 hours and 15 minutes old when the clock reads 15/12 02:14.
        f.setFileTime(QDateTime(escrito, QTime(23, 59)), QFileDevice::FileModificationTime);
    };
    const QDate hoje(2026, 12, 15);
    arquivoDe("Relatorio14092026.txt", hoje.addDays(-92));   // more than 90 days
    arquivoDe("Relatorio15092026.txt", hoje.addDays(-91));   // more than 90 days
    arquivoDe("Relatorio16092026.txt", hoje.addDays(-90));   // kept today, gone tomorrow
    arquivoDe("Relatorio14122026.txt", hoje.addDays(-1));
    arquivoDe("anotacoes.txt", hoje.addDays(-400));          // not a log of this program
    const auto existe = [&](const char* nome) { return QFileInfo::exists(pasta.filePath(QString("LOGS/") + nome)); };

    // Set before the first record, since that record opens the day's file and so starts the
    // removal.
    log.setDiasDeRetencao(90);
    log.registraLogEnviado("A");
    EXPECT_FALSE(existe("Relatorio14092026.txt"));
    EXPECT_FALSE(existe("Relatorio15092026.txt"));
    EXPECT_TRUE(existe("Relatorio16092026.txt"));
    EXPECT_TRUE(existe("Relatorio14122026.txt"));
    EXPECT_TRUE(existe("anotacoes.txt"));

    clock.advanceSeconds(3600);  // the same day: nothing is looked at again
    log.registraLogEnviado("B");
    EXPECT_TRUE(existe("Relatorio16092026.txt"));

    // One second into the next day the file of 16/09 counts 91 days and goes; the one of 14/12
    // counts 2 and stays.
    clock.setNow(QDateTime(hoje.addDays(1), QTime(0, 0, 1)));
    log.registraLogEnviado("C");
    EXPECT_FALSE(existe("Relatorio16092026.txt"));
    EXPECT_TRUE(existe("Relatorio14122026.txt"));
    EXPECT_TRUE(existe("Relatorio15122026.txt"));
    EXPECT_TRUE(existe("Relatorio16122026.txt"));
    EXPECT_TRUE(soDoDono(pasta.filePath("LOGS/Relatorio16122026.txt")));
    EXPECT_TRUE(falhas.isEmpty());
}

TEST_F(TPersistenciaTest, ZeroDaysKeepEveryFileAndANewFolderIsTheOwnersAlone) {
    log.registraLogEnviado("A");
    EXPECT_TRUE(soDoDono(pasta.filePath("LOGS")));
    QFile velho(pasta.filePath("LOGS/Relatorio01012000.txt"));
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    velho.setFileTime(QDateTime(QDate(2000, 1, 1), QTime(12, 0)), QFileDevice::FileModificationTime);
    velho.close();
    log.setDiasDeRetencao(0);
    // The day's change makes the log open a new file, the moment at which old ones would be
    // removed. Without it the zero would not be put to the test.
    clock.setNow(QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
    log.registraLogEnviado("B");
    EXPECT_TRUE(velho.exists());
}

TEST_F(TPersistenciaTest, NoBytesWriteNothing) {
    log.registraLogBruto({});
    log.registraLogEnviado({});
    // Not even the LOGS folder may appear, so empty data must be turned away before the folder is
    // made.
    EXPECT_TRUE(pasta.entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST_F(TPersistenciaTest, FolderThatCannotBeMadeIsReportedOnceAndTheCallerGoesOn) {
    QFile bloqueio(pasta.filePath("LOGS"));  // a file where the folder belongs
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();

    log.registraLogBruto("$1");
    log.registraLog("1", "T", "C", "m", "");
    log.registrarLogErro("x");
    // Three kinds of record fail for the same reason, yet one message comes out.
    ASSERT_EQ(falhas.size(), 1);
    EXPECT_TRUE(falhas[0].startsWith(QString::fromUtf8("Erro na gravação de log")));

    ASSERT_TRUE(bloqueio.remove());
    // The clock has not moved since the failures, so the log must try the folder again at the next
    // record and not after a delay.
    log.registraLogBruto("$2");
    EXPECT_TRUE(ler("LOGS/Relatorio15122026.txt").contains("Dados: $2"));

    // Once recovered, a new failure is reported again.
    ASSERT_TRUE(QDir(pasta.filePath("LOGS")).removeRecursively());
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    // A day later the log needs another file, and the plain file named LOGS stands in the way of
    // its folder again.
    clock.advanceSeconds(86400);
    log.registraLogBruto("$3");
    EXPECT_EQ(falhas.size(), 2);
}

TEST_F(TPersistenciaTest, WriteFailureIsReportedOnceAndTheCallerGoesOn) {
    ASSERT_TRUE(pasta.mkpath("LOGS"));
    // On Linux /dev/full opens normally but refuses writes as a full disk would, so this reaches a
    // failure of the write itself, not of the folder.
    ASSERT_TRUE(QFile::link("/dev/full", pasta.filePath("LOGS/Relatorio15122026.txt")));
    log.registraLogBruto("evento");
    log.registraLogEnviado("ack");
    ASSERT_EQ(falhas.size(), 1);
    EXPECT_TRUE(falhas[0].startsWith(QString::fromUtf8("Erro na gravação de log")));

    // Removes the link, not the device, so the log can create a regular file under that name.
    ASSERT_TRUE(QFile::remove(pasta.filePath("LOGS/Relatorio15122026.txt")));
    log.registraLogBruto("recebido");  // the next record opens the file again
    EXPECT_TRUE(ler("LOGS/Relatorio15122026.txt").contains("Dados: recebido"));
    EXPECT_EQ(falhas.size(), 1);
}

TEST_F(TPersistenciaTest, FileNameFollowsTheShortDateFormat) {
    const DailyLogFile tx(temp.path(), "LOGSTX", "RelatorioTX", {"M/d/yy", "h:mm:ss AP"}, clock);
    // The separators drop out of the name: M/d/yy gives 12/15/26, which becomes 121526.
    EXPECT_EQ(QFileInfo(tx.todaysFile()).fileName(), "RelatorioTX121526.txt");
    EXPECT_EQ(QFileInfo(log.arquivoDoDia()).fileName(), "Relatorio15122026.txt");
    EXPECT_EQ(FormatosDeLog::brasileiros().dataCurta, "dd/MM/yyyy");
    // A t in a Qt time format prints the time zone, so the system's format must come without it.
    EXPECT_FALSE(FormatosDeLog::doSistema().horaLonga.contains('t'));
}

// Whatever the system's time format (12-hour, with a zone), both programs stamp hh:mm:ss.
TEST_F(TPersistenciaTest, TimeStampsAreHoursMinutesAndSeconds) {
    for (const FormatosDeLog& formatos : {FormatosDeLog::brasileiros(), FormatosDeLog::doSistema()}) {
        const DailyLogFile arquivo(temp.path(), "LOGS", "Relatorio", formatos, clock);
        // The date in front depends on the system, so just the end is compared. A 12-hour stamp
        // would end in AM and fail.
        EXPECT_TRUE(arquivo.timeStamp().endsWith(" 02:14:07")) << arquivo.timeStamp().constData();
    }
}

}  // namespace
