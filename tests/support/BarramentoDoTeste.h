#pragma once

#include <QUuid>

#include "platform/EnvironmentVariables.h"

namespace testsupport {

// A message-bus prefix of the test's own while this object lives, so that the
// windows and programs one test starts meet none of another test running at
// the same time. Declare it before whatever uses the bus.
class BarramentoDoTeste {
public:
    BarramentoDoTeste() {
        qputenv(platform::env::kBusPrefix.name, QUuid::createUuid().toString(QUuid::Id128).left(12).toLatin1() + "-");
    }
    ~BarramentoDoTeste() { qunsetenv(platform::env::kBusPrefix.name); }
    BarramentoDoTeste(const BarramentoDoTeste&) = delete;
    BarramentoDoTeste& operator=(const BarramentoDoTeste&) = delete;
};

}  // namespace testsupport
