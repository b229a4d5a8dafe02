#pragma once

#include <QProcess>

namespace testsupport {

// A program started by a test ends with the test process, also when the test
// crashes, so no program of a failed run is left holding ports or files.
void endWithTest(QProcess& process);

}  // namespace testsupport
