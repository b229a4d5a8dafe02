#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "campos/TMotorCampos.h"
#include "link/OnLineModulo.h"
#include "link/TImagensModulo.h"
#include "programmer/modules/DescricaoEditorModulo.h"

namespace enlace {
class TDM;
}
namespace platform {
class Clock;
}

namespace programador {

// A module editor without widgets (the receiver's, the T520 Ethernet's, by
// their descriptions): the 64-block images, the fields' engine over the
// working image and the data module's display image, the block link and the
// transfer buttons, the SIM groups' boxes.
//
// A write flags a block of its list unless that block was received (or
// written) in the link now up and the working image equals the device copy
// there; every button first clears the data module's transfer marks. Every
// load (saved row, default programming, device read) copies the bytes it
// brings into the working image before the fields show them.
class TEditorModulo : public QObject {
    Q_OBJECT
public:
    static const QString kCampoRequerido;
    static constexpr int kBalaoMs = 3000;
    static constexpr int kSims = 2;

    TEditorModulo(const TDescricaoEditorModulo& descricao, enlace::TDM& dm, const platform::Clock& clock,
                  QObject* parent = nullptr);
    ~TEditorModulo() override;

    const TDescricaoEditorModulo& Descricao() const { return m_descricao; }
    enlace::TDM& DM() const { return m_dm; }
    campos::TMotorCampos& Motor() const { return *m_motor; }
    enlace::TImagensModulo& Imagens() { return m_imagens; }
    const enlace::TImagensModulo& Imagens() const { return m_imagens; }
    QString Texto(const QString& campo) const { return m_motor->texto(campo); }
    int Paginas() const { return int(m_descricao.paginas.size()); }

    // The opening fill of the working and saved images (0xFF, 0x00 in the
    // description's blocks).
    void Preenche();
    // Up to 64 blocks into the display image and the working image, then
    // every page shows them.
    void CarregaImagem(const QByteArray& bytes, campos::EMotivo motivo);
    // The fields of `pagina` (kTodasPaginas: all) from the display image;
    // after a device read the device copy goes to the display image first.
    void ExibeMatriz(int pagina, campos::EMotivo motivo);
    void GuardaMatrizSalva() { m_imagens.MatrizSalva = m_imagens.Matriz; }
    // The working image differs from the saved one outside the device's
    // identity (block 62 bytes 2-23, block 63 bytes 0-8).
    bool MatrizAlterada() const;
    QByteArray Matriz() const;

    // The link.
    enlace::OnLineModulo* Enlace() const { return m_online; }
    bool Ligado() const { return m_online != nullptr; }
    // Starts the block link on the data module's way out, or on `transporte`
    // when given (nothing while a link exists).
    void IniciaEnlace(enlace::ITransporte* transporte = nullptr);
    // Ends it; enlaceMudou(false) follows.
    void Desconecta();

    // The page on show; a visit while linked reads a page not read yet,
    // unless "Enviar tudo" is already enabled.
    int PaginaAtual() const { return m_paginaAtual; }
    void VisitaPagina(int pagina);

    // The buttons; each gives true when a command went out, or the refusal.
    bool ReceberTudo();
    bool ReceberPagina(int pagina);
    std::optional<TRecusaModulo> EnviarPagina(int pagina, bool* enviado = nullptr);
    std::optional<TRecusaModulo> EnviarTudo(bool* enviado = nullptr);
    bool EnviarReporte();
    bool EnviarTudoHabilitado() const { return m_enviarTudo; }

    // "Não detectar operadora automaticamente" of SIM 1 or 2: unticked, that
    // SIM's blocks of the working image are filled with 0xFF (its texts stay).
    void DefineNaoDetectar(int sim, bool marcado);
    bool NaoDetectar(int sim) const { return m_naoDetectar.at(sim - 1); }
    // "Configurar PIN": only its PIN field follows it.
    void DefineConfigurarPIN(int sim, bool marcado);
    bool ConfigurarPIN(int sim) const { return m_configurarPin.at(sim - 1); }

    // The description's rules on a field: shown, taking input, left by the user.
    bool CampoVisivel(const QString& campo) const;
    bool CampoHabilitado(const QString& campo) const;
    void SaiDoCampo(const QString& campo);

    // The account the sends and the save require.
    std::optional<TRecusaModulo> ConfereConta() const;

signals:
    void enlaceMudou(bool ligado);
    // A command ended or a button changed what the buttons may do.
    void estadoMudou();
    void simMudou(int sim);
    void exibido();

private:
    void criaMotor();
    void marcaBlocos(std::span<const int> blocos, bool sePares);
    int marcaAlterados(std::span<const int> blocos);
    bool executa(quint8 comando);
    void aposLeitura();
    void fimEnlace();
    void copiaLidos();

    const TDescricaoEditorModulo& m_descricao;
    enlace::TDM& m_dm;
    const platform::Clock& m_clock;
    enlace::TImagensModulo m_imagens;
    std::unique_ptr<campos::TMotorCampos> m_motor;
    QPointer<enlace::OnLineModulo> m_online;
    int m_paginaAtual = 0;
    bool m_receberTudo = false;
    bool m_enviarTudo = false;
    std::vector<bool> m_paginasLidas;
    std::vector<int> m_lendo;  // the pairs the running read asked for
    std::array<bool, kSims> m_naoDetectar{};
    std::array<bool, kSims> m_configurarPin{};
};

}  // namespace programador
