#include "programmer/gui/JanelasEditores.h"

#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>

#include "link/TDM.h"
#include "link/TTransporteRelay.h"
#include "platform/IniFile.h"
#include "platform/PortasSeriaisIni.h"
#include "programmer/ArquivoCAPaineis.h"
#include "programmer/editors/ArmazenamentoZentra32.h"
#include "programmer/editors/LayoutZentra32.h"
#include "programmer/editors/gui/TCadastroNaJanela147.h"
#include "programmer/editors/gui/TPaginaBufferEventos.h"
#include "programmer/editors/gui/TPaginaSemFio.h"
#include "programmer/editors/gui/TfrmCadZentra32.h"
#include "programmer/gui/TFabricaJanelas.h"
#include "programmer/modules/TabelaReceptora.h"
#include "programmer/modules/TabelaT520Eth.h"
#include "programmer/modules/gui/TFrmCadLK.h"
#include "programmer/modules/gui/TFrmCadModulo.h"

namespace programador {

using namespace enlace;

void RegistraJanelasEditores(TFabricaJanelas& fabrica, TDM& dm, TEditoresEnlace& editores, const TTemposEnlace& tempos,
                             TTransporteRelay* relay, const QString& pastaPrograma) {
    const platform::MapaDePortas portas =
        platform::leMapaDePortas(platform::IniFile(QDir(pastaPrograma).filePath(QStringLiteral("config.ini"))));
    const QString pasta = pastaPrograma;
    const QString arquivoCA = ArquivoCAPaineis(pastaPrograma);
    fabrica.Registra(
        "TfrmCadZentra32", [&dm, &editores, &tempos, relay, portas, pasta, arquivoCA](QWidget* pai) -> QWidget* {
            TTransporteRelay* relayDireto = dm.ModoDireto ? relay : nullptr;
            TContextoEditor147 contexto{
                .clock = platform::Clock::system(),
                .tempos = tempos,
                .dm = dm,
                .portas = portas,
                .velocidadeCabo = dm.VelocidadeCabo,
                .relay = relayDireto,
                .ipAnterior = dm.EnderecoEthernet,
                .portaAnterior = dm.PortaEthernet,
                .guardaEthernet = [&dm](const QString& ip, const QString& porta,
                                        const QString& senha) { dm.GuardaEnderecoEthernet(ip, porta, senha); },
                .configDireto =
                    [&dm, arquivoCA] {
                        return TConfigDireto{dm.DtSetPainel.Valor("SSL_ENABLED").toString(), arquivoCA};
                    },
                .clienteSalvo = [&dm] { return !dm.DtSetPainel.Valor("ID_PAINEL").isNull(); },
                .editores = &editores,
            };
            auto* janela = new TfrmCadZentra32(std::move(contexto), pai);
            auto* eventos = new TPaginaBufferEventos(dm);
            eventos->Botoes().insertWidget(0, janela->botaoBaixarBuffer());
            janela->botaoBaixarBuffer()->show();
            janela->colocaPagina(kPaginaBufferZentra32, {}, eventos);
            // A download ended on the page shows the events it stored.
            QObject::connect(&janela->conexao(), &TConexaoEditor147::mudou, eventos, [eventos] {
                if (eventos->isVisible()) eventos->Atualiza();
            });
            TPaginaSemFio* semFio = TPaginaSemFio::ColocaEm(*janela, dm, dm.Dispositivos,
                                                            [&dm] { return dm.DtSetPainel.Valor("ID_PAINEL"); });
            // The data module's link flags follow the editor's link.
            QObject::connect(&janela->conexao(), &TConexaoEditor147::mudou, janela, [&dm, janela] {
                const TFlagsEnlace& flags = janela->modelo().quadro().Flags;
                dm.ModoCabo = flags.ModoCabo;
                dm.Conectado = flags.Conectado;
            });
            // The client's row, programming files and factory files, on a bar of their own.
            auto* barraCadastro = new QHBoxLayout;
            static_cast<QBoxLayout*>(janela->layout())->addLayout(barraCadastro);
            TEditorZentra32& modelo = janela->modelo();
            auto* cadastro = new TCadastroNaJanela147(
                {.dialogos = {.janela = janela,
                              .paginas = janela->paginas(),
                              .widget = [janela](const QString& campo) { return janela->ligador().widget(campo); },
                              .mostraPagina = [janela](int pagina) { janela->mostraPagina(pagina); }},
                 .barra = barraCadastro},
                dm,
                {modelo.quadro(), modelo.motor(), [&modelo](campos::EMotivo motivo) { modelo.carrega(motivo); },
                 [&modelo] { modelo.ajustaRings(); }},
                ArmazenamentoZentra32(), pasta);
            // The wireless lists travel in blocks 103-127 of programming files.
            cadastro->cadastro().ProgramacaoArquivo = [semFio] { semFio->Logica().MostraArquivo(); };
            cadastro->cadastro().GravaSemFioNaImagem = [semFio] { semFio->Logica().GuardaNaImagem(); };
            // What a programming read brought is what the panel holds: no change to save.
            QObject::connect(janela, &TfrmEditorPainel::leituraAplicada, cadastro,
                             [cadastro] { cadastro->cadastro().GuardaMatrizSalva(); });
            // Direct work: the link starts when the receiving program reports the
            // device on line, through the data module (TDM::IniciaEnlaces) and
            // the window's registration.
            return janela;
        });
    for (const TDescricaoEditorModulo* modulo : {&DescricaoReceptora(), &DescricaoT520Eth()})
        fabrica.Registra(modulo->classe, [&dm, &editores, portas, modulo](QWidget* pai) -> QWidget* {
            return new TFrmCadModulo(*modulo, dm, &editores, portas, platform::Clock::system(), pai);
        });
    fabrica.Registra("TFrmCadLK",
                     [&dm, &editores](QWidget* pai) -> QWidget* { return new TFrmCadLK(dm, &editores, pai); });
}

}  // namespace programador
