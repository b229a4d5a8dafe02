#pragma once

#include <QApplication>

// The widget application of the windows' tests; message boxes answer
// themselves (their text goes to standard error).
inline QApplication& App() {
    qputenv("VELTRACOM_DIALOGOS_PADRAO", "1");
    static int argc = 1;
    static char nome[] = "test";
    static char* argv[] = {nome, nullptr};
    static QApplication app(argc, argv);
    return app;
}
