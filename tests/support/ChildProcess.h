#pragma once

#include <QProcess>

namespace testsupport {

// A program started by a test ends with the test process, also when the test
// crashes, so no program of a failed run is left holding ports or files; and
// so does whatever that program starts (see endWhatTheTestStarted).
void endWithTest(QProcess& process);

// From the first call on, everything this test process starts, directly or
// not, carries the process's mark in its environment; once the process has
// ended, however (passed, failed, crashed, killed by CTest's timeout, which
// ends the test's process tree but not a daemon that left it, such as a
// Firebird guard), a watcher outside that tree ends every process that still
// carries the mark (tests/support/end-with-test.sh). Call it before anything
// that copies the environment for a program.
void endWhatTheTestStarted();

}  // namespace testsupport
