#pragma once

#include <QString>

namespace testsupport {

// Points the Firebird client at the test run's own Firebird root (made by the
// prepare_test_database fixture) before anything loads it.
void prepareEnvironment();

QString testRoot();    // folder of the fixture: Firebird root and templates
QString sourceDir();   // the project's source tree
QString programDir();  // where the built programs are

}  // namespace testsupport
