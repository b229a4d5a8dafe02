#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "data/TAcessoBD.h"

namespace enlace {

// What the default modem profile gives the dial-up: the set-up list (the
// blank-separated pieces of its STRING_CONFIG) and the dialling flags.
struct TModemPadrao {
    QStringList configuracao;
    bool perfilBell103 = false;
    bool discaComPontoEVirgula = false;
    // Dial strings end with ";" and the dial-up answers with "ATA".
    bool pontoEVirgula() const { return perfilBell103 || discaComPontoEVirgula; }
};

// The speaker item (0 "Sempre desligado" .. 3) and volume (0..3) of a profile's text.
struct TAltoFalante {
    int altoFalante = 0;
    int volume = 0;
    bool operator==(const TAltoFalante&) const = default;
};

// What "Gravar" of the modem settings saves: the edited profile (none: a new
// one), the speaker, volume and pause written into the default profile, and
// the dialling settings of CONFIG.
struct TEdicaoModem {
    std::optional<int> idModem;
    QString nome;
    QString configuracao;
    bool padrao = false;
    TAltoFalante altoFalante;
    bool pulso = false;
    bool pausa = false;
    QString digitoExterno;  // digits, up to 15
    QString segundosPausa;  // digits, up to 3
};

// A profile row as the settings window lists it.
struct TPerfilModem {
    int id = 0;
    QString nome;
    bool padrao = false;
    QString configuracao;
};

// The dialling settings of CONFIG.
struct TConfigDiscagem {
    int portaSerial = 1;
    bool pulso = false;
    bool pausa = false;
    QString digitoExterno;
    QString segundosPausa;
};

// The pieces of a profile text: blank-separated, empty pieces left out.
QStringList PecasConfiguracao(const QString& texto);
// The dialling flags of a default profile by its name and text.
TModemPadrao ModemPadraoDe(const QString& nome, const QString& texto);
// The text in upper case with `comando` (" M", " L", " S8=") appended when missing.
QString AcrescentaComando(const QString& texto, const QString& comando);
// The upper-cased text with the value after the first `comando` replaced by
// `valor` and one blank (the old value runs to the next blank).
QString TrocaValorComando(const QString& texto, const QString& comando, const QString& valor);
// The speaker, volume and pause written into a profile text.
QString AplicaAltoFalante(const QString& texto, TAltoFalante a, const QString& segundosPausa);
// The speaker item after the first "M" and the volume after the first "L".
TAltoFalante LeAltoFalante(const QString& texto);

// The modem profiles of KRV2.fdb (MODEMS) and the dialling settings of
// CONFIG, through the data module's access object; values are bound.
class TPerfisModem {
public:
    explicit TPerfisModem(dados::TAcessoBD& acesso) : m_acesso(acesso) {}

    // The factory profiles missing by name are added (not default).
    void InsereModensFabrica();
    // Adds a profile of that name (not default) unless one exists.
    void InsereModem(const QString& nome, const QString& configuracao);
    // The default profile; without one, an empty list with the ";" flag set.
    TModemPadrao CarregaModemPadrao();
    // Makes the profile the one default.
    void DefinePadrao(int idModem);
    // Deletes a profile; the default one, a built-in one or ids 1 and 2 are
    // kept: false with the reason.
    bool Apaga(int idModem, QString* motivo = nullptr);
    // Checks the edits, then saves the profile, the default profile's speaker,
    // volume and pause, and CONFIG in one transaction; the refusal's text, or
    // empty when saved.
    QString Grava(const TEdicaoModem& edicao);

    QList<TPerfilModem> Perfis();
    TConfigDiscagem LeConfig();
    // CONFIG.PORTA_SERIAL, at once.
    void GravaPorta(int numero);

    // A built-in profile name: its name cannot be edited nor the profile deleted.
    static bool NomeFixo(const QString& nome);

private:
    dados::TAcessoBD& m_acesso;
};

}  // namespace enlace
