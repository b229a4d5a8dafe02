#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "campos/TMotorCampos.h"
#include "link/TDM.h"
#include "programmer/editors/IDialogosEditor147.h"
#include "programmer/editors/TArmazenamento147.h"
#include "programmer/editors/TEditor147.h"
#include "programmer/editors/TSenhas147.h"

namespace programador {

// The parts of a 147-block editor its storage works on.
struct TEditorArmazenado {
    TEditor147& quadro;
    campos::TMotorCampos& motor;
    // Shows every page after a load (gates from the loaded version byte first).
    std::function<void(campos::EMotivo)> exibeTudo;
    // Rings "1" becomes 2 before a save.
    std::function<void()> ajustaRings;
};

// Where a 147-block programming is kept besides the panel: the client row of
// KRV2.fdb (with the image's mirror), programming files and the factory files
// in the program's "DB" folder. Fills the images when the editor opens or the
// user asks, saves, tells unsaved changes, and asks its window the questions
// of leaving. The member's values (file length, names, folders, factory files,
// compared bytes, password fields) are data.
//
// Every load copies all the bytes its source holds into the working image
// before the display normalises the fields; what the source lacks comes from
// the image the editor opened with (the stored mirror over the factory file),
// never from another client. The frame's sends pass the password check.
class TCadastroPainel147 {
public:
    enum class EArquivo { Gravado, Cancelado, Falhou };

    static const QString kBalaoNome;
    static const QString kCampoRequerido;
    static const QString kPerguntaSair;
    static const QString kCadastreNome;
    static const QString kBalaoProgramacaoPadrao;  // the button's mouse-enter balloon
    static constexpr int kBalaoNomeMs = 5000;
    static constexpr int kBalaoProgramacaoPadraoMs = 3000;

    TCadastroPainel147(enlace::TDM& dm, TEditorArmazenado editor, const TArmazenamento147& membro,
                       IDialogosEditor147& janela, QString pastaPrograma);
    TCadastroPainel147(const TCadastroPainel147&) = delete;
    TCadastroPainel147& operator=(const TCadastroPainel147&) = delete;

    TSenhas147& Senhas() { return m_senhas; }

    // The wireless devices' tables: rebuilt from the image after a file or
    // factory load, written into the image before a file or record save.
    std::function<void()> ProgramacaoArquivo;
    std::function<void()> GravaSemFioNaImagem;

    // The TLS setting of the panel's direct link (SSL_ENABLED).
    bool UsaTLS = true;
    // Closing asks to save while set.
    bool PerguntaSalvar = false;
    bool Carregando = false;

    // The window opens on the data module's current row (edited or new).
    void Abre();
    // "Abrir": a programming file chosen in the open dialog.
    bool Abrir();
    // "Programação Padrão": the factory file of the panel's major version.
    bool ProgramacaoPadrao();
    // "Salvar": rings, password check, name required, then record and file.
    bool Salvar(bool salvarHabilitado);
    bool SalvaCliente();
    EArquivo SalvaArquivo();
    void GuardaMatrizSalva();
    bool HaAlteracao() const;
    // "Sair": true when the window may close.
    bool Sair(bool salvarHabilitado);
    // The window is closing: false cancels the close.
    bool Fecha(bool salvarHabilitado);
    // The window closed.
    void Fechou();

    // The logged-in user may not see client passwords: the window masks
    // every password edit and disables it. Values, images, files and rows
    // keep the digits.
    bool SenhasOcultas() const;

    QString NomeCliente() const;
    bool Conectado() const { return m_editor.quadro.Flags.Conectado; }
    QString PastaArquivos() const;
    QString ArquivoPadrao(const QString& nome) const;
    QString ArquivoPadraoVersao() const;
    QString NomeProposto() const;

private:
    bool novo() const;
    void carregaAbertura();
    bool carregaArquivo(const QString& caminho, campos::EMotivo motivo);
    // The file's bytes, or its error shown.
    std::optional<QByteArray> leArquivo(const QString& caminho);
    void copia(const QByteArray& bytes, int blocos, bool carregados);
    void reescreveEnderecos();
    void pedeNome(const QString& texto);
    bool perguntaAoSair(bool salvarHabilitado) const;
    bool salvaAoSair();
    bool salvaTudo();
    void imagemParaRegistro();
    void reabreLista();

    enlace::TDM& m_dm;
    TEditorArmazenado m_editor;
    const TArmazenamento147& m_membro;
    IDialogosEditor147& m_janela;
    QString m_pasta;
    TSenhas147 m_senhas;
    std::shared_ptr<TCadastroPainel147*> m_vivo = std::make_shared<TCadastroPainel147*>(this);
    bool m_novo = false;
};

}  // namespace programador
