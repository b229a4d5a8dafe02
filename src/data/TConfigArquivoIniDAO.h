#pragma once

#include <QString>

#include "data/TConfigArquivoIni.h"
#include "data/TSingleton.h"

namespace dados {

// The user and password of the shared database.
struct TCredenciaisBD {
    QString usuario;
    QString senha;
};

// config.ini beside the program: read into settings, written back from them.
class TConfigArquivoIniDAO : public TSingleton<TConfigArquivoIniDAO> {
public:
    TConfigArquivoIniDAO() { throw EAcessoDireto(); }
    explicit TConfigArquivoIniDAO(PrivateCreate);  // creates a missing file with the defaults

    QString Caminho() const { return m_caminho; }

    // Reads every key into ArqIni; a missing key keeps ArqIni's value.
    void LerArquivoINI(TConfigArquivoIni& ArqIni) const;
    // The defaults, then the file.
    TConfigArquivoIni LerArquivoINI() const;
    // Writes the keys the programs write back; other keys (the read-only ones
    // among them) and sections stay as they are.
    void AtualizarArquivoIni(const TConfigArquivoIni& ArqIni) const;

    TCredenciaisBD LerCredenciais() const;
    // What to tell about the file: a missing settings section, number keys
    // whose value is no integer (their defaults are used).
    QStringList AvisosDeLeitura() const;

    static TConfigArquivoIni Padrao();  // defaults, database folder beside the program

private:
    QString m_caminho;
};

}  // namespace dados
