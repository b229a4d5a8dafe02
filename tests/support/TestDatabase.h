#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

#include "data/TConfigArquivoIni.h"

namespace testsupport {

// A throwaway copy of a template database, used through the embedded engine:
// the shared database (full schema, or the base schema without the columns
// and triggers the console adds) or the panel programmer's KRV2.fdb (full, or
// without what the programmer adds at start).
class TestDatabase {
public:
    enum class Layout { Full, Base, Programmer, ProgrammerBase };
    explicit TestDatabase(Layout layout = Layout::Full);
    ~TestDatabase();

    QString folder() const { return m_dir.path() + "/"; }  // holds BD.FDB (or KRV2.fdb)
    QString path() const { return folder() + m_file; }
    dados::TConfigArquivoIni config() const;  // embedded engine on this copy

    // A new connection (one per thread, one per name).
    QSqlDatabase open(const QString& connectionName);
    // Opens a connection and hands it to the access object.
    void useForAccessObject();
    // Closes the connections opened here (and the access object's). A test
    // whose program uses the same file closes them before it kills the
    // program: the embedded engine of the test process may wait without end
    // in a detach that follows the death of another process holding the file.
    void close();

    // A column as the database itself describes it (RDB$RELATION_FIELDS):
    // its name, its SQL type ("VARCHAR", "INTEGER", "SMALLINT", "TIMESTAMP",
    // ...) and, for a text, its width in characters.
    struct Column {
        QString name;
        QString type;
        int width = 0;
    };
    QList<Column> columns(const QString& table);

private:
    QTemporaryDir m_dir;
    QString m_file;
    QStringList m_connections;
};

}  // namespace testsupport
