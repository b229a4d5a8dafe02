/*
 * Joins the edited client's database rows, the device images, the program's windows and the
 * communication links into one object on the main thread. A client is opened or created as three
 * rows, changed in memory, and posted together by GravaRegistro. Links report through signals that
 * the Liga... methods connect to the decoders, the progress display, the events buffer and the
 * error display. Frames go the other way, through one transport that covers the serial port, the
 * relay and the direct socket. The line state in Linha and the current Produto are shared, and
 * Produto decides which window, image layout and decoder are used.
 */
#include "link/TDM.h"

#include <algorithm>
#include <stdexcept>

#include "link/Conversoes.h"
#include "link/ImagemParaRegistro.h"
#include "link/ModelosDispositivos.h"
#include "link/ModelosFabrica.h"
#include "link/OnLineModulo.h"
#include "link/TPortaSerial.h"
#include "link/TTransporteDM.h"
#include "link/TTransporteDireto.h"
#include "link/TTransporteRelay.h"
#include "link/TTransporteSerial.h"
#include "link/TextosEventos.h"
#include "link/ThreadStatus.h"
#include "platform/VersaoPrograma.h"

namespace enlace {

using namespace dados;

namespace {

const TDefinicaoTabela kPainel{"KRV_PAINEL", "ID_PAINEL", "GEN_KRV_PAI_ID"};
const TDefinicaoTabela kEndereco{"KRV_ENDERECO", "ID_END", "GEN_KRV_ENDERECO_ID"};
const TDefinicaoTabela kUsuariosPainel{"KRV_USE_COM", "ID_USE", "GEN_KRV_USE_COM_ID"};
const TDefinicaoTabela kProgPadrao{"PROG_PADRAO", "ID", "GEN_PROG_PADRAO"};
const TDefinicaoTabela kBufferEventos{"BUFFER_EVENTOS", "ID_BUFFER_EVENTOS", "GEN_BUFFER_EVENTOS_ID"};

// Group 2 is the trash, so its clients stay off the main list. In SQL a null id_grupo also fails
// the <> test, so a row without a group is not listed either.
const char kSqlTelaInicial[] =
    "select id_painel, id_grupo, cad_nome_cliente, com_conta_particao_A, com_conta_particao_B, "
    "com_conta_particao_C, com_conta_particao_D, cad_fone_discar_painel, produto from KRV_PAINEL where id_grupo <> 2";
const char kSqlGrupos[] = "select * from grupos";
// Groups 1 and 2 are the "all" and "trash" entries that ContaPaineisGrupo treats apart, so the
// list for editing a client leaves them out.
const char kSqlGruposDoCliente[] = "select * from grupos where not (id_grupo in (1, 2))";
// The fallback statement of GravaEventoBuffer, used while no filter has given qryBuffer a
// statement of its own.
const char kSqlBuffer[] = "select * from BUFFER_EVENTOS where id_painel = ?";

// The order matters: FormMonitorAberto returns the first of these that exists.
const TJanela kMonitores[] = {TJanela::MonitorZentra20, TJanela::MonitorZentra32, TJanela::MonitorZentra20V3,
                              TJanela::MonitorZentra8V3};
const TJanela kEditoresPainel[] = {TJanela::Editor70, TJanela::EditorZentra32, TJanela::EditorV3,
                                   TJanela::EditorEthernetV3};
// Kept apart from the panel editors: EditorOuMonitorVisivel does not look at these, and
// IniciaEnlaces wants them showing, not merely existing.
const TJanela kEditoresModulo[] = {TJanela::EditorReceptora, TJanela::EditorT520Eth};
// The windows whose link's command ComandoEmCurso reads, a later showing one
// replacing an earlier; the monitors only while they have a link.
const TJanela kOrdemComando[] = {TJanela::Editor70,          TJanela::MonitorZentra20,  TJanela::MonitorZentra32,
                                 TJanela::MonitorZentra20V3, TJanela::MonitorZentra8V3, TJanela::EditorReceptora,
                                 TJanela::EditorT520Eth,     TJanela::EditorZentra32,   TJanela::EditorV3,
                                 TJanela::EditorEthernetV3};
// The answering-machine bypass: the later showing editor wins.
const TJanela kEditoresEnganaSecretaria[] = {TJanela::Editor70, TJanela::EditorV3, TJanela::EditorLK70};

// The gauge's full length for the buffer download. IniciaProgresso sets it as the maximum and the
// ProgressoCompleto signal moves the gauge to it, so both must use the same value.
constexpr int kGaugeBuffer70 = 384;
constexpr quint8 kComandoBuffer70 = 0xE2;

// Before the windows' side is given: errors are kept from stacking and
// marked, nothing is shown.
class TSemJanelasEnlace : public IJanelasEnlace {
public:
    void MostraMensagem(TCaixaErro, const QString&) override {}
    void CancelaProgresso() override {}
    void TerminaEnlaces147(bool, bool) override {}
    void DesconectaTodos(bool) override {}
    void TrazEditoresParaFrente() override {}
    void DesconectaEditores() override {}
};
// Has static storage because the constructor hands it to the error display, which must have a
// windows' side to call until DefineJanelasEnlace gives the real one.
TSemJanelasEnlace gSemJanelas;

bool EhMonitor(TJanela j) { return std::find(std::begin(kMonitores), std::end(kMonitores), j) != std::end(kMonitores); }

// A product without a case of its own falls to the 70-block editor.
TJanela EditorDoProduto(int produto) {
    switch (produto) {
        case 160: return TJanela::EditorZentra32;
        case 161:
        case 162: return TJanela::EditorV3;
        case 163: return TJanela::EditorEthernetV3;
        default: return TJanela::Editor70;
    }
}

// The grouping differs from the editors': 161 and 162 share an editor, but here 161 goes with 163
// and 162 has a monitor of its own. A new product needs a case in both functions.
TJanela MonitorDoProduto(int produto) {
    switch (produto) {
        case 160: return TJanela::MonitorZentra32;
        case 161:
        case 163: return TJanela::MonitorZentra20V3;
        case 162: return TJanela::MonitorZentra8V3;
        default: return TJanela::MonitorZentra20;
    }
}

// Serves two callers: LigaOnLine uses the window to route a diagnostic reply, and IniciaProgresso
// uses the mere match to show no progress for these commands.
std::optional<TJanela> JanelaDiagnostico(quint8 comando) {
    switch (comando) {
        case 0x93: return TJanela::DiagnosticoGPRS70;
        case 0x95: return TJanela::DiagnosticoGPRS147;
        case 0xA4: return TJanela::DiagnosticoEthernet;
        default: return std::nullopt;
    }
}

bool igual(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// A decimal text of a downloaded event; anything else is a conversion error.
int decimal(const QString& texto) {
    // Base 10 is fixed so that a leading zero means nothing: "08" gives 8. Empty text fails as
    // well and throws.
    bool ok = false;
    const int valor = texto.toInt(&ok, 10);
    if (!ok) throw EDataHoraInvalida("not a decimal number: " + texto.toStdString());
    return valor;
}

}  // namespace

// Members are built in the order the header declares them, not the order written here. Tempos,
// Linha and Depuracao must stay declared before m_porta, m_serial and m_transporte, which are
// constructed from them and from each other; destruction then runs in reverse, so the transport
// goes before the port.
TDM::TDM(TAcessoBD& acesso, IJanelasProgramador& janelas, const platform::Clock& clock)
    : DtSetPainel(kPainel),
      DtSetEndereco(kEndereco),
      DtSetUsuariosPainel(kUsuariosPainel),
      Dispositivos(janelas),
      m_acesso(acesso),
      m_janelas(janelas),
      m_porta(std::make_unique<TPortaSerial>(platform::MapaDePortas{})),
      m_serial(std::make_unique<TTransporteSerial>(clock, Tempos, *m_porta, Linha)),
      m_transporte(std::make_unique<TTransporteDM>(clock, *m_serial, Depuracao)),
      m_erros(std::make_unique<TExibicaoErros>(gSemJanelas)) {
    // Counts all the events of the client, not the rows of the filtered list, so the number shown
    // can be larger than the list.
    qryBuffer.AposRolar = [this] {
        const QString quantidade =
            ContaRegistros("id_buffer_eventos", "BUFFER_EVENTOS", "ID_PAINEL = ?", {idPainelAtual()});
        m_janelas.MostraContagemBuffer(Produto, quantidade.toInt());
    };
    // Single shot: each start asks for the first page at most once, and stopping before the
    // interval ends cancels it.
    tmrPrimeiraPaginaConRem.setSingleShot(true);
    tmrPrimeiraPaginaConRem.setInterval(kPrimeiraPaginaMs);
    tmrPrimeiraPaginaConRem.callOnTimeout([this] { m_janelas.RecebePrimeiraPagina(); });
    dtsetProgPadrao.setSQL("select * from PROG_PADRAO order by PRODUTO");
    dtsetProgPadrao.AposRolar = [this] {
        if (dtsetProgPadrao.Atual() < 0) return;
        // The action to make a row the default is offered only on a row marked "Não" in any letter
        // case; "Sim" or an empty mark turns it off.
        m_janelas.HabilitaDefinirPadrao(dtsetProgPadrao.Valor("PADRAO").toString().toUpper() ==
                                        QString::fromUtf8("NÃO"));
    };
}

void TDM::AbreTabelas(const QString& acao, const QString& modo, const QString& valor) {
    if (!igual(acao, "Abrir")) {
        // Any action other than "Abrir" takes this closing path. The groups are reopened with the
        // full statement, because the client's window had narrowed the list.
        m_janelas.InstalaTratadorMensagens();
        DtSetPainel.Fecha();
        abreGrupos(kSqlGrupos);
        DtSetEndereco.Fecha();
        return;
    }
    abreGrupos(kSqlGruposDoCliente);
    if (igual(modo, "Inserir")) {
        NovoRegistro(valor);
    } else if (igual(modo, "Editar")) {
        AbreRegistro(qryTelaInicial.Valor("ID_PAINEL").toInt());
        // Must follow AbreRegistro, since the product is read from the row that call has just
        // loaded.
        Produto = ProdutoPadrao(DtSetPainel.Valor("PRODUTO").toInt());
    } else if (igual(modo, "Direto")) {
        const bool temClientes = conta("select count(*) from KRV_PAINEL", {}) > 0;
        // In phone mode with clients already stored, no record is opened or created here; with an
        // empty table the code goes on and creates one.
        if (temClientes && ModoFone) return;
        // The device is searched for in a separate row, so DtSetPainel is loaded only once the
        // match is known, by its ID_PAINEL.
        TRegistro procura(kPainel);
        if (temClientes && procura.Localiza(m_acesso, "COM_IMEI_MAC", IdDispositivo)) {
            AbreRegistro(procura.Valor("ID_PAINEL").toInt(), true);
            NovoRegistroPendente = false;
        } else {
            NovoRegistro(IdDispositivo, true);
            // Set after the new rows are prepared; the branch above clears it when the device is
            // already a client.
            NovoRegistroPendente = true;
        }
    }
}

void TDM::AbreRegistro(int idPainel, bool direto) {
    DtSetPainel.Localiza(m_acesso, "ID_PAINEL", idPainel);
    // On a direct start the name from the command line replaces the stored one in the row held in
    // memory. A closed row has nothing to change and is skipped.
    if (direto && DtSetPainel.Estado() != TRegistro::TEstado::Fechado)
        DtSetPainel.setValor("CAD_NOME_CLIENTE", NomeCliente);
    DtSetEndereco.Localiza(m_acesso, "ID_PAINEL", idPainel);
    DtSetUsuariosPainel.Localiza(m_acesso, "ID_PAINEL", idPainel);
}

void TDM::NovoRegistro(const QString& identificador, bool direto) {
    // Monitor mode is excluded, so a 70-block panel being only monitored does not get its columns
    // filled from the default programming.
    const bool painel70 = EhPainel70(Produto) && !ModoMonitor;
    // Returns before any Insere, so the rows that were open stay untouched.
    if (EhPainel147(Produto) && ModoMonitor) return;
    DtSetEndereco.Insere();
    DtSetUsuariosPainel.Insere();
    DtSetPainel.Insere();
    // Only a direct start of a product that is neither a 147-block panel nor a 70-block panel
    // being edited leaves the identifier and the name unset.
    if (EhPainel147(Produto) || !direto || painel70) {
        DtSetPainel.setValor("COM_IMEI_MAC", identificador);
        DtSetPainel.setValor("CAD_NOME_CLIENTE", NomeCliente);
    }
    if (painel70) ImagemParaRegistro();
}

void TDM::GravaRegistro() {
    // Full copies, not references: they are what volta puts back, both before each run of the
    // transaction and after a failure.
    const TRegistro painel = DtSetPainel, endereco = DtSetEndereco, usuarios = DtSetUsuariosPainel;
    const auto volta = [&] {
        DtSetPainel = painel;
        DtSetEndereco = endereco;
        DtSetUsuariosPainel = usuarios;
    };
    try {
        m_acesso.EmTransacao([&] {
            // A transaction run again starts from the rows as they were.
            volta();
            // The panel goes first because the other two rows need its ID_PAINEL, and for a new
            // client that key is read back only after this call.
            DtSetPainel.Grava(m_acesso);
            for (TRegistro* linha : {&DtSetEndereco, &DtSetUsuariosPainel}) {
                // A client may have no address or users row; a closed one is passed over instead
                // of being inserted empty.
                if (linha->Estado() == TRegistro::TEstado::Fechado) continue;
                linha->setValor("ID_PAINEL", idPainelAtual());
                linha->Grava(m_acesso);
            }
        });
    } catch (...) {
        // Rolled back: the rows stay as they were, a new one still to insert.
        volta();
        throw;
    }
}

// Defined here because the header only forward-declares the port and transport classes, and
// unique_ptr needs the complete types to delete them.
TDM::~TDM() = default;

void TDM::CarregaModemPadrao() { ModemPadrao = TPerfisModem(m_acesso).CarregaModemPadrao(); }

void TDM::DefineMapaPortas(platform::MapaDePortas mapa) { m_porta->DefineMapa(std::move(mapa)); }

ITransporte& TDM::Transporte() const { return *m_transporte; }

void TDM::EnviaQuadro(const QByteArray& quadro) { m_transporte->envia(quadro); }

bool TDM::ConectaCabo(int numeroPorta) {
    // On failure Linha is left as it was, so a port that did not open never marks the line as up.
    if (!m_porta->Abre(numeroPorta, VelocidadeCabo)) return false;
    m_porta->Purga();
    // Assigning the whole struct changes Linha in place, so ModoCabo, Conectado and ModemComandos,
    // which are references to its fields, show the new values at once.
    Linha = {.cabo = true, .conectado = true, .modemComandos = false};
    return true;
}

void TDM::DesconectaCabo() {
    m_porta->Fecha();
    Linha = {.cabo = false, .conectado = false, .modemComandos = true};
}

void TDM::DesconectaModem(OnLine* online) {
    // Closing waits for the sends the transport still holds; closing the port directly could cut
    // off the hang-up text.
    auto desconecta = [this] { m_transporte->AposEnvios([this] { DesconectaCabo(); }); };
    // Desligando is read once, at the call. With no link, or one not hanging up, only the pending
    // sends are waited for; otherwise the closing starts from whichever end signal the link emits,
    // normal or monitor.
    if (!online || !online->Desligando()) return desconecta();
    QObject::connect(online, &OnLine::FimOnLine, online, desconecta);
    QObject::connect(online, &OnLine::FimOnLineMonitor, online, desconecta);
}

void TDM::FechaPortaModem() {
    // Only the port is closed; unlike DesconectaCabo, the marks in Linha are left alone.
    m_transporte->AposEnvios([this] { m_porta->Fecha(); });
}

// The whole error display is replaced, so FalhaLink and the shown-error state start afresh, and a
// reference taken earlier from Erros() is no longer valid. Call it before handing that reference
// out.
void TDM::DefineJanelasEnlace(IJanelasEnlace& janelas) { m_erros = std::make_unique<TExibicaoErros>(janelas); }

void TDM::AbreTelaInicial() {
    CarregaModemPadrao();
    qryTelaInicial.setSQL(kSqlTelaInicial);
    // The first opening lists all the groups; later ones repeat the last statement set, whichever
    // AbreTabelas chose.
    abreGrupos(DtSetGrupos.SQL().isEmpty() ? QString(kSqlGrupos) : DtSetGrupos.SQL());
    qryTelaInicial.Abre(m_acesso);
}

void TDM::abreGrupos(const QString& sql) {
    DtSetGrupos.setSQL(sql);
    DtSetGrupos.Abre(m_acesso);
    aposAbrirGrupos();
}

void TDM::aposAbrirGrupos() {
    QStringList linhas;
    const TClientDataSet& grupos = DtSetGrupos.Dados();
    // Each line is the group's name with its client count, such as "Norte (12)". Every count is a
    // query of its own, and counting group 2 also updates the trash picture.
    for (int i = 0; i < grupos.RecordCount(); ++i)
        linhas << grupos.Texto(i, "NOME") + " (" + QString::number(ContaPaineisGrupo(grupos.Inteiro(i, "ID_GRUPO"))) +
                      ")";
    m_janelas.MostraGrupos(linhas);
}

int TDM::conta(const QString& sql, const QVariantList& valores) {
    const TClientDataSet linhas = m_acesso.ExecutaLeitura(sql, valores);
    // Takes the first column of the first row whatever its name, so the statement must return one
    // row, as a plain count does.
    return linhas.Valor(0, linhas.Campos().value(0)).toInt();
}

// The LIXEIRA mark decides before the group does: a client of group 5 marked "T" counts in group 2
// only, and one marked "F" counts in groups 1 and 5.
int TDM::ContaPaineisGrupo(int grupo) {
    const QString sql = "select count(p.id_grupo) from krv_painel P where p.LIXEIRA = ?";
    if (grupo == 1) return conta(sql, {"F"});
    if (grupo == 2) {
        const int quantidade = conta(sql, {"T"});
        m_janelas.MostraLixeira(quantidade > 0);
        return quantidade;
    }
    return conta(sql + " and p.id_grupo = ?", {"F", grupo});
}

void TDM::FiltraBuffer(const TFiltroBuffer& filtro) {
    QString sql = "select ";
    // Values are bound by position, so they are added in the order their marks appear: the limit,
    // the client, then the filter's own. A limit of 50 and two criteria values bind as 50, client,
    // value 1, value 2.
    QVariantList valores;
    if (filtro.primeiros > 0) {
        sql += "first ? ";
        valores << filtro.primeiros;
    }
    sql += "* from buffer_eventos where (id_painel = ?)";
    valores << idPainelAtual();
    // The brackets hold the criteria together: without them an "or" inside would let in events of
    // other clients.
    if (!filtro.criterios.trimmed().isEmpty()) sql += " and (" + filtro.criterios + ")";
    // The descending order is also what makes "first ?" keep the newest events.
    sql += " order by datahora desc";
    qryBuffer.setSQL(sql, valores + filtro.valores);
    qryBuffer.Abre(m_acesso);
}

QString TDM::ContaRegistros(const QString& coluna, const QString& tabela, const QString& condicao,
                            const QVariantList& valores) {
    if (idPainelAtual().isNull()) return "0";
    QString sql = "Select Count(" + coluna + ") from " + tabela;
    if (!condicao.isEmpty()) sql += " where " + condicao;
    return QString::number(conta(sql, valores));
}

void TDM::AbreConsultaAuxiliar(const QString& sql, const QVariantList& valores) {
    qryAuxiliar.setSQL(sql, valores);
    qryAuxiliar.Abre(m_acesso);
}

void TDM::GravaEspelho() {
    // The mirror is stored only while an Ethernet address and port are kept, so after
    // LimpaEnderecoEthernet this does nothing.
    if (EnderecoEthernet.isEmpty() || PortaEthernet.isEmpty() || idPainelAtual().isNull()) return;
    DtSetPainel.setValor("PROGRAMACAO_ESPELHO", MatrizParaTexto());
    DtSetPainel.Grava(m_acesso);
}

void TDM::CarregaMatrizProgPadrao() {
    // The device's identity: bytes 2 to 23 of block 62 and 0 to 8 of block 63.
    const int inicio = Posicao(62, 2), fim = Posicao(63, 8) + 1;
    // Taken before CopiaTexto overwrites the image; the last step puts the device's identity back,
    // so a default programming never gives one device the identity stored with another.
    const TImagem antes = MatrizTela;
    CopiaTexto(dtsetProgPadrao.Valor("MATRIZ").toByteArray(), MatrizTela, kBlocosPainel70);
    std::copy(antes.begin() + inicio, antes.begin() + fim, MatrizTela.begin() + inicio);
}

void TDM::CarregaProgPadrao() {
    const TClientDataSet linhas = m_acesso.ExecutaLeitura(
        "select * from prog_padrao where Padrao = ? and PRODUTO = ? order by ID", {"Sim", QString::number(Produto)});
    // If several rows are marked as default for the product, the one with the lowest ID is used;
    // with none, the images stay as they are.
    if (!linhas.IsEmpty()) AplicaProgPadrao(linhas.Valor(0, "MATRIZ").toByteArray());
}

void TDM::AplicaProgPadrao(const QByteArray& matriz) {
    // The two families fill different images: the 70-block products the PC and default images,
    // products 7 and 8 the module and screen images. For other products nothing changes.
    if (EhProduto70Blocos(Produto)) {
        CopiaTexto(matriz, MatrizPC, kBlocosPainel70);
        CopiaTexto(matriz, MatrizPadrao, kBlocosPainel70);
    } else if (Produto == 7 || Produto == 8) {
        CopiaTexto(matriz, MatrizModulo, kBlocosModulo);
        CopiaTexto(matriz, MatrizModulo, kBlocosModulo, kBlocosModulo);
        CopiaTexto(matriz, MatrizTela, kBlocosPainel70);
        // The version is read out of the screen image, so this must come after that image is
        // filled.
        VersaoPainel = VersaoDaImagem(MatrizTela);
    }
}

void TDM::ImagemParaRegistro() {
    // Loads the product's default programming into the images first, because the conversion below
    // works on this object's state.
    CarregaProgPadrao();
    // The namespace is needed: inside the class the plain name finds this method, not the free
    // function that does the conversion.
    const TColunasRegistro colunas = enlace::ImagemParaRegistro(*this, m_janelas);
    DtSetPainel.setValores(colunas.painel);
    DtSetUsuariosPainel.setValores(colunas.usuarios);
}

void TDM::InsereProgPadraoFabrica(const QString& nome, const QString& padrao, const QString& chave, int produto) {
    // The check is by name alone, whatever the product, so running the factory inserts again adds
    // nothing. ExisteProgPadrao, in contrast, also compares the product.
    if (conta("select count(*) QTDE from prog_padrao where NOME = ?", {nome}) > 0) return;
    const auto modelo = ModeloDaChave(produto, chave);
    TRegistro linha(kProgPadrao);
    linha.Insere();
    linha.setValor("PADRAO", padrao);
    linha.setValor("NOME", nome);
    linha.setValor("PRODUTO", QString::number(produto));
    // A key without a factory model stores a null of byte-array type, so the row still exists but
    // has no image.
    linha.setValor("MATRIZ",
                   modelo ? QVariant(TextoModeloFabrica(*modelo)) : QVariant(QMetaType(QMetaType::QByteArray)));
    linha.Grava(m_acesso);
}

bool TDM::ExisteProgPadrao(const QString& nome, int produto) {
    return conta("select count(*) QTDE from prog_padrao where NOME = ? and PRODUTO = ?",
                 {nome, QString::number(produto)}) > 0;
}

void TDM::CorrigeProdutoProgPadrao() {
    // PRODUTO is compared as text, which is why the empty string is listed beside "0"; null needs
    // its own test because "in" never matches it.
    m_acesso.ExecutaSQL("update PROG_PADRAO set PRODUTO = ? where PRODUTO is null or PRODUTO in (?, ?)",
                        {"4", "", "0"});
}

void TDM::GravaEventoBuffer(const TDadosEventoBuffer& e) {
    // All conversions come before any database work, so a bad record throws without having written
    // anything. The year has two digits: "24" becomes 2024.
    const int codigo = decimal(e.codigo);
    const QDate data(decimal(e.ano) + 2000, decimal(e.mes), decimal(e.dia));
    const QTime hora(decimal(e.hora), decimal(e.minuto), decimal(e.segundo));
    if (!data.isValid() || !hora.isValid()) throw EDataHoraInvalida("an event time that cannot exist");
    const QDateTime quando(data, hora);
    const QVariant idPainel = idPainelAtual();

    m_acesso.EmTransacao([&] {
        // Reading the buffer again brings the same events, so one equal in client, time, zone,
        // code, partition and packet number is not inserted twice. The check shares the insert's
        // transaction.
        const int iguais = conta(
            "select count(*) from BUFFER_EVENTOS where ID_PAINEL = ? and DATAHORA = ? and ZONA = ? and COD_EVENTO = ? "
            "and PARTICAO = ? and NUM_PACOTE_BUFFER = ?",
            {idPainel, quando, e.zona, e.codigo, e.particao, e.pacote});
        // Leaves only the lambda: the list below is still reopened for a repeated event.
        if (iguais > 0) return;
        const QString texto = TextoEvento(codigo);
        TRegistro linha(kBufferEventos);
        linha.Insere();
        linha.setValores({{"COD_EVENTO", e.codigo},
                          {"EVENTO", texto.isEmpty() ? QString::fromUtf8(kEventoNaoCadastrado) : texto},
                          {"ZONA", e.zona},
                          {"PARTICAO", e.particao},
                          {"DATAHORA", quando},
                          {"ID_PAINEL", idPainel},
                          {"NUM_PACOTE_BUFFER", e.pacote}});
        linha.Grava(m_acesso);
    });

    // A statement already set, such as the user's filter, is kept; a new event outside it is
    // stored but does not appear in the list.
    if (qryBuffer.SQL().isEmpty()) qryBuffer.setSQL(kSqlBuffer, {idPainel});
    qryBuffer.Abre(m_acesso);
    qryBuffer.Ultimo();
}

void TDM::GuardaEnderecoEthernet(const QString& endereco, const QString& porta, const QString& senha) {
    EnderecoEthernet = endereco;
    PortaEthernet = porta;
    SenhaEthernet = senha;
}

void TDM::LimpaEnderecoEthernet() {
    // The password is not cleared with the address and port.
    EnderecoEthernet.clear();
    PortaEthernet.clear();
}

QByteArray TDM::SenhaEthernetBCD() const {
    // "1234" becomes "1234FF" and then the bytes 12 34 FF in hex. The true argument cuts longer
    // text to six characters. fromHex skips characters that are not hex digits, so such text would
    // give fewer than three bytes.
    return QByteArray::fromHex(SenhaEthernet.leftJustified(6, 'F', true).toLatin1());
}

void TDM::HabilitaPrimeiraPagina(bool ligado) {
    if (ligado)
        tmrPrimeiraPaginaConRem.start();
    else
        tmrPrimeiraPaginaConRem.stop();
}

void TDM::GravaSSL(const QString& valor) {
    // A client not yet saved has no ID_PAINEL; the setting is then dropped rather than posting a
    // half-made row.
    if (idPainelAtual().isNull()) return;
    DtSetPainel.setValor("SSL_ENABLED", valor);
    DtSetPainel.Grava(m_acesso);
}

void TDM::GravaTempoEnganaSecretaria(int segundos) {
    if (idPainelAtual().isNull()) return;
    DtSetPainel.setValor("TEMP_ENGANA_SECRETARIA", segundos);
    DtSetPainel.Grava(m_acesso);
}

bool TDM::DecodificaStatusPainel(const QByteArray& resposta) {
    if (EhPainel147(Produto)) {
        m_janelas.DecodificaStatus147(resposta);
        return true;
    }
    // Only the 70-block reply carries the password length.
    m_janelas.DecodificaStatus70(resposta);
    // The mark is read from the window, so the reply must be decoded first. "P" in either case
    // means 6 digits, anything else 4; a 147-block reply leaves DigitosSenha as it was.
    DigitosSenha = m_janelas.MarcaTamanhoSenha().compare("P", Qt::CaseInsensitive) == 0 ? 6 : 4;
    return true;
}

std::optional<TJanela> TDM::FormMonitorAberto() const {
    for (TJanela m : kMonitores)
        if (m_janelas.Existe(m)) return m;
    return std::nullopt;
}

bool TDM::EditorOuMonitorVisivel() const {
    for (TJanela e : kEditoresPainel)
        if (m_janelas.Visivel(e)) return true;
    const auto monitor = FormMonitorAberto();
    return monitor && m_janelas.Visivel(*monitor);
}

quint8 TDM::ComandoEmCurso() const {
    quint8 comando = 0;
    for (TJanela j : kOrdemComando) {
        if (!m_janelas.Visivel(j)) continue;
        const auto doEnlace = m_janelas.ComandoEnlace(j);
        // A showing monitor without a link keeps the command found so far, while a showing editor
        // without one resets it to 0. With Editor70 on 0x88 and an idle monitor the result is
        // 0x88; with EditorV3 also showing and idle it is 0.
        if (doEnlace || !EhMonitor(j)) comando = doEnlace.value_or(0);
    }
    return comando;
}

bool TDM::EnviandoDataHora() const {
    const TJanela janela = ModoMonitor ? MonitorDoProduto(Produto) : EditorDoProduto(Produto);
    return m_janelas.Existe(janela) && m_janelas.EnviandoDataHora(janela);
}

bool TDM::EnganaSecretariaMarcada() const {
    bool marcada = false;
    for (TJanela e : kEditoresEnganaSecretaria)
        if (m_janelas.Visivel(e)) marcada = m_janelas.EnganaSecretariaMarcada(e);
    return marcada;
}

QString TDM::TempoEnganaSecretaria() const {
    QString tempo;
    for (TJanela e : kEditoresEnganaSecretaria)
        if (m_janelas.Visivel(e)) tempo = m_janelas.TempoEnganaSecretaria(e);
    return tempo;
}

TModoEnlace TDM::ModoEnlace() const {
    const auto monitor = FormMonitorAberto();
    // monitor147 is true for each monitor except the Zentra 20, and false when none exists; the
    // pointer test comes first so an empty optional is not read.
    return {.cabo = ModoCabo,
            .conectado = Conectado,
            .direto = ModoDireto,
            .monitor = ModoMonitor,
            .monitorAberto = monitor.has_value(),
            .monitor147 = monitor && *monitor != TJanela::MonitorZentra20};
}

void TDM::IniciaProgresso(quint8 comando) {
    // Diagnostic commands leave both the gauge and the failure mark untouched.
    if (JanelaDiagnostico(comando)) return;
    // A block read or a learn list starts over from a failed link.
    if (comando == 0x88 || comando == 0x86 || comando == 0x87 || comando == 0xA2) m_erros->FalhaLink = false;
    // One gauge step for each block marked for transfer: three marked blocks give a maximum of 3.
    // The buffer download ignores the marks and uses its fixed length.
    const int marcados =
        int(std::count_if(BlocosTransferir.begin(), BlocosTransferir.end(), [](auto m) { return m != 0; }));
    m_janelas.IniciaProgresso(comando == kComandoBuffer70 ? kGaugeBuffer70 : marcados);
}

// With only a module editor open, no panel editor or monitor is showing, so the gauge moves by 1
// whatever step the link reports.
void TDM::AvancaProgresso(int passo) { m_janelas.AvancaProgresso(EditorOuMonitorVisivel() ? passo : 1); }

void TDM::EncerraAguarde() { m_janelas.EncerraAguarde(); }

void TDM::FinalizaThread(OnLine* online, bool liberar) {
    if (!online) return;
    online->Para();
    if (!liberar) return;
    // Asked after Para, which may leave the modem still hanging up; deleting the object at that
    // point would stop the hang-up before it finished.
    if (!online->Desligando()) return online->deleteLater();
    // The modem line hangs up first.
    QObject::connect(online, &OnLine::FimOnLine, online, &QObject::deleteLater);
    // Either signal may mark the end. If both arrive, the second deleteLater does no harm, as Qt
    // allows it to be called more than once.
    QObject::connect(online, &OnLine::FimOnLineMonitor, online, &QObject::deleteLater);
}

void TDM::FinalizaThread(ThreadStatus* status, bool liberar) {
    if (!status) return;
    status->Para();
    if (liberar) status->deleteLater();
}

void TDM::DesconectaEditores() {
    for (TJanela e : kEditoresPainel)
        if (m_janelas.Visivel(e)) m_janelas.PressionaDesconectar(e);
    for (TJanela e : kEditoresModulo)
        if (m_janelas.Visivel(e)) m_janelas.PressionaDesconectar(e);
}

void TDM::IniciaEnlaces() {
    // A panel whose version the dial-up check refused gets no link from any window.
    if (VersaoRecusada) return;
    for (TJanela e : kEditoresPainel)
        if (m_janelas.Existe(e) && !m_janelas.ComandoEnlace(e)) m_janelas.IniciaEnlace(e);
    // Unlike the editors, existing monitors are asked to start even when they already have a
    // command in progress.
    if (ModoMonitor)
        for (TJanela m : kMonitores)
            if (m_janelas.Existe(m)) m_janelas.IniciaEnlace(m);
    for (TJanela e : kEditoresModulo)
        if (m_janelas.Visivel(e) && !m_janelas.ComandoEnlace(e)) m_janelas.IniciaEnlace(e);
}

void TDM::DecodificaStatusMonitor(const QByteArray& resposta) {
    // Without a monitor the reply is dropped. Unlike DecodificaStatusPainel, this path does not
    // update DigitosSenha.
    if (!FormMonitorAberto()) return;
    if (EhPainel147(Produto))
        m_janelas.DecodificaStatus147(resposta);
    else
        m_janelas.DecodificaStatus70(resposta);
}

void TDM::LigaOnLine(OnLine& online) {
    // The link is the context object of these connections, so they end with it. The lambdas also
    // hold this object, which must therefore outlive the link.
    QObject::connect(&online, &OnLine::Iniciado, &online, [this] { m_janelas.ReiniciaStatus(); });
    QObject::connect(&online, &OnLine::StatusRecebido, &online, [this, &online](const QByteArray& r) {
        DecodificaStatusPainel(r);
        // The panel's date comes from what the windows have just decoded, so it is passed to the
        // link only after the decoding.
        online.DefineDataPainel(m_janelas.DataHoraPainel(EhPainel147(Produto)));
    });
    // The echo of a date-and-time write sets the Zentra 32 monitor's clock.
    QObject::connect(&online, &OnLine::RespostaEscrita, &online, [this](const QByteArray& r) {
        // The first three bytes are taken off before decoding; a reply no longer than that gives
        // the decoder an empty array.
        if (m_janelas.Existe(TJanela::MonitorZentra32)) m_janelas.DecodificaStatus147(r.mid(3));
    });
    QObject::connect(&online, &OnLine::DiagnosticoRecebido, &online, [this](quint8 comando, const QByteArray& r) {
        const auto janela = JanelaDiagnostico(comando);
        if (janela && m_janelas.Existe(*janela)) m_janelas.MostraDiagnostico(*janela, r);
    });
    QObject::connect(&online, &OnLine::IniciaProgresso, &online, [this](quint8 c) { IniciaProgresso(c); });
    QObject::connect(&online, &OnLine::AvancaProgresso, &online, [this](int passo) { AvancaProgresso(passo); });
    QObject::connect(&online, &OnLine::ProgressoCompleto, &online,
                     [this] { m_janelas.PosicionaProgresso(kGaugeBuffer70); });
    QObject::connect(&online, &OnLine::EncerraAguarde, &online, [this] { EncerraAguarde(); });
    QObject::connect(&online, &OnLine::HabilitaPrimeiraPagina, &online, [this] { HabilitaPrimeiraPagina(true); });
    // The downloaded events go to the edited client's buffer; a record whose
    // time cannot exist is left out and the others still land.
    QObject::connect(&online, &OnLine::EventoBuffer, &online, [this](const TDadosEventoBuffer& e) {
        // Text that is not a number and a date that cannot exist both arrive as EDataHoraInvalida,
        // so this one handler covers the two cases.
        try {
            GravaEventoBuffer(e);
        } catch (const EDataHoraInvalida&) {
        }
    });
    QObject::connect(&online, &OnLine::ErroConexao, &online, [this](int codigo) { MostraErroConexao(codigo); });
    QObject::connect(&online, &OnLine::Ocorrencia, &Depuracao, &TDepuracaoEnlace::Conta);
}

void TDM::LigaOnLineModulo(OnLineModulo& online) {
    QObject::connect(&online, &OnLineModulo::Iniciado, &online, [this, &online] {
        // The link's own description decides whether a new start forgets the last failure;
        // otherwise the mark stays until one of the commands IniciaProgresso tests for clears it.
        if (online.Descricao().limpaFalhaAoIniciar) m_erros->FalhaLink = false;
    });
    QObject::connect(&online, &OnLineModulo::IniciaProgresso, &online, [this](quint8 c) { IniciaProgresso(c); });
    QObject::connect(&online, &OnLineModulo::AvancaProgresso, &online, [this](int passo) { AvancaProgresso(passo); });
    QObject::connect(&online, &OnLineModulo::FalhaProgresso, &online, [this] { m_erros->FalhaLink = true; });
    QObject::connect(&online, &OnLineModulo::EncerraAguarde, &online, [this] { EncerraAguarde(); });
    QObject::connect(&online, &OnLineModulo::ErroConexao, &online, [this](int codigo) { MostraErroConexao(codigo); });
}

void TDM::LigaStatus(ThreadStatus& status) {
    QObject::connect(&status, &ThreadStatus::ErroConexao, &status, [this](int codigo) { MostraErroConexao(codigo); });
    QObject::connect(&status, &ThreadStatus::EncerraAguarde, &status, [this] { EncerraAguarde(); });
}

void TDM::LigaRelay(TTransporteRelay& relay) {
    m_transporte->DefineRelay(&relay);
    QObject::connect(&relay, &TTransporteRelay::IniciaEnlaces, &relay, [this] { IniciaEnlaces(); });
    QObject::connect(&relay, &TTransporteRelay::StatusRecebido, &relay,
                     [this](const QByteArray& r) { DecodificaStatusMonitor(r); });
    // Passed as a question, not a value, because the diagnostics window can open and close while
    // the relay is in use.
    relay.DefineDiagnostico70Aberto([this] { return m_janelas.Existe(TJanela::DiagnosticoGPRS70); });
}

void TDM::LigaDireto(TTransporteDireto& direto) {
    // The transport gets a pointer to an object that belongs to the caller; it is registered
    // before the signal is connected.
    m_transporte->DefineDireto(&direto);
    QObject::connect(&direto, &TTransporteDireto::GravaSSL, &direto, [this](const QString& valor) { GravaSSL(valor); });
}

QString TDM::TituloPrograma() { return TituloPrograma(QString::fromLatin1(platform::kVersaoArquivo)); }

QString TDM::TituloPrograma(const QString& versao) {
    return "Software Programador KRV " + (versao.endsWith('0') ? versao.chopped(2) : versao);
}

}  // namespace enlace
