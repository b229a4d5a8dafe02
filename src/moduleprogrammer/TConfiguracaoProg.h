#pragma once

#include <QString>

namespace t520 {

// Prog.INI beside the program, section "Configurações": the serial port, whether
// a complete write is read back, and the language. A Windows INI file:
// Windows-1252 text with CRLF line ends.
class TConfiguracaoProg {
public:
    static inline const QString kArquivo = QStringLiteral("Prog.INI");
    static inline const QString kSecao = QStringLiteral("Configurações");
    static inline const QString kPortugues = QStringLiteral("portugues");
    static inline const QString kEspanhol = QStringLiteral("espanhol");

    // Reads pasta + Prog.INI; a missing or unreadable file gives the defaults.
    static TConfiguracaoProg le(const QString& pasta);
    // Writes the three keys; other keys and sections stay. Throws
    // std::runtime_error when the file cannot be written.
    void grava(const QString& pasta) const;

    QString ComPort = QStringLiteral("1");  // the bare port number, as stored
    bool ReceberProg = true;
    QString Idioma;  // "portugues", "espanhol" or empty

    // The serial port's number: ComPort as a decimal number, 1 when it is not one.
    int numeroDaPorta() const;
    bool espanhol() const { return Idioma == kEspanhol; }
};

// Whether changing the language from antigo to novo asks to restart: only a
// change away from a language already chosen does.
bool perguntaReinicio(const QString& antigo, const QString& novo);

}  // namespace t520
