/*
 * Moves an LK70 client between its database row and the editor. Opening puts the row's texts into
 * the engine and its blob into the module's image, displays that image and rebuilds the working
 * image from the fields. Saving goes the other way, from the texts and the working image into the
 * row. Both end by renewing the saved image, the basis of later change detection.
 */
#include "programmer/modules/TCadastroLK70.h"

#include "link/Conversoes.h"
#include "link/TDM.h"
#include "programmer/modules/GravaClienteModulo.h"

namespace programador {

using namespace campolk70;

const QString TCadastroLK70::kCampoRequerido = QStringLiteral("Campo requerido!");

namespace {
constexpr int kProdutoLK70 = 2;
constexpr int kGrupoClientes = 3;
}  // namespace

void TCadastroLK70::Abre() {
    enlace::TRegistro& painel = m_dm.DtSetPainel;
    if (painel.Estado() == enlace::TRegistro::TEstado::Inserindo) {
        m_editor.DefineModelo(false);
        m_editor.DefineMatrizModulo(ImagemNovaLK70());
        // The other branch sets these three from the row; here they are emptied so that nothing of
        // a client opened earlier stays in the engine.
        for (const char* nome : {kNome, kFoneDiscar, kTempoEngana}) m_editor.Motor().altera(nome, QString());
    } else {
        m_editor.DefineModelo(painel.Texto("VERSAO_DO_PRODUTO") == QLatin1String(kVersaoKesli));
        m_dm.Produto = painel.Valor("PRODUTO").toInt();
        m_editor.Motor().altera(kNome, painel.Texto("CAD_NOME_CLIENTE"));
        m_editor.Motor().altera(kFoneDiscar, painel.Texto("CAD_FONE_DISCAR_PAINEL"));
        m_editor.Motor().altera(kTempoEngana, painel.Texto("TEMP_ENGANA_SECRETARIA"));
        m_editor.DefineMatrizModulo(painel.Valor("PROGRAMACAO_LK").toByteArray());
    }
    // The order matters: the fields are filled from the module's image, then encoded into the
    // working image, then copied as saved. A copy taken earlier would report a change at once.
    m_editor.ExibeMatriz();
    m_editor.AtualizaMatriz();
    m_editor.GuardaMatrizSalva();
}

bool TCadastroLK70::ClienteSalvo() const { return !m_dm.DtSetPainel.Valor("ID_PAINEL").isNull(); }

bool TCadastroLK70::HaAlteracao() const {
    const enlace::TRegistro& painel = m_dm.DtSetPainel;
    return m_editor.MatrizAlterada() || !ClienteSalvo() || m_editor.Texto(kNome) != painel.Texto("CAD_NOME_CLIENTE") ||
           m_editor.Texto(kFoneDiscar) != painel.Texto("CAD_FONE_DISCAR_PAINEL");
}

std::optional<TRecusaLK70> TCadastroLK70::ConfereGravacao(const TEditorLK70::TTextoMostrado& mostrado) const {
    const QString nome = mostrado ? mostrado(kNome) : m_editor.Texto(kNome);
    if (nome.isEmpty()) return TRecusaLK70{kPaginaCliente, kNome, kCampoRequerido, TEditorLK70::kBalaoMs};
    return m_editor.ConfereEscrita(mostrado);
}

std::optional<QString> TCadastroLK70::Grava() {
    enlace::TRegistro& painel = m_dm.DtSetPainel;
    const QByteArray imagem = m_editor.Matriz();
    painel.setValor("PRODUTO", kProdutoLK70);
    painel.setValor("VERSAO_DO_PRODUTO", m_editor.ModeloKesli() ? QString(kVersaoKesli) : QString());
    painel.setValor("ID_GRUPO", kGrupoClientes);
    painel.setValor("CAD_NOME_CLIENTE", m_editor.Texto(kNome));
    painel.setValor("CAD_FONE_DISCAR_PAINEL", m_editor.Texto(kFoneDiscar));
    const int conta = m_editor.Indices().conta;
    // The cast keeps bytes of 0x80 and above from turning negative.
    painel.setValor("COM_CONTA_PARTICAO_A",
                    enlace::Hex2(quint8(imagem[conta])) + enlace::Hex2(quint8(imagem[conta + 1])));
    painel.setValor("PROGRAMACAO_LK", imagem);
    // The callback runs after a successful post only, so a failed one leaves the image marked as
    // changed.
    return GravaClienteModulo(m_dm, [this] { m_editor.GuardaMatrizSalva(); });
}

}  // namespace programador
