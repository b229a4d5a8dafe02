/*
 * Gives the folders compiled in through macros and sets process-wide variables, which must be in
 * place before the Firebird client and Qt's application object read them.
 */
#include "support/TestEnvironment.h"

#include <QtGlobal>

namespace testsupport {

QString testRoot() { return QStringLiteral(VELTRACOM_TEST_ROOT); }
QString sourceDir() { return QStringLiteral(VELTRACOM_SOURCE_DIR); }
QString programDir() { return QStringLiteral(VELTRACOM_BIN_DIR); }

void prepareEnvironment() {
    const QString root = testRoot() + "/firebird";
    qputenv("FIREBIRD", root.toLocal8Bit());
    qputenv("FIREBIRD_LOCK", (root + "/lock").toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

}  // namespace testsupport
