// A second process on a test database: runs the statements given on its
// command line in one transaction, prints "ready", keeps the transaction open
// for the given milliseconds, then commits. Used to hold real locks and to post
// database events from outside the test process.
//   veltracom_sqlrunner <database file> <hold ms> <statement>...
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) return 2;
    QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE");
    db.setDatabaseName(args[1]);
    db.setUserName("SYSDBA");
    db.setConnectOptions("ISC_DPB_LC_CTYPE=ISO8859_1");
    if (!db.open() || !db.transaction()) {
        fprintf(stderr, "%s\n", qPrintable(db.lastError().text()));
        return 1;
    }
    for (int i = 3; i < args.size(); ++i) {
        QSqlQuery q(db);
        if (!q.exec(args[i])) {
            fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
            return 1;
        }
    }
    printf("ready\n");
    fflush(stdout);
    QThread::msleep(args[2].toULong());
    return db.commit() ? 0 : 1;
}
