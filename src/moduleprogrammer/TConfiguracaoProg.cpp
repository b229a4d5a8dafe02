/*
 * Loads and stores the program's settings in its INI file, each call opening the file anew from
 * the given folder.
 */
#include "moduleprogrammer/TConfiguracaoProg.h"

#include "platform/IniFile.h"

namespace t520 {

namespace {
platform::IniFile arquivo(const QString& pasta) {
    // The name is appended directly, so pasta must end in a separator.
    return platform::IniFile(pasta + TConfiguracaoProg::kArquivo, platform::IniFile::CodePage::Windows1252);
}
}  // namespace

TConfiguracaoProg TConfiguracaoProg::le(const QString& pasta) {
    const platform::IniFile ini = arquivo(pasta);
    TConfiguracaoProg c;
    c.ComPort = ini.readString(kSecao, "ComPort", c.ComPort);
    c.ReceberProg = ini.readInteger(kSecao, "ReceberProg", 1) != 0;
    c.Idioma = ini.readString(kSecao, "Idioma", {});
    return c;
}

void TConfiguracaoProg::grava(const QString& pasta) const {
    // Opening the existing file first is what lets save() keep the keys not written here.
    platform::IniFile ini = arquivo(pasta);
    ini.writeString(kSecao, "ComPort", ComPort);
    ini.writeString(kSecao, "ReceberProg", ReceberProg ? "1" : "0");
    ini.writeString(kSecao, "Idioma", Idioma);
    ini.save();
}

int TConfiguracaoProg::numeroDaPorta() const {
    bool ok = false;
    const int n = ComPort.toInt(&ok);
    return ok ? n : 1;
}

// "portugues" to "espanhol" asks; an empty setting to "espanhol" does not.
bool perguntaReinicio(const QString& antigo, const QString& novo) { return novo != antigo && !antigo.isEmpty(); }

}  // namespace t520
