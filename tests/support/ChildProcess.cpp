#include "support/ChildProcess.h"

#include <sys/prctl.h>

#include <csignal>

namespace testsupport {

void endWithTest(QProcess& process) {
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

}  // namespace testsupport
