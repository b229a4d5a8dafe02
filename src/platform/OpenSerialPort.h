#pragma once

#include <QIODevice>

class QSerialPort;

namespace platform {

// Opens a serial port as QSerialPort::open does, then gives the line back its
// shared mode. Qt puts the line in exclusive mode (TIOCEXCL) when it opens it
// and takes it out when it closes it; a process killed with SIGKILL never
// closes it, and a pseudo-terminal whose other end stays open keeps the mode,
// so every later opening by any user but root fails with "device busy" until
// that other end closes. Two programs are still kept off one port by the
// lock file Qt takes for it (LCK..<device> in the lock folder), which a
// process that died leaves to be taken over.
bool openSerialPort(QSerialPort& port, QIODevice::OpenMode mode = QIODevice::ReadWrite);

}  // namespace platform
