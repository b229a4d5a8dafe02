/*
 * Carries the settings between the stored configuration objects and the plain values that the
 * settings pages edit. Carrega fills the values, Valida looks for what prevents a save, and the
 * CopiaEm overloads and Cabecalho hand them back; none of these last calls Valida, so it has to
 * run before them. Constant tables tie each text field to its page and each internal event to its
 * code field, and several choices are kept as list positions, so the order of the tables and lists
 * is part of the logic.
 */
#include "console/TPaginasConfiguracao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "data/ChavesConfigArquivoIni.h"
#include "platform/SerialPorts.h"

namespace console {

using namespace dados;

namespace {

using P = TPagina;
using T = TTipoEventoInterno;

// Every text field, in the order the save checks them (the pages' order).
constexpr TDescricaoCampo kCampos[NumeroDeCampos] = {
    {TCampo::PortaIP, "edtPortaIP", "Porta:", P::Geral, 4, true},
    {TCampo::EnderecoIPServidor, "edtEnderecoIPServidor", "Endereço IP do servidor:", P::Geral, 15, false},
    {TCampo::Conta, "edtConta", "Conta:", P::EventosInternos, 4, false},
    {TCampo::Particao, "edtParticao", "Partição:", P::EventosInternos, 2, false},
    {TCampo::Zona, "edtZona", "Zona/usuário:", P::EventosInternos, 3, false},
    {TCampo(int(TCampo::PrimeiroCodigo) + 0), "edtFalhaKeepAlive", "", P::EventosInternos, 4, true},
    {TCampo(int(TCampo::PrimeiroCodigo) + 1), "edtRestKeepAlive", "", P::EventosInternos, 4, true},
    {TCampo(int(TCampo::PrimeiroCodigo) + 2), "edtImeiAddLiberados", "", P::EventosInternos, 4, true},
    {TCampo(int(TCampo::PrimeiroCodigo) + 3), "edtImeiAddBloqueados", "", P::EventosInternos, 4, true},
    {TCampo(int(TCampo::PrimeiroCodigo) + 4), "edtImeiAddPendentes", "", P::EventosInternos, 4, true},
    {TCampo(int(TCampo::PrimeiroCodigo) + 5), "edtConfigAlterada", "", P::EventosInternos, 4, true},
    {TCampo(int(TCampo::PrimeiroCodigo) + 6), "edtFalhaComMonit", "", P::EventosInternos, 4, true},
    {TCampo(int(TCampo::PrimeiroCodigo) + 7), "edtRestComMonit", "", P::EventosInternos, 4, true},
    {TCampo(int(TCampo::PrimeiroCodigo) + 8), "edtFalhaConexaoInternet", "", P::EventosInternos, 4, true},
    {TCampo(int(TCampo::PrimeiroCodigo) + 9), "edtRestConexaoInternet", "", P::EventosInternos, 4, true},
    {TCampo(int(TCampo::PrimeiroCodigo) + 10), "edtResetSoft", "", P::EventosInternos, 4, true},
    {TCampo(int(TCampo::PrimeiroCodigo) + 11), "edtClienteDesconect", "", P::EventosInternos, 4, true},
    {TCampo::Nome, "edtNome", "Nome:", P::Relatorio, 60, false},
    {TCampo::Cidade, "edtCidade", "Cidade:", P::Relatorio, 40, false},
    {TCampo::Telefone, "edtTelefone", "Telefone:", P::Relatorio, 20, false},
    {TCampo::PathBd, "edtPathBd", "Local do arquivo:", P::BancoDeDados, 255, false},
    // Empty: the embedded engine on the file (config.ini's DB_IP).
    {TCampo::Ip, "edtIp", "Endereço IP:", P::BancoDeDados, 15, false, false},
    {TCampo::PortaBd, "edtPortaBd", "Porta:", P::BancoDeDados, 4, true},
};

// Row i belongs to the code field PrimeiroCodigo + i, so these rows must stay in the order of the
// twelve code fields in kCampos. Row 0, for instance, pairs edtFalhaKeepAlive with
// Falha_Keep_Alive and the default code 1250. A row moved in one table alone would load and save
// codes under the wrong event.
constexpr std::array<TLinhaEventoInterno, NumeroDeLinhasEventos> kLinhas{{
    {"edtFalhaKeepAlive", "chkFalhaKeepAlive", "Falha de Keep Alive", 1250, T::Falha_Keep_Alive},
    {"edtRestKeepAlive", "chkRestKeepAlive", "Restauração de Keep Alive", 3250, T::Restauracao_Keep_Alive},
    {"edtImeiAddLiberados", "chkImeiAddLiberados", "Dispositivo adicionado à lista de liberados", 1251,
     T::IMEI_Liberado},
    {"edtImeiAddBloqueados", "chkImeiAddBloqueados", "Dispositivo adicionado à lista de bloqueados", 3251,
     T::IMEI_Bloqueado},
    {"edtImeiAddPendentes", "chkImeiAddPendentes", "Dispositivo adicionado à lista de pendentes", 1257,
     T::IMEI_Pendente},
    {"edtConfigAlterada", "chkConfigAlterada", "Configuração alterada", 3252, T::Config_RX_IP_Alterado},
    {"edtFalhaComMonit", "chkFalhaComMonit", "Falha de comunicação com o softare de monitoramento", 1255, T::Falha_PC},
    {"edtRestComMonit", "chkRestComMonit", "Restauração de comunicação com o software de monitoramento", 3255,
     T::Restauracao_PC},
    {"edtFalhaConexaoInternet", "chkFalhaConexaoInternet", "Falha de conexão com a internet", 1254, T::Falha_Conexao},
    {"edtRestConexaoInternet", "chkRestConexaoInternet", "Restauração de conexão com a internet", 3254,
     T::Restauracao_Conexao},
    {"edtResetSoft", "chkResetSoft", "Reset do software", 3253, T::Reset_Sistema},
    {"edtClienteDesconect", "chkClienteDesconect", "Dispositivo desconectado pelo software", 1256,
     T::Cliente_Desconectado_Servidor},
}};

// AVISO_CHEGADA_EVENTOS by the notification item.
const QStringList kAvisos{"DESAB", "HAB", "FALHA"};
// PARIDADE by the parity item: "NENHUMA", "PAR", "ÍMPAR".
constexpr TParity kParidades[] = {TParity::ptNone, TParity::ptEven, TParity::ptOdd};

// Carrega appends this name to DB_Path and CopiaEm cuts it off again. It is an array, not a
// pointer, so that sizeof gives its length there.
constexpr char kArquivoBanco[] = "BD.FDB";

// Relies on the code fields having consecutive values in TCampo; linha runs from 0 to
// NumeroDeLinhasEventos - 1 and is not checked.
TCampo campoCodigo(int linha) { return TCampo(int(TCampo::PrimeiroCodigo) + linha); }

// The item equal to the text; empty when the list has none.
QString itemIgual(const QStringList& itens, const QString& texto) { return itens.contains(texto) ? texto : QString(); }

}  // namespace

// The position chosen here is notificacao, which indexes kAvisos: item 2 is stored as "FALHA".
// Both lists must change together, and item 0 must stay the one that turns notification off, as
// SomEventoHabilitado tests for 0.
const QStringList TPaginasConfiguracao::ItensNotificacao{"Desativar", "Ativar",
                                                         "Ativar se houver falha de comunicação serial"};
// Chosen by text, not by position: the stored speed is turned into text and looked up here, so an
// entry can be added anywhere.
const QStringList TPaginasConfiguracao::ItensBaudrate{"110",  "300",   "600",   "1200",  "2400",  "4800",
                                                      "9600", "19200", "38400", "57600", "115200"};
const QStringList TPaginasConfiguracao::ItensDatabits{"7", "8"};
// The position is cast to and from TStopBits, so the items must follow that enumeration's values.
const QStringList TPaginasConfiguracao::ItensStopbit{"1", "1¹/²", "2"};
// Parallel to kParidades, item by item.
const QStringList TPaginasConfiguracao::ItensParidade{"NENHUMA", "PAR", "ÍMPAR"};
// The position is cast to and from TProtocoloComunicacao; reordering the items would select
// another protocol.
const QStringList TPaginasConfiguracao::ItensProtocolo{"SURGARD", "ADEMCO 685", "MCDI", "CMPLUS"};
const QStringList TPaginasConfiguracao::ItensFormatoMCDI{"DD/MM", "MM/DD"};
const QStringList TPaginasConfiguracao::ItensTempoDesconexao{"1", "2"};

// Indexed by the page's value without a check, so the names must follow the order of TPagina.
const char* NomeDaPagina(TPagina pagina) {
    static const char* const nomes[] = {"pgGeral",           "pgMonitoramento", "pgTempos",
                                        "pgEventosInternos", "pgRelatorio",     "pgBancoDeDados"};
    return nomes[int(pagina)];
}

// Finds the description by position, not by its campo member: kCampos must list the fields in the
// order of TCampo's values, counted from 0.
const TDescricaoCampo& DescricaoCampo(TCampo campo) { return kCampos[size_t(campo)]; }

const std::array<TLinhaEventoInterno, NumeroDeLinhasEventos>& LinhasEventosInternos() { return kLinhas; }

// With nothing chosen, the answer is the default name as given, without pasta in front. Otherwise
// the two are joined as they are, so pasta must end with a separator.
QString TListaSom::Caminho(const QString& nomePadrao) const {
    return escolhido.isEmpty() ? nomePadrao : pasta + escolhido;
}

// A configured file that exists decides the folder listed: "C:/Sons/a.wav" gives pasta "C:/Sons/"
// and escolhido "a.wav". When it is missing, or is a folder, pastaDeSons is listed with nothing
// chosen. pastaDeSons is used as given, so it must already end with a separator.
TListaSom ListaDeSons(const QString& caminhoConfigurado, const QString& pastaDeSons) {
    const QFileInfo arquivo(caminhoConfigurado);
    const bool existe = arquivo.isFile();
    TListaSom lista;
    lista.pasta = existe ? arquivo.absolutePath() + "/" : pastaDeSons;
    lista.arquivos = QDir(lista.pasta).entryList({"*.wav"}, QDir::Files, QDir::Name);
    // An existing file that is not among the listed .wav files is left unchosen, and Caminho then
    // answers the default.
    if (existe) lista.escolhido = itemIgual(lista.arquivos, arquivo.fileName());
    return lista;
}

// One letter for each day, in the array's order: the first and last days set give "TFFFFFT".
// Carrega reads the same form back.
QString DiasMant(const std::array<bool, 7>& dias) {
    QString texto;
    for (const bool dia : dias) texto += dia ? 'T' : 'F';
    return texto;
}

// Gives bare numbers as text, the form in which Carrega looks up the stored port. Names from which
// numeroDaCom gets no number are left out.
QStringList NumerosDasPortas(const QStringList& portasDisponiveis) {
    QStringList numeros;
    for (const QString& porta : portasDisponiveis)
        if (const std::optional<int> n = platform::numeroDaCom(porta)) numeros << QString::number(*n);
    return numeros;
}

// portasPresentes must hold port numbers as text, as NumerosDasPortas gives them. Where a choice
// is kept as text, a stored value that its list lacks becomes empty.
void TPaginasConfiguracao::Carrega(const TConfiguracoes& config, const TMonitoramento& monit,
                                   const TEventosInternos& eventos, const TConfigArquivoIni& ini,
                                   const TCabecalhoRelatorio& cabecalho, const QStringList& portasPresentes,
                                   const QString& pastaDeSons) {
    // "Geral"
    Texto(TCampo::PortaIP) = QString::number(config.Porta());
    Texto(TCampo::EnderecoIPServidor) = config.Endereco_IP_Servidor();
    alarmeDispPendente = config.Alarme_disp_pendente_ativado();
    alarmeFalhaComSerial = config.Alarme_falha_com_serial_ativado();
    alarmeFalhaInternet = config.Alarme_falha_internet_ativado();
    alarmeFalhaServico = config.Alarme_falha_servico_ativado();
    gerenciamentoDeUsuarios = config.GerenciamentoDeUsuarioHabilitado();
    // An unknown stored text leaves notificacao as it was before the call.
    if (const qsizetype item = kAvisos.indexOf(config.Aviso_chegada_eventos()); item >= 0) notificacao = int(item);
    liberarAutomaticamente = config.LiberarAutomaticamente();
    somFalha = ListaDeSons(ini.PathSomFalha, pastaDeSons);
    somEvento = ListaDeSons(ini.PathSomEvento, pastaDeSons);

    // "Monitoramento"
    comunicacaoAtivada = monit.Comunicacao_Ativada();
    portasSeriais = portasPresentes;
    // A stored port that is not present gives way to the first one that is. With no port at all
    // the choice stays empty, which Valida refuses while serial communication is on.
    portaSerial = itemIgual(portasPresentes, QString::number(monit.Porta_Serial()));
    if (portaSerial.isEmpty() && !portasPresentes.isEmpty()) portaSerial = portasPresentes.first();
    // Marking the SSM software also selects CMPLUS, but the stored protocol is read further down
    // and replaces that choice. Moving this call below that line would change what the page shows.
    MarcaSoftwareSSM(monit.Software_SSM());
    baudrate = itemIgual(ItensBaudrate, QString::number(monit.baudrate()));
    databits = itemIgual(ItensDatabits, QString::number(monit.databits()));
    // The search gives a position: ptEven is 1 and ptOdd is 2. A parity outside the three gives 3,
    // one past the end, which the next line turns into item 0, no parity; otherwise the save would
    // read beyond kParidades.
    paridade = int(std::find(std::begin(kParidades), std::end(kParidades), monit.paridade()) - std::begin(kParidades));
    if (paridade >= int(std::size(kParidades))) paridade = 0;
    stopbit = int(monit.stopbit());
    protocolo = int(monit.Protocolo());
    formatoDataMCDI = itemIgual(ItensFormatoMCDI, monit.Formato_Data_MCDI());
    // The receiver and its group are stored as text but edited as numbers; text that is not a
    // number becomes 0.
    numReceptora = monit.Num_receptora().toInt();
    grupoReceptora = monit.Grupo_receptora().toInt();
    freqHeartBeat = int(monit.Intevalo_heartbeat());
    freqHeartBeatFalha = int(monit.Intevalo_heartbeat_perdido());
    numTentativasHeartBeat = monit.Num_tentativas_heartbeat();

    // "Tempos"
    keepAliveManual = config.Habilita_Keep_Alive_Automatico_Default();
    timeoutGPRS = config.Time_Out_Keep_Alive_GPRS_Default();
    timeoutEthernet = config.Time_Out_Keep_Alive_ETHE_Default();
    tempoDesconexao = itemIgual(ItensTempoDesconexao, QString::number(config.Time_Out_Desconectar_Default()));
    intervaloGPRS = config.IntervaloKeepAliveGPRS_Default();
    intervaloEthernet = config.IntervaloKeepAliveEth_Default();

    // "Eventos Internos"
    Texto(TCampo::Conta) = eventos.Conta();
    Texto(TCampo::Particao) = eventos.Particao();
    Texto(TCampo::Zona) = eventos.Zona();
    for (int i = 0; i < NumeroDeLinhasEventos; ++i) {
        Texto(campoCodigo(i)) = eventos.Codigo(kLinhas[i].tipo);
        enviar[i] = eventos.Permissao(kLinhas[i].tipo);
    }

    // "Banco de Dados"
    manutencao = config.Habilita_Manutencao();
    horarioManutencao = config.Horario_Primei_Mant().time();
    // An empty text stands for no maintenance day. In a text shorter than seven letters mid()
    // answers an empty string for the missing days, so they too are off, as is any letter other
    // than "T".
    const QString dias = config.Dias_Mant().isEmpty() ? "FFFFFFF" : config.Dias_Mant();
    for (int i = 0; i < 7; ++i) diasManutencao[i] = dias.mid(i, 1) == "T";
    // Joined without a separator, so DB_Path must end with one: "C:/Dados/" is shown as
    // "C:/Dados/BD.FDB".
    Texto(TCampo::PathBd) = ini.DB_Path + kArquivoBanco;
    Texto(TCampo::Ip) = ini.DB_IP;
    Texto(TCampo::PortaBd) = ini.DB_Porta;
    numEventos = ini.NumEventoExibir;

    // "Relatorio"
    Texto(TCampo::Nome) = cabecalho.Nome;
    Texto(TCampo::Cidade) = cabecalho.Cidade;
    Texto(TCampo::Telefone) = cabecalho.Telefone;
    logo = cabecalho.Logo;
}

void TPaginasConfiguracao::CopiaEm(TConfiguracoes& c) const {
    // toInt answers 0 for text that is not a number, and Valida checks only that the field is
    // filled.
    c.setPorta(Texto(TCampo::PortaIP).toInt());
    c.setLiberarAutomaticamente(liberarAutomaticamente);
    c.setEndereco_IP_Servidor(Texto(TCampo::EnderecoIPServidor));
    c.setAlarme_falha_internet_ativado(alarmeFalhaInternet);
    c.setAlarme_falha_com_serial_ativado(alarmeFalhaComSerial);
    c.setAlarme_disp_pendente_ativado(alarmeDispPendente);
    // value() answers an empty text for a position outside the list, where at() would stop on an
    // assertion in a debug build.
    c.setAviso_chegada_eventos(kAvisos.value(notificacao));
    c.setAlarme_falha_servico_ativado(alarmeFalhaServico);
    c.setGerenciamentoDeUsuarioHabilitado(gerenciamentoDeUsuarios);
    // Stored without inversion, despite the two names: true here means that AplicaKeepAliveManual
    // leaves the intervals alone.
    c.setHabilita_Keep_Alive_Automatico_Default(keepAliveManual);
    c.setIntervaloKeepAliveGPRS_Default(intervaloGPRS);
    c.setIntervaloKeepAliveEth_Default(intervaloEthernet);
    c.setTime_Out_Keep_Alive_GPRS_Default(timeoutGPRS);
    c.setTime_Out_Keep_Alive_ETHE_Default(timeoutEthernet);
    // A stored time that the list does not offer is kept.
    if (!tempoDesconexao.isEmpty()) c.setTime_Out_Desconectar_Default(tempoDesconexao.toInt());
    c.setHabilita_Manutencao(manutencao);
    // The date is a fixed filler, since the setting is a full date and time; Carrega takes back
    // just the time.
    c.setHorario_Primei_Mant(QDateTime(QDate(2000, 1, 1), horarioManutencao));
    c.setDias_Mant(DiasMant(diasManutencao));
}

void TPaginasConfiguracao::CopiaEm(TMonitoramento& m) const {
    // With communication off the stored port is kept, so a port that Carrega put in its place for
    // display is not written.
    if (comunicacaoAtivada) m.setPorta_Serial(portaSerial.toInt());
    m.setComunicacao_Ativada(comunicacaoAtivada);
    m.setNum_receptora(QString::number(numReceptora));
    m.setGrupo_receptora(QString::number(grupoReceptora));
    // A stored speed or data-bit count that the list does not offer is kept.
    if (!baudrate.isEmpty()) m.setbaudrate(baudrate.toInt());
    if (!databits.isEmpty()) m.setdatabits(databits.toInt());
    // These positions are cast and, for the parity, used as an index without a check: paridade
    // must be from 0 to 2.
    m.setstopbit(TStopBits(stopbit));
    m.setProtocolo(TProtocoloComunicacao(protocolo));
    m.setparidade(kParidades[paridade]);
    m.setFormato_Data_MCDI(formatoDataMCDI);
    m.setSoftware_SSM(softwareSSM);
    m.setIntervalo_heartbeat(quint32(freqHeartBeat));
    m.setIntervalo_heartbeat_perdido(quint32(freqHeartBeatFalha));
    m.setGetNum_tentativas_heartbeat(numTentativasHeartBeat);
    // Not a choice on the pages: each save sets this same character, replacing what was stored.
    m.setCaractere_Resposta(QString(QChar(0x06)));
}

void TPaginasConfiguracao::CopiaEm(TEventosInternos& e) const {
    e.setConta(Texto(TCampo::Conta));
    e.setParticao(Texto(TCampo::Particao));
    e.setZona(Texto(TCampo::Zona));
    // Code and permission are written for each of the rows, including those whose event is not to
    // be sent, so a switched-off event keeps its code.
    for (int i = 0; i < NumeroDeLinhasEventos; ++i) {
        e.setCodigo(kLinhas[i].tipo, Texto(campoCodigo(i)));
        e.setPermissao(kLinhas[i].tipo, enviar[i]);
    }
}

void TPaginasConfiguracao::CopiaEm(TConfigArquivoIni& ini) const {
    ini.DB_IP = Texto(TCampo::Ip);
    ini.DB_Porta = Texto(TCampo::PortaBd);
    const QString& arquivo = Texto(TCampo::PathBd);
    const qsizetype posicao = arquivo.indexOf(kArquivoBanco);
    // Undoes what Carrega joined. In "C:/Dados/BD.FDB" the name is found at 9 and its 6 characters
    // are removed (sizeof counts the closing zero as well), leaving "C:/Dados/" with its
    // separator. The search is case-sensitive, and a text without the name gives an empty DB_Path.
    ini.DB_Path = posicao < 0 ? QString() : QString(arquivo).remove(posicao, qsizetype(sizeof kArquivoBanco - 1));
    ini.NumEventoExibir = numEventos;
    // When no sound is chosen the default name is stored, not an empty path.
    ini.PathSomEvento = somEvento.Caminho(kSomEventoPadrao);
    ini.PathSomFalha = somFalha.Caminho(kSomFalhaPadrao);
}

TCabecalhoRelatorio TPaginasConfiguracao::Cabecalho() const {
    // Filled by position, so the order must match the members of TCabecalhoRelatorio.
    return {Texto(TCampo::Nome), Texto(TCampo::Cidade), Texto(TCampo::Telefone), logo};
}

// Reports the first problem only, so several empty fields are answered one at a time, in the order
// of kCampos. It looks for missing values and does not judge what a filled field contains.
std::optional<TFalhaValidacao> TPaginasConfiguracao::Valida() const {
    for (const TDescricaoCampo& c : kCampos)
        if (c.obrigatorio && Texto(c.campo).isEmpty())
            return TFalhaValidacao{c.campo, "Este campo deve ser preenchido"};
    // No text field is at fault here, hence the empty field in the answer; callers must allow for
    // it before looking up a description.
    if (comunicacaoAtivada && portaSerial.isEmpty())
        return TFalhaValidacao{std::nullopt,
                               "Não existe porta serial disponível neste computador. Desative a comunicação "
                               "serial ou instale uma porta serial."};
    return std::nullopt;
}

// Unmarking leaves the protocol at CMPLUS: the earlier choice is not remembered.
void TPaginasConfiguracao::MarcaSoftwareSSM(bool marcado) {
    softwareSSM = marcado;
    if (marcado) protocolo = int(TProtocoloComunicacao::pcCMPLUS);
}

// Computed from the current values, so ask again after any of them changes. With communication on,
// marking the SSM software gives true, false, false: the second needs it unmarked, and the third
// needs MCDI while marking selects CMPLUS.
THabilitacaoMonitoramento TPaginasConfiguracao::HabilitacaoMonitoramento() const {
    return {comunicacaoAtivada, comunicacaoAtivada && !softwareSSM, protocolo == int(TProtocoloComunicacao::pcMCDI)};
}

// Unless the intervals are set by hand, each becomes one less than its timeout, so that a keep
// alive is due before the time runs out: a timeout of 10 gives an interval of 9. CopiaEm does not
// call this, so it must run first for the derived intervals to be stored.
void TPaginasConfiguracao::AplicaKeepAliveManual() {
    if (keepAliveManual) return;
    intervaloGPRS = timeoutGPRS - 1;
    intervaloEthernet = timeoutEthernet - 1;
}

// linha must be a valid row of kLinhas. For row 0 the field becomes "1250"; whether the event is
// sent, in enviar, is left as it is.
void TPaginasConfiguracao::RestauraPadraoEvento(int linha) {
    Texto(campoCodigo(linha)) = QString::number(kLinhas[linha].padrao);
}

void TPaginasConfiguracao::RestauraPadraoEventos() {
    for (int i = 0; i < NumeroDeLinhasEventos; ++i) RestauraPadraoEvento(i);
}

// Changes just the values held here; the stored heading stays until Cabecalho's answer is saved.
// pastaDoPrograma must end with a separator, and a logo file that cannot be opened leaves the logo
// empty rather than keeping the previous one.
void TPaginasConfiguracao::RestauraPadraoCabecalho(const QString& pastaDoPrograma) {
    Texto(TCampo::Nome) = "NOME DA EMPRESA";
    Texto(TCampo::Cidade) = "CIDADE";
    Texto(TCampo::Telefone) = "(00) 0000-0000";
    QFile arquivo(pastaDoPrograma + "LOGOKRV.bmp");
    logo = arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

// The four alarms share one failure sound, so its choice matters as soon as one of them is on.
bool TPaginasConfiguracao::SomFalhaHabilitado() const {
    return alarmeDispPendente || alarmeFalhaComSerial || alarmeFalhaInternet || alarmeFalhaServico;
}

// Item 2, which depends on a serial failure, counts as enabled too, because its sound may still be
// needed.
bool TPaginasConfiguracao::SomEventoHabilitado() const { return notificacao != 0; }

}  // namespace console
