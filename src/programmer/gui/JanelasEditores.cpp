/*
 * Binds the editor window classes to the program's services through creation functions that the
 * factory runs later. A 147-block panel window is made with the context from Contexto, then
 * Completa adds its events page, link flags and client bar; wireless lists or the learned bypass
 * time are wired afterwards, by model. The module, LK and TfrmCadCliente windows do not go through
 * Completa. The functions hold references and pointers to the data module, editors list, waits,
 * relay and dial-up service, so these must outlive the factory's use.
 */
#include "programmer/gui/JanelasEditores.h"

#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>

#include "link/TDM.h"
#include "link/TTransporteRelay.h"
#include "platform/IniFile.h"
#include "platform/PortasSeriaisIni.h"
#include "programmer/ArquivoCAPaineis.h"
#include "programmer/TDiscagemAlarme.h"
#include "programmer/editors/ArmazenamentoZentra32.h"
#include "programmer/editors/ArmazenamentoZentrasV3.h"
#include "programmer/editors/gui/TCadastroNaJanela147.h"
#include "programmer/editors/gui/TPaginaBufferEventos.h"
#include "programmer/editors/gui/TPaginaSemFio.h"
#include "programmer/editors/gui/TfrmCadCliente.h"
#include "programmer/editors/gui/TfrmCadZentra32.h"
#include "programmer/editors/gui/TfrmCadZentrasV3.h"
#include "programmer/gui/ConexaoTelefone.h"
#include "programmer/gui/TFabricaJanelas.h"
#include "programmer/modules/TabelaReceptora.h"
#include "programmer/modules/TabelaT520Eth.h"
#include "programmer/modules/gui/TFrmCadLK.h"
#include "programmer/modules/gui/TFrmCadModulo.h"

namespace programador {

using namespace enlace;

namespace {

// What every panel editor window is given by the program.
struct TProgramaEditores {
    // The panel windows' creation functions each copy this struct: the references and pointers
    // still lead to the program's own objects, while the port map and paths are copies.
    TDM& dm;
    TEditoresEnlace& editores;
    const TTemposEnlace& tempos;
    TTransporteRelay* relay;
    platform::MapaDePortas portas;
    QString pasta;
    QString arquivoCA;
    TDiscagemAlarme* discagem;
};

// Runs anew for each window, so ModoDireto is judged when the window is made: outside direct mode
// the window gets no relay, and a later change of mode does not give it one.
TContextoEditor147 Contexto(const TProgramaEditores& p) {
    TDM& dm = p.dm;
    return {
        .clock = platform::Clock::system(),
        .tempos = p.tempos,
        .dm = dm,
        .portas = p.portas,
        .velocidadeCabo = dm.VelocidadeCabo,
        .relay = dm.ModoDireto ? p.relay : nullptr,
        .ipAnterior = dm.EnderecoEthernet,
        .portaAnterior = dm.PortaEthernet,
        .guardaEthernet = [&dm](const QString& ip, const QString& porta,
                                const QString& senha) { dm.GuardaEnderecoEthernet(ip, porta, senha); },
        .configDireto =
            [&dm, arquivoCA = p.arquivoCA] {
                // Read at the moment of the call, so a client row changed after the window opened
                // is taken into account.
                return TConfigDireto{dm.DtSetPainel.Valor("SSL_ENABLED").toString(), arquivoCA};
            },
        .clienteSalvo = [&dm] { return !dm.DtSetPainel.Valor("ID_PAINEL").isNull(); },
        .conectaTelefone = p.discagem ? std::function([discagem = p.discagem](TDadosDiscagem dados,
                                                                              const QString& legenda, QWidget* pai) {
            // True marks a panel editor for AbrePortaModem. Without a dial-up service the function
            // is empty, and must be tested before it is called.
            ConectaPorTelefone(*discagem, std::move(dados), legenda, true, pai);
        })
                                      : nullptr,
        .editores = &p.editores,
    };
}

// What every 147-block window has around its pages: the events page with its
// download button, the data module's link flags following the window's link,
// and the client's row, programming files and factory files on a bar of their
// own, whose saved copy a programming read refreshes.
TCadastroNaJanela147* Completa(TfrmEditor147& janela, TModeloEditor147& modelo, TDM& dm,
                               const TArmazenamento147& armazenamento, const QString& pasta) {
    auto* eventos = new TPaginaBufferEventos(dm);
    eventos->Botoes().insertWidget(0, janela.botaoBaixarBuffer());
    // Qt leaves a widget hidden when it moves to another parent, until it is shown again.
    janela.botaoBaixarBuffer()->show();
    // The member gives the page number, and the empty sub-page name means the page itself.
    janela.colocaPagina(modelo.membro().paginaBuffer, {}, eventos);
    // A download ended on the page shows the events it stored.
    QObject::connect(&janela.conexao(), &TConexaoEditor147::mudou, eventos, [eventos] {
        if (eventos->isVisible()) eventos->Atualiza();
    });
    // The data module is shared by the windows, so its flags hold the values of whichever window's
    // link changed last.
    QObject::connect(&janela.conexao(), &TConexaoEditor147::mudou, &janela, [&dm, &modelo] {
        const TFlagsEnlace& flags = modelo.quadro().Flags;
        dm.ModoCabo = flags.ModoCabo;
        dm.Conectado = flags.Conectado;
    });
    auto* barraCadastro = new QHBoxLayout;
    // Needs a window whose layout is a QBoxLayout, as the static cast does not check it. The bar
    // lands after the rows already there.
    static_cast<QBoxLayout*>(janela.layout())->addLayout(barraCadastro);
    TfrmEditor147* w = &janela;
    // The functions passed here capture the window by pointer and the model by reference, so they
    // may run only while both live.
    auto* cadastro = new TCadastroNaJanela147(
        {.dialogos = {.janela = w,
                      .paginas = w->paginas(),
                      .widget = [w](const QString& campo) { return w->ligador().widget(campo); },
                      .mostraPagina = [w](int pagina) { w->mostraPagina(pagina); }},
         .barra = barraCadastro},
        dm,
        {modelo.quadro(), modelo.motor(), [&modelo](campos::EMotivo motivo) { modelo.carrega(motivo); },
         [&modelo] { modelo.ajustaRings(); }},
        armazenamento, pasta);
    // What a programming read brought is what the panel holds: no change to save.
    QObject::connect(&janela, &TfrmEditor147::leituraAplicada, cadastro,
                     [cadastro] { cadastro->cadastro().GuardaMatrizSalva(); });
    // Direct work: the link starts when the receiving program reports the
    // device on line, through the data module (TDM::IniciaEnlaces) and the
    // window's registration.
    return cadastro;
}

}  // namespace

void RegistraJanelasEditores(TFabricaJanelas& fabrica, TDM& dm, TEditoresEnlace& editores, const TTemposEnlace& tempos,
                             TTransporteRelay* relay, const QString& pastaPrograma, TDiscagemAlarme* discagem) {
    // The port map is read from config.ini once, here, and the windows below get copies, so a
    // changed file counts only after another registration.
    const TProgramaEditores programa{
        .dm = dm,
        .editores = editores,
        .tempos = tempos,
        .relay = relay,
        .portas =
            platform::leMapaDePortas(platform::IniFile(QDir(pastaPrograma).filePath(QStringLiteral("config.ini")))),
        .pasta = pastaPrograma,
        .arquivoCA = ArquivoCAPaineis(pastaPrograma),
        .discagem = discagem,
    };
    fabrica.Registra("TfrmCadZentra32", [programa](QWidget* pai) -> QWidget* {
        TDM& dm = programa.dm;
        auto* janela = new TfrmCadZentra32(Contexto(programa), pai);
        // The panel's ID_PAINEL is passed as a function, so the page gets the value of the client
        // loaded at the time it asks.
        TPaginaSemFio* semFio =
            TPaginaSemFio::ColocaEm(*janela, dm, dm.Dispositivos, [&dm] { return dm.DtSetPainel.Valor("ID_PAINEL"); });
        TCadastroNaJanela147* cadastro =
            Completa(*janela, janela->modelo(), dm, ArmazenamentoZentra32(), programa.pasta);
        // The wireless lists travel in blocks 103-127 of programming files.
        cadastro->cadastro().ProgramacaoArquivo = [semFio] { semFio->Logica().MostraArquivo(); };
        cadastro->cadastro().GravaSemFioNaImagem = [semFio] { semFio->Logica().GuardaNaImagem(); };
        return janela;
    });
    fabrica.Registra("TfrmCadZentrasV3", [programa](QWidget* pai) -> QWidget* {
        TDM& dm = programa.dm;
        auto* janela = new TfrmCadZentrasV3(Contexto(programa), pai);
        // The dial-up handler below captures this reference; its connection ends with the window.
        TEditorZentrasV3& modelo = janela->modelo();
        Completa(*janela, modelo, dm, ArmazenamentoZentrasV3(modelo.produto()), programa.pasta);
        // The bypass seconds a dial-up measured go into their field.
        if (programa.discagem)
            QObject::connect(
                programa.discagem, &TDiscagemAlarme::TempoEnganaAprendido, janela,
                [&modelo](int segundos) { modelo.motor().altera(TEditorZentrasV3::kTempoEngana, segundos); });
        return janela;
    });
    // The pointer modulo is captured by value: each function keeps its own copy, which stays valid
    // after the loop because it points at the description and not into the temporary list.
    for (const TDescricaoEditorModulo* modulo : {&DescricaoReceptora(), &DescricaoT520Eth()})
        fabrica.Registra(modulo->classe, [&dm, &editores, portas = programa.portas, modulo](QWidget* pai) -> QWidget* {
            return new TFrmCadModulo(*modulo, dm, &editores, portas, platform::Clock::system(), pai);
        });
    fabrica.Registra("TfrmCadCliente",
                     [programa](QWidget* pai) -> QWidget* { return new TfrmCadCliente(Contexto(programa), pai); });
    fabrica.Registra("TFrmCadLK", [&dm, &editores, portas = programa.portas, discagem](QWidget* pai) -> QWidget* {
        TContextoLK70 contexto{.dm = dm, .editores = &editores, .portas = portas};
        if (discagem)
            contexto.conectaTelefone = [discagem, pai](enlace::TDadosDiscagem dados, const QString& legenda) {
                // False means this is not a panel editor. The dialogs get the parent given to the
                // factory, because the LK window does not exist yet when its context is filled.
                ConectaPorTelefone(*discagem, std::move(dados), legenda, false, pai);
            };
        auto* janela = new TFrmCadLK(std::move(contexto), pai);
        // Each LK window connects to the same service, so one answer reaches all those that exist
        // at that moment.
        if (discagem) QObject::connect(discagem, &TDiscagemAlarme::RespostaLK70, janela, &TFrmCadLK::ConfiguraModelo);
        return janela;
    });
}

}  // namespace programador
