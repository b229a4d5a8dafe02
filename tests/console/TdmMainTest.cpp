/*
 * Checks what connecting does to the database files in a folder when the database is present,
 * missing, of another on-disk structure or not a database at all. Each test arranges the files of
 * its own PastaDoBanco, calls conecta, then compares file names, file bytes and the recorded error
 * messages. Files must be arranged, and their bytes read for later comparison, before conecta
 * runs, because connecting may rename them.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "MensagensGravadas.h"
#include "console/TdmMain.h"
#include "platform/ManualClock.h"
#include "support/TestDatabase.h"

using namespace console;
using testsupport::TestDatabase;

namespace {

// A test database whose folder holds the given files, copies of the template.
struct PastaDoBanco {
    TestDatabase banco;
    MensagensGravadas mensagens;
    // Fixed so that the name given to a refused database is predictable: this time yields
    // BD_20261217_104530.FDB.
    platform::ManualClock relogio{QDateTime(QDate(2026, 12, 17), QTime(10, 45, 30))};

    QString arquivo(const QString& nome) const { return banco.folder() + nome; }
    QStringList arquivos() const { return QDir(banco.folder()).entryList({"*.FDB"}, QDir::Files, QDir::Name); }
    // QFile::copy never overwrites, so nome must not exist yet. A failed ASSERT leaves only this
    // helper; the test itself goes on.
    void copiaComo(const QString& nome) const { ASSERT_TRUE(QFile::copy(banco.path(), arquivo(nome))); }
    bool conecta() {
        TdmMain dm(banco.config(), {"SYSDBA", "test"}, mensagens, relogio);
        // The trigger step runs only once connected, and dm is destroyed on return, before the
        // tests look at the files.
        return dm.Conecta() && dm.AlteraTriggerEventos();
    }
    // Marks BD.FDB as written by another on-disk structure (major version 11
    // in its header page), which Firebird 3 refuses to open.
    void mudaEstrutura(const QString& nome) const {
        QFile f(arquivo(nome));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const QByteArray cabecalho = f.read(20);
        // The version is little-endian: 0x0c is major version 12, and only that byte changes, to
        // 0x0b.
        ASSERT_EQ(cabecalho.mid(18, 2), QByteArray("\x0c\x80", 2)) << "not an ODS 12 header";
        // The read left the position at 20; without this the write would land on bytes 20 and 21.
        f.seek(18);
        f.write(QByteArray("\x0b\x80", 2));
    }
    QByteArray conteudo(const QString& nome) const {
        QFile f(arquivo(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

}  // namespace

TEST(TdmMain, BancoPresenteAbreSemMensagem) {
    PastaDoBanco pasta;
    EXPECT_TRUE(pasta.conecta());
    EXPECT_TRUE(pasta.mensagens.erros.isEmpty());
    EXPECT_EQ(pasta.arquivos(), QStringList{"BD.FDB"});
}

TEST(TdmMain, BancoAusenteComBackupRenomeiaOBackupEAbre) {
    PastaDoBanco pasta;
    ASSERT_TRUE(QFile::rename(pasta.banco.path(), pasta.arquivo("BD_BKP.FDB")));
    EXPECT_TRUE(pasta.conecta());
    EXPECT_TRUE(pasta.mensagens.erros.isEmpty());
    EXPECT_EQ(pasta.arquivos(), QStringList{"BD.FDB"});
}

TEST(TdmMain, EstruturaDiferenteMantemOBancoERestauraOBackup) {
    PastaDoBanco pasta;
    // Copied before the header is changed, so the backup stays one that Firebird opens.
    pasta.copiaComo("BD_BKP.FDB");
    pasta.mudaEstrutura("BD.FDB");
    const QByteArray recusado = pasta.conteudo("BD.FDB");

    EXPECT_TRUE(pasta.conecta());
    // BD_BKP.FDB is gone because it became BD.FDB.
    EXPECT_EQ(pasta.arquivos(), (QStringList{"BD.FDB", "BD_20261217_104530.FDB"}));
    EXPECT_EQ(pasta.conteudo("BD_20261217_104530.FDB"), recusado);
    // Stops here when the list is empty, since erros[0] is read next.
    ASSERT_EQ(pasta.mensagens.erros.size(), 1);
    const QString& erro = pasta.mensagens.erros[0];
    EXPECT_TRUE(erro.startsWith("Erro ao conectar-se no banco de dados: ")) << erro.toStdString();
    EXPECT_TRUE(erro.contains("unsupported on-disk structure", Qt::CaseInsensitive)) << erro.toStdString();
    EXPECT_TRUE(erro.contains("O software íra restaurar o banco de dados com o backup feito na última manutenção."));
    EXPECT_TRUE(erro.contains(pasta.arquivo("BD_20261217_104530.FDB")));
}

// Without a backup, and on any other error, the files stay as they are.
TEST(TdmMain, SemBackupOuOutroErroNadaEhMovido) {
    struct Caso {
        const char* nome;
        bool estruturaDiferente;
    };
    for (const Caso caso : {Caso{"estrutura diferente", true}, Caso{"arquivo que não é banco", false}}) {
        SCOPED_TRACE(caso.nome);
        PastaDoBanco pasta;
        // With a backup at hand, this case shows that only a structure error triggers the restore.
        if (!caso.estruturaDiferente) pasta.copiaComo("BD_BKP.FDB");  // a sound backup, left alone
        if (caso.estruturaDiferente) {
            pasta.mudaEstrutura("BD.FDB");
        } else {
            // Closed at the end of this block, which flushes the bytes before conteudo reads them.
            QFile f(pasta.banco.path());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray(8192, 'x'));
        }
        const QByteArray antes = pasta.conteudo("BD.FDB");
        const QStringList arquivosAntes = pasta.arquivos();

        EXPECT_FALSE(pasta.conecta());
        EXPECT_EQ(pasta.arquivos(), arquivosAntes);
        EXPECT_EQ(pasta.conteudo("BD.FDB"), antes);
        ASSERT_FALSE(pasta.mensagens.erros.isEmpty());
        EXPECT_TRUE(pasta.mensagens.erros[0].startsWith("Erro ao conectar-se no banco de dados: "));
    }
}
