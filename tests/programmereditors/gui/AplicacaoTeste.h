#pragma once

#include <QApplication>

// The test program's one application, never destroyed (Qt's input devices
// must not outlive it at exit); message boxes answer themselves (their text
// goes to standard error).
inline QApplication& App() {
    qputenv("VELTRACOM_DIALOGOS_PADRAO", "1");
    static int argc = 1;
    static char nome[] = "test";
    static char* argv[] = {nome, nullptr};
    static auto* app = new QApplication(argc, argv);
    return *app;
}
