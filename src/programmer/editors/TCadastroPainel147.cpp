/*
 * Moves a client's programming between the database record, programming files and the working
 * image MatrizPC that the editor shows. Abre and the file loads fill MatrizPC and then copy it to
 * MatrizSalva, against which HaAlteracao later looks for unsaved work. Salvar, Sair and Fecha meet
 * in salvaTudo once the name and password checks pass: the record is written first, then the file,
 * and MatrizSalva is renewed only if neither failed. What differs between editors comes from
 * m_membro, and dialogs go through m_janela.
 */
#include "programmer/editors/TCadastroPainel147.h"

#include <QDir>
#include <algorithm>

#include "link/Conversoes.h"
#include "programmer/Permissoes.h"
#include "programmer/editors/ArquivosProgramacao.h"

namespace programador {

using campos::EMotivo;
using enlace::kBytesPorBloco;
using enlace::Posicao;
using enlace::TRegistro;

const QString TCadastroPainel147::kBalaoNome =
    QStringLiteral("Para salvar entre com o nome do cliente ou \raltere a programação");
const QString TCadastroPainel147::kCampoRequerido = QStringLiteral("Campo requerido!");
const QString TCadastroPainel147::kPerguntaSair = QStringLiteral("Deseja salvar antes de sair?");
const QString TCadastroPainel147::kCadastreNome = QStringLiteral("Cadastre o nome do cliente antes de Sair");
const QString TCadastroPainel147::kBalaoProgramacaoPadrao =
    QStringLiteral("O clique neste botão carrega a programação de fábrica!");

// m_senhas is built from m_editor.motor, and members are initialised in the order of their
// declaration, so m_editor has to be declared before m_senhas.
TCadastroPainel147::TCadastroPainel147(enlace::TDM& dm, TEditorArmazenado editor, const TArmazenamento147& membro,
                                       IDialogosEditor147& janela, QString pastaPrograma)
    : m_dm(dm),
      m_editor(std::move(editor)),
      m_membro(membro),
      m_janela(janela),
      m_pasta(std::move(pastaPrograma)),
      m_senhas(membro, m_editor.motor, dm.MatrizPC, janela) {
    // "Enviar Página" and "Enviar tudo" pass the password check too, while
    // this storage lives (the window may end it before or after its editor).
    m_editor.quadro.PreparaEnvio = [vivo = std::weak_ptr<TCadastroPainel147*>(m_vivo),
                                    anterior = m_editor.quadro.PreparaEnvio] {
        // The hook found in the frame is kept and asked first; its refusal ends the send before
        // the passwords are looked at.
        if (anterior && !anterior()) return false;
        const auto cadastro = vivo.lock();
        // The weak pointer no longer locks once this storage is gone; then the earlier hook's
        // answer alone decides.
        if (!cadastro) return true;
        if (!(*cadastro)->m_senhas.ValidaSenhas((*cadastro)->Conectado())) return false;
        (*cadastro)->reescreveEnderecos();
        return true;
    };
}

// A record that is not being edited has no stored row behind it, so the client counts as new.
bool TCadastroPainel147::novo() const { return m_dm.DtSetPainel.Estado() != TRegistro::TEstado::Editando; }

void TCadastroPainel147::Abre() {
    Carregando = true;
    // The data module outlives the editors: no link of an earlier one stays
    // (a link this window already started is its own).
    if (!m_editor.quadro.enlace()) {
        m_editor.quadro.Flags = {};
        m_dm.ModoCabo = false;
        m_dm.Conectado = false;
        m_editor.quadro.desconectou();
    }

    const TRegistro& painel = m_dm.DtSetPainel;
    // Taken once at opening: carregaAbertura and NomeProposto go by this copy, and SalvaArquivo
    // clears it.
    m_novo = novo();
    m_dm.VersaoPainel = m_novo ? m_dm.VersaoParametro : enlace::TextoParaVersao(painel.Texto("VERSAO_DO_PRODUTO"));
    // Direct mode wins over the other cases, even for a new client; otherwise a new client starts
    // without a name and a stored one with that of its row.
    const QString nome = m_dm.ModoDireto ? m_dm.NomeCliente : m_novo ? QString() : painel.Texto("CAD_NOME_CLIENTE");
    m_editor.motor.altera(m_membro.campoNome, nome);
    const QString ssl = painel.Texto("SSL_ENABLED");
    // A row with no value counts as using TLS; only a text other than "T" turns it off.
    UsaTLS = ssl.isEmpty() || ssl == QStringLiteral("T");

    carregaAbertura();
    // Taken after the image is filled, so a client just opened shows no unsaved changes.
    GuardaMatrizSalva();
    PerguntaSalvar = true;
    Carregando = false;
}

void TCadastroPainel147::carregaAbertura() {
    const TRegistro& painel = m_dm.DtSetPainel;
    // The stored mirror is used only if both the product being edited and the row's product are
    // this member's; otherwise the factory file is loaded.
    const bool doBanco =
        !m_novo && m_dm.Produto == m_membro.produto && painel.Valor("PRODUTO").toInt() == m_membro.produto;
    const QByteArray espelho = doBanco ? painel.Valor("PROGRAMACAO_ESPELHO").toByteArray() : QByteArray();
    // The image the editor opens with is the factory file's; without the
    // file, every byte empty.
    const QByteArray fabrica = leArquivo(ArquivoPadrao(m_membro.padraoNovo)).value_or(QByteArray());
    // Has to come before the copies, since copia overwrites only as many bytes as its source has.
    m_dm.MatrizPC.fill(0xFF);
    if (espelho.isEmpty()) {
        copia(fabrica, enlace::kBlocos, true);
        m_editor.exibeTudo(EMotivo::Padrao);
        return;
    }
    // The factory start under a stored mirror is not a load: it marks nothing.
    copia(fabrica, enlace::kBlocos, false);
    // Overlays the first blocosEspelho blocks at most; the blocks after them keep the factory
    // bytes.
    copia(espelho, m_membro.blocosEspelho, true);
    m_editor.exibeTudo(EMotivo::Banco);
}

void TCadastroPainel147::copia(const QByteArray& bytes, int blocos, bool carregados) {
    // The shorter of the source and the requested blocks limits the copy, so a short file is not
    // read past its end and an empty one copies nothing.
    const auto n = std::min<qsizetype>(bytes.size(), qsizetype(blocos) * kBytesPorBloco);
    std::copy_n(reinterpret_cast<const quint8*>(bytes.constData()), n, m_dm.MatrizPC.begin());
    // The display image shows the working image where the source held nothing.
    m_dm.MatrizTela = m_dm.MatrizPC;
    // A partly filled block counts as loaded: one byte more than two blocks gives last block 2,
    // exactly two blocks give 1.
    if (carregados && n > 0) m_editor.quadro.blocosCarregados(0, int((n - 1) / kBytesPorBloco));
    m_editor.quadro.ImagemToda = true;
}

// Reports a failed read itself, so callers only decide how to go on: opening continues with empty
// bytes, while carregaArquivo gives up.
std::optional<QByteArray> TCadastroPainel147::leArquivo(const QString& caminho) {
    const TLeituraArquivo leitura = LeArquivoProgramacao(caminho);
    if (leitura.ok()) return leitura.bytes;
    m_janela.Mensagem(caminho + "\r" + leitura.erro, ETipoMensagem::Erro);
    return std::nullopt;
}

bool TCadastroPainel147::Abrir() {
    const QString caminho = m_janela.ArquivoParaAbrir(PastaArquivos(), kFiltroArquivos);
    return !caminho.isEmpty() && carregaArquivo(caminho, EMotivo::Arquivo);
}

bool TCadastroPainel147::ProgramacaoPadrao() { return carregaArquivo(ArquivoPadraoVersao(), EMotivo::Padrao); }

bool TCadastroPainel147::carregaArquivo(const QString& caminho, EMotivo motivo) {
    const std::optional<QByteArray> bytes = leArquivo(caminho);
    // Leaves before anything is changed, so a failed read keeps the current programming.
    if (!bytes) return false;
    Carregando = true;
    copia(*bytes, enlace::kBlocos, true);
    if (ProgramacaoArquivo) ProgramacaoArquivo();
    // A whole image loaded while linked is sent whole; set before the
    // display, whose button states follow it ("Enviar tudo").
    m_editor.quadro.ImagemCarregada = m_editor.quadro.enlace() != nullptr;
    m_editor.exibeTudo(motivo);
    // A loaded file becomes the new point of comparison, so leaving right after a load does not
    // ask to save.
    GuardaMatrizSalva();
    Carregando = false;
    return true;
}

bool TCadastroPainel147::Salvar(bool salvarHabilitado) {
    // With saving disabled, a missing name is reported at once; otherwise the password check comes
    // first and the name is looked at after it.
    if (!salvarHabilitado && NomeCliente().isEmpty()) {
        pedeNome(kBalaoNome);
        return false;
    }
    m_editor.ajustaRings();
    if (!m_senhas.ValidaSenhas(Conectado())) return false;
    if (NomeCliente().isEmpty()) {
        pedeNome(kCampoRequerido);
        return false;
    }
    return salvaTudo();
}

bool TCadastroPainel147::salvaTudo() {
    // The order matters: if the record fails, the file dialog is not opened. A cancelled file
    // dialog still counts as saved, because the record is already written.
    reescreveEnderecos();
    // A save that failed is reported and leaves the changes unsaved.
    if (!SalvaCliente() || SalvaArquivo() == EArquivo::Falhou) return false;
    GuardaMatrizSalva();
    return true;
}

// The address edits store their text only when left: a save or a send takes
// what they show.
void TCadastroPainel147::reescreveEnderecos() {
    campos::TMotorCampos& motor = m_editor.motor;
    // Touches only IPv4 fields that are present and whose text the window can give; the others
    // keep their value.
    for (const QString& nome : motor.nomes())
        if (motor.campo(nome)->widget == campos::EWidget::IPv4 && motor.presente(nome))
            if (const std::optional<QString> texto = m_janela.TextoMostrado(nome)) motor.altera(nome, *texto);
}

void TCadastroPainel147::pedeNome(const QString& texto) {
    m_janela.MostraPagina(m_membro.paginaCliente);
    m_janela.Foca(m_membro.campoNome);
    m_janela.Bipe();
    m_janela.Balao(m_membro.campoNome, texto, kBalaoNomeMs);
}

bool TCadastroPainel147::SalvaCliente() {
    if (NomeCliente().isEmpty()) {
        pedeNome(kBalaoNome);
        return false;
    }
    m_janela.ConfirmaEdicao();
    // Confirming the open edit may raise a balloon about its value; the save then stops before the
    // record is touched, with no further message.
    if (m_janela.BalaoVisivel()) return false;
    // The mirror holds the wireless lists as the file of the same save does.
    if (GravaSemFioNaImagem) GravaSemFioNaImagem();
    bool salvo = false;
    try {
        imagemParaRegistro();
        m_dm.GravaRegistro();
        salvo = true;
    } catch (const dados::EErroBancoDados& e) {
        m_janela.Mensagem(e.erro().text(), ETipoMensagem::Erro);
    }
    // Runs after a failed write too; an error in reopening the list is shown but does not change
    // the result of the save.
    reabreLista();
    return salvo;
}

void TCadastroPainel147::reabreLista() {
    if (m_dm.qryTelaInicial.SQL().isEmpty()) return;
    try {
        m_dm.ReabreDataSet(m_dm.qryTelaInicial);
    } catch (const dados::EErroBancoDados& e) {
        m_janela.Mensagem(e.erro().text(), ETipoMensagem::Erro);
    }
}

void TCadastroPainel147::imagemParaRegistro() {
    TRegistro& painel = m_dm.DtSetPainel;
    const enlace::TImagem& imagem = m_dm.MatrizPC;
    painel.setValor("ID_GRUPO", 3);
    painel.setValor("VERSAO_DO_PRODUTO", enlace::VersaoParaTexto(m_dm.VersaoPainel, m_dm.Produto));
    painel.setValor("PRODUTO", m_dm.Produto);
    // A client opened from the list has no device identifier: its stored one stays.
    if (!m_dm.IdDispositivo.isEmpty()) painel.setValor("COM_IMEI_MAC", m_dm.IdDispositivo);
    for (int i = 0; i < m_membro.contas; ++i) {
        // Accounts lie three bytes apart and use two: bytes 0x12 and 0x34 at the first place give
        // "1234" for partition A, and B starts three offsets later.
        const int p = Posicao(m_membro.primeiraConta.bloco, m_membro.primeiraConta.offset + 3 * i);
        painel.setValor(QStringLiteral("COM_CONTA_PARTICAO_%1").arg(QChar('A' + i)),
                        enlace::Hex2(imagem[p]) + enlace::Hex2(imagem[p + 1]));
    }
    painel.setValor("CAD_NOME_CLIENTE", NomeCliente());
    // The IMEI the client page shows (from the panel or the mirror); a panel
    // without one leaves the stored IMEI.
    const QString imei = m_editor.motor.texto(m_membro.campoIMEI);
    if (!imei.isEmpty() && imei != painel.Texto("COM_IMEI")) painel.setValor("COM_IMEI", imei);
    for (const TColunasNomes& c : m_membro.nomes)
        for (int n = 1; n <= c.quantidade; ++n) {
            // Column and field names are built with the same number and padding, which keeps them
            // paired: n = 3 with two digits puts "03" into both patterns.
            const auto numero = [&](const char* modelo) {
                return QString::fromUtf8(modelo).arg(n, c.digitos, 10, QLatin1Char('0'));
            };
            painel.setValor(numero(c.coluna), m_editor.motor.texto(numero(c.campo)));
        }
    // Stores as many blocks as carregaAbertura reads back; this QByteArray constructor copies the
    // bytes, so later edits don't reach the record.
    painel.setValor("PROGRAMACAO_ESPELHO", QByteArray(reinterpret_cast<const char*>(imagem.data()),
                                                      qsizetype(m_membro.blocosEspelho) * kBytesPorBloco));
    painel.setValor("SSL_ENABLED", UsaTLS ? QStringLiteral("T") : QStringLiteral("F"));
}

TCadastroPainel147::EArquivo TCadastroPainel147::SalvaArquivo() {
    const QString escolhido = m_janela.ArquivoParaSalvar(PastaArquivos(), NomeProposto(), kFiltroArquivos);
    if (escolhido.isEmpty()) return EArquivo::Cancelado;
    // Cleared only after NomeProposto has run, since that takes the version from the image while
    // m_novo holds. Later proposals use VersaoPainel.
    m_novo = false;
    if (GravaSemFioNaImagem) GravaSemFioNaImagem();
    const QString caminho = ComExtensaoTxt(escolhido);
    const QString erro = GravaArquivoProgramacao(caminho, m_dm.MatrizPC, m_membro.blocosArquivo);
    if (erro.isEmpty()) return EArquivo::Gravado;
    m_janela.Mensagem(caminho + "\r" + erro, ETipoMensagem::Erro);
    return EArquivo::Falhou;
}

void TCadastroPainel147::GuardaMatrizSalva() { m_dm.MatrizSalva = m_dm.MatrizPC; }

bool TCadastroPainel147::HaAlteracao() const {
    return programador::HaAlteracao(m_membro, m_dm.MatrizPC, m_dm.MatrizSalva);
}

bool TCadastroPainel147::perguntaAoSair(bool salvarHabilitado) const {
    // Work on a panel marked incompatible is left without a question, even when the image differs.
    return salvarHabilitado && HaAlteracao() && !m_editor.quadro.Flags.PainelIncompativel;
}

bool TCadastroPainel147::Sair(bool salvarHabilitado) {
    if (!perguntaAoSair(salvarHabilitado)) return true;
    if (m_janela.Pergunta(kPerguntaSair)) return salvaAoSair();
    // A "no" is remembered, so Fecha does not ask the same question again when the window closes.
    PerguntaSalvar = false;
    return true;
}

bool TCadastroPainel147::Fecha(bool salvarHabilitado) {
    // The tests run left to right, so the question appears only when there is something to save; a
    // "no" lets the window close.
    if (!PerguntaSalvar || !perguntaAoSair(salvarHabilitado) || !m_janela.Pergunta(kPerguntaSair)) return true;
    return salvaAoSair();
}

bool TCadastroPainel147::salvaAoSair() {
    // Without a name there is nothing to file the client under, so leaving is refused until one is
    // entered.
    if (NomeCliente().isEmpty()) {
        m_janela.Mensagem(kCadastreNome, ETipoMensagem::Aviso);
        return false;
    }
    // Leaving with a save passes the same check as "Salvar".
    m_editor.ajustaRings();
    return m_senhas.ValidaSenhas(Conectado()) && salvaTudo();
}

// The data module outlives the editor, so the version and the Ethernet address are cleared for the
// next one.
void TCadastroPainel147::Fechou() {
    m_dm.VersaoPainel = 0;
    m_dm.LimpaEnderecoEthernet();
}

bool TCadastroPainel147::SenhasOcultas() const {
    return !Permitido(m_dm.PermissoesUsuario, EPermissao::SenhasClientes);
}

QString TCadastroPainel147::NomeCliente() const { return m_editor.motor.valor(m_membro.campoNome).toString(); }

QString TCadastroPainel147::PastaArquivos() const { return QDir(m_pasta).filePath(QString::fromUtf8(m_membro.pasta)); }

QString TCadastroPainel147::ArquivoPadrao(const QString& nome) const {
    return QDir(m_pasta).filePath(QStringLiteral("DB/") + nome);
}

QString TCadastroPainel147::ArquivoPadraoVersao() const {
    // Only the first character, the major version, counts: a text starting with 3 selects
    // prefixoPadrao followed by "3.0.txt", whatever the minor version.
    const QString versao = enlace::VersaoParaTexto(m_dm.VersaoPainel, m_membro.produto);
    return ArquivoPadrao(QString::fromUtf8(m_membro.prefixoPadrao) + versao.left(1) + QStringLiteral(".0.txt"));
}

QString TCadastroPainel147::NomeProposto() const {
    const quint8 versao =
        m_novo ? m_dm.MatrizPC[Posicao(enlace::kBlocoVersao, enlace::kOffsetVersao)] : m_dm.VersaoPainel;
    return NomeArquivoProposto(NomeCliente(), QString::fromUtf8(m_membro.sufixoNome), versao);
}

}  // namespace programador
