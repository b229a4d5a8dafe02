#pragma once

#include <QString>
#include <QTemporaryDir>

#include "support/TestDatabase.h"

namespace testsupport {

// A program folder of its own (VELTRACOM_HOME) whose config.ini points at a
// test database through the embedded engine.
class TestFolder {
public:
    explicit TestFolder(const TestDatabase& database);
    ~TestFolder();
    QString path() const { return m_dir.path() + "/"; }
    void addConfigLine(const QString& line);  // another key of CONFIGURAÇÕES

private:
    QTemporaryDir m_dir;
};

}  // namespace testsupport
