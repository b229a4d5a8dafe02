/*
 * Checks how the settings file config.ini is created, read and saved, down to its bytes where the
 * layout matters. Each case has a temporary directory as home, named through the environment
 * before the first getInstance, which creates a missing file with the defaults. The cases write
 * raw content, read it through LerArquivoINI, save through AtualizarArquivoIni and compare the
 * file or the settings read back. Content written between two calls is seen by the next read,
 * without a new instance.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "data/TConfigArquivoIniDAO.h"
#include "platform/EnvironmentVariables.h"

using namespace dados;
using namespace platform::env;

namespace {

class ConfigArquivoIniTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Done before the singleton is first reached. The user and password are cleared so that
        // the environment of whoever runs the tests cannot change the results.
        qputenv(kHome.name, dir.path().toLocal8Bit());
        qunsetenv(kDbUser.name);
        qunsetenv(kDbPassword.name);
    }
    void TearDown() override {
        // Freed so that the next case builds an object for its own directory.
        TConfigArquivoIniDAO::FreeInstance();
        qunsetenv(kHome.name);
        qunsetenv(kDbPassword.name);
    }
    QString caminho() const { return dir.path() + "/config.ini"; }
    void escreve(const QByteArray& conteudo) {
        QFile f(caminho());
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    QByteArray conteudo() const {
        QFile f(caminho());
        // A file that cannot be opened reads the same as an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static TConfigArquivoIniDAO& dao() { return TConfigArquivoIniDAO::getInstance(); }

    QTemporaryDir dir;
};

// The section name as the file holds it, in ISO-8859-1: Ç and Õ take one byte each, where UTF-8
// would take two.
const QByteArray kSecao = QString::fromUtf8("[CONFIGURAÇÕES]").toLatin1();

}  // namespace

TEST_F(ConfigArquivoIniTest, MissingFileIsCreatedWithTheDefaultsForItsOwnerOnly) {
    dao();
    const QByteArray esperado =
        kSecao + "\r\nDB_IP=127.0.0.1\r\nDB_Porta=3051\r\nPATH_DB=" + dir.path().toLatin1() +
        "/DB/\r\nNum_Eventos=100\r\nSom_Evento=EVENT\r\nSom_Falha=ALERT\r\nPORTA_PROGRAMADOR=\r\n";
    EXPECT_EQ(conteudo(), esperado);
    const auto outros = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // One group or other bit is enough to make the mask non-zero and fail; the file can hold the
    // database password under DB_SENHA.
    EXPECT_FALSE(QFile::permissions(caminho()) & outros);
    const TConfigArquivoIni lido = dao().LerArquivoINI();
    // With an address the name is address/port:path. With an empty DB_IP, as in the next test, it
    // is the path alone.
    EXPECT_EQ(lido.NomeBanco(), "127.0.0.1/3051:" + dir.path() + "/DB/BD.FDB");
    EXPECT_TRUE(lido.IsSomEventoDefault());
    EXPECT_TRUE(lido.IsSomFalhaDefault());
    EXPECT_EQ(lido.VersaoFirebird, "3.0");
}

TEST_F(ConfigArquivoIniTest, ReadsPresentKeysEvenEmptyAndDefaultsTheRest) {
    // The lines end in a bare LF here, which is read just like the CR LF the file is saved with.
    escreve(kSecao + "\nDB_IP=\nNum_Eventos=abc\nSom_Evento=event\nPORTA_PROGRAMADOR=\nVERSAO_FIREBIRD=4.0\n");
    const TConfigArquivoIni lido = dao().LerArquivoINI();
    EXPECT_EQ(lido.DB_IP, "");
    EXPECT_EQ(lido.NomeBanco(), dir.path() + "/DB/BD.FDB");  // embedded engine
    EXPECT_EQ(lido.NumEventoExibir, 100);
    // The default is EVENT in capitals; event differs in case and so counts as a value of its own.
    EXPECT_FALSE(lido.IsSomEventoDefault());
    EXPECT_EQ(lido.PortaProgramador, "");
    EXPECT_EQ(lido.DB_Porta, "3051");
    EXPECT_EQ(lido.VersaoFirebird, "4.0");
}

// A number key whose value is no integer reads its default and is named.
TEST_F(ConfigArquivoIniTest, NumberKeysThatAreNoNumbersAreNamed) {
    escreve(kSecao + "\r\nNum_Eventos=abc\r\nDIAS_LOGS=noventa\r\nDB_Porta=x\r\n");
    const TConfigArquivoIni lido = dao().LerArquivoINI();
    EXPECT_EQ(lido.NumEventoExibir, 100);
    EXPECT_EQ(lido.DiasLogs, 90);
    const QStringList invalidos = dao().AvisosDeLeitura();
    // DB_Porta=x draws no notice because the port is kept as text. The two notices come in the
    // order checked below.
    ASSERT_EQ(invalidos.size(), 2) << invalidos.join('\n').toStdString();
    for (const char* parte : {"Num_Eventos", "\"abc\"", "usado 100"})
        EXPECT_TRUE(invalidos[0].contains(parte)) << invalidos[0].toStdString();
    for (const QString& parte : {QString("DIAS_LOGS"), QString("\"noventa\""), QString("usado 90"), caminho()})
        EXPECT_TRUE(invalidos[1].contains(parte)) << invalidos[1].toStdString();

    // Zero is a valid number, so it is kept rather than replaced by 90, and the notices about the
    // previous content are gone.
    escreve(kSecao + "\r\nNum_Eventos=20\r\nDIAS_LOGS=0\r\n");
    EXPECT_TRUE(dao().AvisosDeLeitura().isEmpty());
    EXPECT_EQ(dao().LerArquivoINI().DiasLogs, 0);
}

// A file without the settings section reads every default and says so; one
// whose section name was saved in UTF-8 is named as such.
TEST_F(ConfigArquivoIniTest, AMissingSectionIsNamedAndAUtf8OneToo) {
    const struct {
        QByteArray conteudo;
        bool emUtf8;
    } casos[] = {
        {"[OUTRA]\r\nDB_IP=10.0.0.9\r\n", false},
        {"[" + QString::fromUtf8("CONFIGURAÇÕES").toUtf8() + "]\r\nDB_IP=10.0.0.9\r\n", true},
    };
    for (const auto& caso : casos) {
        escreve(caso.conteudo);
        EXPECT_EQ(dao().LerArquivoINI().DB_IP, "127.0.0.1");
        const QStringList avisos = dao().AvisosDeLeitura();
        ASSERT_EQ(avisos.size(), 1) << caso.conteudo.toStdString();
        EXPECT_TRUE(avisos[0].startsWith(caminho() + QString::fromUtf8(" não tem a seção [CONFIGURAÇÕES]")))
            << avisos[0].toStdString();
        EXPECT_EQ(avisos[0].contains("UTF-8"), caso.emUtf8) << avisos[0].toStdString();
    }
}

TEST_F(ConfigArquivoIniTest, SavingRewritesItsKeysAndKeepsEverythingElse) {
    // One save has to deal with a comment, a foreign section, a key in lower case and keys it does
    // not write.
    escreve("; comment\r\n[OUTRA]\r\nX=1\r\n" + kSecao +
            "\r\ndb_ip=10.0.0.1\r\nPORTA_PROGRAMADOR=4000\r\nDB_SENHA=s\r\nENDERECOS_SOFTWARE=127.0.0.1, 10.0.0.2\r\n");
    TConfigArquivoIni cfg = dao().LerArquivoINI();
    EXPECT_EQ(cfg.DB_IP, "10.0.0.1");
    EXPECT_EQ(cfg.EnderecosSoftware, "127.0.0.1, 10.0.0.2");
    cfg.EnderecosSoftware = "changed";  // read only: never written back
    cfg.NumEventoExibir = 50;
    dao().AtualizarArquivoIni(cfg);
    const QByteArray salvo = conteudo();
    EXPECT_TRUE(salvo.startsWith("; comment\r\n[OUTRA]\r\nX=1\r\n" + kSecao + "\r\nDB_IP=10.0.0.1\r\n"))
        << salvo.toStdString();
    // The old db_ip line was replaced by DB_IP; a second line beside it would raise this count to
    // 2.
    EXPECT_EQ(salvo.toUpper().count("DB_IP="), 1);
    EXPECT_TRUE(salvo.contains("PORTA_PROGRAMADOR=4000\r\nDB_SENHA=s\r\nENDERECOS_SOFTWARE=127.0.0.1, 10.0.0.2\r\n"));
    EXPECT_TRUE(salvo.contains("Num_Eventos=50\r\n"));
    EXPECT_EQ(dao().LerArquivoINI().PortaProgramador, "4000");
}

TEST_F(ConfigArquivoIniTest, WhatIsWrittenReadsBackAndReadOnlyKeysAreNeverWritten) {
    TConfigArquivoIni cfg("/srv/bd/");
    cfg.DB_IP = "10.1.2.3";
    cfg.DB_Porta = "3052";
    cfg.NumEventoExibir = 250;
    cfg.PathSomEvento = "/sons/evento.wav";
    cfg.PathSomFalha = QString::fromUtf8("/sons/falha ç.wav");
    cfg.PortaProgramador = "4001";
    // Copied before the read-only settings change, so it holds what a read must return after the
    // save.
    TConfigArquivoIni esperado = cfg;  // the read-only settings at their defaults
    cfg.EnderecosSoftware = "10.0.0.9";
    cfg.DB_Usuario = "outro";
    cfg.DB_Senha = "segredo";
    cfg.PortasSeriais = {{1, "/dev/pts/3"}};

    dao().AtualizarArquivoIni(cfg);
    const QByteArray salvo = conteudo();
    EXPECT_TRUE(salvo.contains("Som_Falha=/sons/falha \xE7.wav\r\n"));  // ISO-8859-1, CR LF
    // Both sides are compared in upper case, so a key written in another spelling is found too.
    for (const char* lida : {"ENDERECOS_SOFTWARE", "DB_USUARIO", "DB_SENHA", "segredo", "PORTAS_SERIAIS", "COM1"})
        EXPECT_FALSE(salvo.toUpper().contains(QByteArray(lida).toUpper())) << lida;
    EXPECT_EQ(dao().LerArquivoINI(), esperado);

    // The read-only keys are read from the file, and kept when it is saved.
    escreve(salvo + "ENDERECOS_SOFTWARE=10.0.0.9\r\n[PORTAS_SERIAIS]\r\nCOM2=/dev/pts/7\r\n");
    // The appended address line still falls in the settings section, while the serial ports have a
    // section of their own, where COM2 becomes number 2.
    esperado.EnderecosSoftware = "10.0.0.9";
    esperado.PortasSeriais = {{2, "/dev/pts/7"}};
    EXPECT_EQ(dao().LerArquivoINI(), esperado);
    // cfg still carries COM1 and its own user and password; the file's COM2 must survive the save
    // and none of cfg's read-only values may enter.
    dao().AtualizarArquivoIni(cfg);
    EXPECT_EQ(dao().LerArquivoINI(), esperado);
}

TEST_F(ConfigArquivoIniTest, DatabaseCredentialsComeFromTheEnvironmentThenTheFileThenTheShippedValues) {
    dao();
    EXPECT_EQ(dao().LerCredenciais().usuario, "SYSDBA");
    EXPECT_EQ(dao().LerCredenciais().senha, "plonudiva");
    EXPECT_FALSE(conteudo().contains("plonudiva"));  // never written
    escreve(kSecao + "\r\nDB_SENHA=do_arquivo\r\n");
    EXPECT_EQ(dao().LerCredenciais().senha, "do_arquivo");
    // The file still holds do_arquivo, so this shows that the environment goes first and is looked
    // up without a new instance.
    qputenv(kDbPassword.name, "do_ambiente");
    EXPECT_EQ(dao().LerCredenciais().senha, "do_ambiente");
}

TEST_F(ConfigArquivoIniTest, IsReachedOnlyThroughGetInstance) {
    EXPECT_THROW(TConfigArquivoIniDAO direto, EAcessoDireto);
}
