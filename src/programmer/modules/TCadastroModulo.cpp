/*
 * Opens and saves a module client by moving the image between the database row and the editor.
 * Every opening starts from the description's fill, over which the stored image or the default
 * programming is laid, and ends by taking the result as saved. Saving writes the working image and
 * the columns derived from it into the row, and renews the saved image once the post succeeds.
 */
#include "programmer/modules/TCadastroModulo.h"

#include "link/Conversoes.h"
#include "link/TDM.h"
#include "programmer/modules/GravaClienteModulo.h"

namespace programador {

namespace {
// No second account: dashes as wide as the column (VARCHAR(4)).
const QString kContaB = QStringLiteral("----");
}  // namespace

void TCadastroModulo::Abre() {
    enlace::TRegistro& painel = m_dm.DtSetPainel;
    const TDescricaoEditorModulo& d = m_editor.Descricao();
    m_editor.Preenche();
    if (!d.nomeNaImagem) m_editor.Motor().altera(d.campoNome, painel.Texto("CAD_NOME_CLIENTE"));
    if (painel.Estado() != enlace::TRegistro::TEstado::Inserindo) {
        m_dm.Produto = painel.Valor("PRODUTO").toInt();
        m_dm.VersaoPainel = enlace::TextoParaVersao(painel.Texto("VERSAO_DO_PRODUTO"));
        m_editor.CarregaImagem(painel.Valor("PROGRAMACAO_LK").toByteArray(), campos::EMotivo::Banco);
    } else {
        // What the default programming does not hold stays as the opening fill.
        m_dm.Produto = d.produto;
        std::copy(m_editor.Imagens().Matriz.begin(), m_editor.Imagens().Matriz.end(), m_dm.MatrizTela.begin());
        m_dm.CarregaProgPadrao();
        // QByteArray makes its own copy here, so CarregaImagem can write MatrizTela while reading
        // these bytes.
        m_editor.CarregaImagem(
            QByteArray(reinterpret_cast<const char*>(m_dm.MatrizTela.data()), enlace::kTamanhoMatrizModulo),
            campos::EMotivo::Padrao);
    }
    // Preenche left the bare fill as the saved image; without this line the bytes just loaded
    // would count as changes.
    m_editor.GuardaMatrizSalva();
}

bool TCadastroModulo::ClienteSalvo() const { return !m_dm.DtSetPainel.Valor("ID_PAINEL").isNull(); }

bool TCadastroModulo::HaAlteracao() const {
    // A name held in the image already shows up in MatrizAlterada, so it needs no comparison of
    // its own.
    const bool nomeMudou = !m_editor.Descricao().nomeNaImagem && nome() != m_dm.DtSetPainel.Texto("CAD_NOME_CLIENTE");
    return m_editor.MatrizAlterada() || !ClienteSalvo() || nomeMudou;
}

std::optional<TRecusaModulo> TCadastroModulo::ConfereGravacao() const {
    if (nome().isEmpty())
        return TRecusaModulo{0, m_editor.Descricao().campoNome, TEditorModulo::kCampoRequerido,
                             TEditorModulo::kBalaoMs};
    return m_editor.ConfereConta();
}

std::optional<QString> TCadastroModulo::Grava() {
    enlace::TRegistro& painel = m_dm.DtSetPainel;
    const TDescricaoEditorModulo& d = m_editor.Descricao();
    painel.setValor("ID_GRUPO", kGrupoClientes);
    painel.setValor("CAD_NOME_CLIENTE", nome());
    // Account "123" is stored as "0123". An empty one would become "0000", which ConfereGravacao
    // prevents when it is called first.
    painel.setValor("COM_CONTA_PARTICAO_A", m_editor.Texto(d.campoConta).rightJustified(4, QLatin1Char('0')));
    painel.setValor("COM_CONTA_PARTICAO_B", kContaB);
    painel.setValor("PRODUTO", d.produto);
    painel.setValor("VERSAO_DO_PRODUTO", enlace::VersaoParaTexto(m_dm.VersaoPainel, d.produto));
    painel.setValor("PROGRAMACAO_LK", m_editor.Matriz());
    return GravaClienteModulo(m_dm, [this] { m_editor.GuardaMatrizSalva(); });
}

}  // namespace programador
