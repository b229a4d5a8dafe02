#include "platform/OpenSerialPort.h"

#include <sys/ioctl.h>

#include <QSerialPort>

namespace platform {

bool openSerialPort(QSerialPort& port, QIODevice::OpenMode mode) {
    if (!port.open(mode)) return false;
    ::ioctl(int(port.handle()), TIOCNXCL);  // a line that is not a terminal has no such mode to drop
    return true;
}

}  // namespace platform
