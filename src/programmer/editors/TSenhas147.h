#pragma once

#include <QString>
#include <QStringList>

#include "campos/TMotorCampos.h"
#include "link/Imagem.h"
#include "programmer/editors/IDialogosEditor147.h"
#include "programmer/editors/TArmazenamento147.h"

namespace programador {

// The panel passwords of a 147-block editor: the check before a save or a
// send, the four- and six-digit modes and the option that switches them.
// Values live in the field engine; the digit count in force is read from the
// working image (the installer password's third byte).
class TSenhas147 {
public:
    // The factory master and installer codes, and the two digits that make
    // each its six-digit factory code when six digits are switched on.
    static constexpr const char* kMestreFabrica = "7469";
    static constexpr const char* kInstaladorFabrica = "9375";
    static constexpr const char* kComplementoMestreFabrica = "13";
    static constexpr const char* kComplementoInstaladorFabrica = "57";

    static const QString kMensagemDigitos;
    static const QString kMensagemEmBranco;
    static const QString kPerguntaSeisDigitos;

    TSenhas147(const TArmazenamento147& membro, campos::TMotorCampos& motor, const enlace::TImagem& trabalho,
               IDialogosEditor147& janela);

    // The password fields in the check's order.
    QStringList Campos() const;
    // 4 or 6, from the working image.
    int QtdDigitosSenha() const;

    // Every password has the digit count and none repeats another; the
    // master's and the installer's are not empty. The first fault met stops
    // the check with its balloon and message, except an empty master or
    // installer, which fails it while the rest is still checked. `conectado`
    // words the digit balloon ("Painel programado" or "Programação").
    bool ValidaSenhas(bool conectado);
    // The digit-count balloon on a password edit, prefixed by `palavra`.
    void AvisaDigitosSenha(const QString& palavra, const QString& campo);
    // Four or six digits for every password: six completes a four-digit text
    // (the factory codes with their own digits, any other with "00"), four
    // cuts a longer one.
    void MudaDigitosSenha(int digitos);
    // The user ticked or cleared "Senhas de 6 dígitos" on the options page.
    void OpcaoSeisDigitos(bool marcada);

private:
    QString dono(const QString& campo) const;
    void mostraUsuarios(const QString& campo);

    const TArmazenamento147& m_membro;
    campos::TMotorCampos& m_motor;
    const enlace::TImagem& m_trabalho;
    IDialogosEditor147& m_janela;
};

}  // namespace programador
