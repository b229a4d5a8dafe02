#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "console/TPaginasConfiguracao.h"

using namespace console;
using namespace dados;

namespace {

// Settings rows as a database would hold them.
struct Linhas {
    Linhas() {
        config.setPorta(2033);
        config.setEndereco_IP_Servidor("127.0.0.1");
        config.setAviso_chegada_eventos("HAB");
        config.setTime_Out_Keep_Alive_GPRS_Default(10);
        config.setTime_Out_Keep_Alive_ETHE_Default(5);
        config.setTime_Out_Desconectar_Default(2);
        config.setIntervaloKeepAliveGPRS_Default(4);
        config.setIntervaloKeepAliveEth_Default(3);
        config.setHabilita_Keep_Alive_Automatico_Default(true);
        config.setHorario_Primei_Mant(QDateTime(QDate(2000, 1, 1), QTime(3, 30)));
        config.setDias_Mant("TFFFFFT");
        config.setIniciar_Com_Windows_Ativado(true);
        monit.setPorta_Serial(7);
        monit.setComunicacao_Ativada(true);
        monit.setNum_receptora("5");
        monit.setGrupo_receptora("3");
        monit.setbaudrate(9600);
        monit.setdatabits(8);
        monit.setstopbit(TStopBits::sbTwo);
        monit.setparidade(TParity::ptEven);
        monit.setProtocolo(TProtocoloComunicacao::pcMCDI);
        monit.setFormato_Data_MCDI("MM/DD");
        monit.setIntervalo_heartbeat(20);
        monit.setIntervalo_heartbeat_perdido(5);
        monit.setGetNum_tentativas_heartbeat(3);
        eventos.setConta("9999");
        eventos.setParticao("01");
        eventos.setZona("001");
        for (const TLinhaEventoInterno& l : LinhasEventosInternos()) {
            eventos.setCodigo(l.tipo, QString::number(l.padrao + 1));
            eventos.setPermissao(l.tipo, l.padrao % 2 == 0);
        }
        ini.DB_IP = "10.0.0.1";
        ini.DB_Porta = "3051";
        ini.NumEventoExibir = 250;
    }
    TPaginasConfiguracao carregadas(const QStringList& portas = {"1", "7"}) const {
        TPaginasConfiguracao p;
        p.Carrega(config, monit, eventos, ini, {"Empresa", "Cidade", "(11) 5555-0000", "BM.."}, portas, "/sons/");
        return p;
    }
    TConfiguracoes config;
    TMonitoramento monit;
    TEventosInternos eventos;
    TConfigArquivoIni ini{"/dados/"};
};

}  // namespace

// What the rows hold reaches the pages, and the pages copy it back unchanged.
TEST(TPaginasConfiguracaoTest, CarregaECopiaDeVolta) {
    const Linhas l;
    const TPaginasConfiguracao p = l.carregadas();
    EXPECT_EQ(p.notificacao, 1);  // "HAB": "Ativar"
    EXPECT_EQ(TPaginasConfiguracao::ItensParidade[p.paridade], "PAR");
    EXPECT_EQ(TPaginasConfiguracao::ItensStopbit[p.stopbit], "2");
    EXPECT_EQ(TPaginasConfiguracao::ItensProtocolo[p.protocolo], "MCDI");
    EXPECT_EQ(p.portaSerial, "7");
    EXPECT_EQ(p.baudrate, "9600");
    EXPECT_EQ(p.numReceptora, 5);
    EXPECT_EQ(p.diasManutencao, (std::array<bool, 7>{true, false, false, false, false, false, true}));
    EXPECT_EQ(p.horarioManutencao, QTime(3, 30));
    EXPECT_EQ(p.Texto(TCampo::PathBd), "/dados/BD.FDB");
    EXPECT_EQ(p.Texto(TCampo::PrimeiroCodigo), "1251");

    TConfiguracoes config;
    TMonitoramento monit;
    TEventosInternos eventos;
    p.CopiaEm(config);
    p.CopiaEm(monit);
    p.CopiaEm(eventos);
    EXPECT_EQ(config.Porta(), 2033);
    EXPECT_EQ(config.Aviso_chegada_eventos(), "HAB");
    EXPECT_EQ(config.Time_Out_Desconectar_Default(), 2);
    EXPECT_EQ(config.IntervaloKeepAliveGPRS_Default(), 4);
    EXPECT_EQ(config.Horario_Primei_Mant().time(), QTime(3, 30));
    EXPECT_EQ(config.Dias_Mant(), "TFFFFFT");
    EXPECT_EQ(monit.Porta_Serial(), 7);
    EXPECT_EQ(monit.Num_receptora(), "05");
    EXPECT_EQ(monit.Grupo_receptora(), "3");
    EXPECT_EQ(monit.baudrate(), 9600);
    EXPECT_EQ(monit.databits(), 8);
    EXPECT_EQ(monit.stopbit(), TStopBits::sbTwo);
    EXPECT_EQ(monit.paridade(), TParity::ptEven);
    EXPECT_EQ(monit.Protocolo(), TProtocoloComunicacao::pcMCDI);
    EXPECT_EQ(monit.Formato_Data_MCDI(), "MM/DD");
    EXPECT_EQ(monit.Intevalo_heartbeat(), 20u);
    EXPECT_EQ(monit.Caractere_Resposta(), QString(QChar(6)));
    for (const TLinhaEventoInterno& linha : LinhasEventosInternos()) {
        EXPECT_EQ(eventos.Codigo(linha.tipo), l.eventos.Codigo(linha.tipo)) << linha.rotulo;
        EXPECT_EQ(eventos.Permissao(linha.tipo), l.eventos.Permissao(linha.tipo)) << linha.rotulo;
    }
    EXPECT_EQ(eventos.Conta(), "9999");
    EXPECT_EQ(eventos.Particao(), "01");
}

// The list items and the stored values, both ways.
TEST(TPaginasConfiguracaoTest, TabelasDeItens) {
    const struct {
        int item;
        const char* aviso;
    } avisos[] = {{0, "DESAB"}, {1, "HAB"}, {2, "FALHA"}};
    const struct {
        int item;
        TParity paridade;
    } paridades[] = {{0, TParity::ptNone}, {1, TParity::ptEven}, {2, TParity::ptOdd}};
    Linhas l;
    for (const auto& a : avisos) {
        l.config.setAviso_chegada_eventos(a.aviso);
        TPaginasConfiguracao p = l.carregadas();
        EXPECT_EQ(p.notificacao, a.item) << a.aviso;
        p.notificacao = a.item;
        TConfiguracoes c;
        p.CopiaEm(c);
        EXPECT_EQ(c.Aviso_chegada_eventos(), a.aviso);
    }
    for (const auto& c : paridades) {
        l.monit.setparidade(c.paridade);
        TPaginasConfiguracao p = l.carregadas();
        EXPECT_EQ(p.paridade, c.item);
        TMonitoramento m;
        m.setbaudrate(1);
        p.CopiaEm(m);
        EXPECT_EQ(m.paridade(), c.paridade) << c.item;
    }
    // A stored word the list does not know leaves the list as it was.
    l.config.setAviso_chegada_eventos("XYZ");
    EXPECT_EQ(l.carregadas().notificacao, 0);
}

// Monday and Friday are "FTFFFTF"; an unticked serial link keeps the stored
// port; a stored speed the list does not offer is kept.
TEST(TPaginasConfiguracaoTest, DiasPortaSerialEValoresForaDaLista) {
    Linhas l;
    l.monit.setbaudrate(14400);
    TPaginasConfiguracao p = l.carregadas();
    p.diasManutencao = {false, true, false, false, false, true, false};
    TConfiguracoes c;
    p.CopiaEm(c);
    EXPECT_EQ(c.Dias_Mant(), "FTFFFTF");
    EXPECT_TRUE(c.Iniciar_Com_Windows_Ativado() == false);  // not the pages' to set

    EXPECT_TRUE(p.baudrate.isEmpty());
    p.comunicacaoAtivada = false;
    p.portaSerial = "1";
    TMonitoramento m = l.monit;
    p.CopiaEm(m);
    EXPECT_EQ(m.Porta_Serial(), 7);
    EXPECT_EQ(m.baudrate(), 14400);
}

// The serial port list: COM numbers only, in number order; a stored port that
// is not present selects the first one present, or none.
TEST(TPaginasConfiguracaoTest, ListaDePortasSeriais) {
    EXPECT_EQ(NumerosDasPortas({"COM1", "COM3", "COM12", "/dev/ttyUSB0"}), QStringList({"1", "3", "12"}));
    Linhas l;
    EXPECT_EQ(l.carregadas({"3", "4"}).portaSerial, "3");
    EXPECT_EQ(l.carregadas({}).portaSerial, "");
}

// The SSM box selects CMPLUS and leaves only the port list (and itself)
// usable; the MCDI format follows the protocol; the whole serial panel
// follows the link box.
TEST(TPaginasConfiguracaoTest, RegrasSSMEMCDI) {
    Linhas l;
    l.monit.setProtocolo(TProtocoloComunicacao::pcSurgard);
    TPaginasConfiguracao p = l.carregadas();
    EXPECT_FALSE(p.HabilitacaoMonitoramento().formatoMCDI);
    p.protocolo = int(TProtocoloComunicacao::pcMCDI);
    EXPECT_TRUE(p.HabilitacaoMonitoramento().formatoMCDI);

    p.MarcaSoftwareSSM(true);
    EXPECT_EQ(TPaginasConfiguracao::ItensProtocolo[p.protocolo], "CMPLUS");
    const THabilitacaoMonitoramento h = p.HabilitacaoMonitoramento();
    EXPECT_TRUE(h.portaSerial);
    EXPECT_FALSE(h.parametros);
    EXPECT_FALSE(h.formatoMCDI);
    p.MarcaSoftwareSSM(false);
    EXPECT_TRUE(p.HabilitacaoMonitoramento().parametros);
    EXPECT_EQ(TPaginasConfiguracao::ItensProtocolo[p.protocolo], "CMPLUS");  // unticking keeps the protocol

    p.comunicacaoAtivada = false;
    EXPECT_FALSE(p.HabilitacaoMonitoramento().portaSerial);
    EXPECT_FALSE(p.HabilitacaoMonitoramento().parametros);
}

// The internal events' defaults, the manual keep-alive rule and the sound panels.
TEST(TPaginasConfiguracaoTest, PadroesKeepAliveESons) {
    Linhas l;
    TPaginasConfiguracao p = l.carregadas();
    p.RestauraPadraoEventos();
    EXPECT_EQ(p.Texto(TCampo::PrimeiroCodigo), "1250");                    // "Falha de Keep Alive"
    EXPECT_EQ(p.Texto(TCampo(int(TCampo::PrimeiroCodigo) + 10)), "3253");  // "Reset do software"

    p.AplicaKeepAliveManual();  // manual: the intervals stay
    EXPECT_EQ(p.intervaloGPRS, 4);
    p.keepAliveManual = false;
    p.AplicaKeepAliveManual();
    EXPECT_EQ(p.intervaloGPRS, 9);
    EXPECT_EQ(p.intervaloEthernet, 4);

    p.notificacao = 0;
    EXPECT_FALSE(p.SomEventoHabilitado());
    EXPECT_FALSE(p.SomFalhaHabilitado());
    p.alarmeFalhaServico = true;
    EXPECT_TRUE(p.SomFalhaHabilitado());
}

// The save's checks, in the pages' order: the first empty text field (shown
// or not), then a ticked serial link without a port.
TEST(TPaginasConfiguracaoTest, Validacao) {
    Linhas l;
    TPaginasConfiguracao p = l.carregadas();
    EXPECT_FALSE(p.Valida().has_value());
    p.Texto(TCampo::Telefone).clear();
    p.Texto(TCampo::PortaBd).clear();
    ASSERT_TRUE(p.Valida().has_value());
    EXPECT_EQ(p.Valida()->campo, TCampo::Telefone);
    EXPECT_EQ(p.Valida()->mensagem, "Este campo deve ser preenchido");
    EXPECT_EQ(DescricaoCampo(*p.Valida()->campo).pagina, TPagina::Relatorio);

    // An empty database address is the embedded engine.
    p.Texto(TCampo::Telefone) = "1";
    p.Texto(TCampo::PortaBd) = "3051";
    p.Texto(TCampo::Ip).clear();
    EXPECT_FALSE(p.Valida().has_value());

    p = l.carregadas({});
    EXPECT_FALSE(p.Valida()->campo.has_value());
    EXPECT_TRUE(p.Valida()->mensagem.startsWith("Não existe porta serial disponível"));
    p.comunicacaoAtivada = false;
    EXPECT_FALSE(p.Valida().has_value());
}

// config.ini from the pages: the database file without its "BD.FDB", each
// sound from its own list's folder, or the built-in name.
TEST(TPaginasConfiguracaoTest, ArquivoIni) {
    QTemporaryDir eventos, falhas;
    for (const QString& f : {eventos.filePath("a.wav"), falhas.filePath("b.wav"), falhas.filePath("c.wav")}) {
        QFile arquivo(f);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    }
    Linhas l;
    l.ini.PathSomEvento = eventos.filePath("a.wav");
    l.ini.PathSomFalha = falhas.filePath("gone.wav");  // no longer there
    TPaginasConfiguracao p = l.carregadas();
    EXPECT_EQ(p.somEvento.pasta, eventos.path() + "/");
    EXPECT_EQ(p.somEvento.escolhido, "a.wav");
    EXPECT_EQ(p.somFalha.pasta, "/sons/");
    EXPECT_TRUE(p.somFalha.escolhido.isEmpty());

    TConfigArquivoIni ini("/x/");
    ini.PortaProgramador = "5000";
    p.CopiaEm(ini);
    EXPECT_EQ(ini.PathSomEvento, eventos.filePath("a.wav"));
    EXPECT_EQ(ini.PathSomFalha, "ALERT");
    EXPECT_EQ(ini.DB_Path, "/dados/");
    EXPECT_EQ(ini.DB_IP, "10.0.0.1");
    EXPECT_EQ(ini.NumEventoExibir, 250);
    EXPECT_EQ(ini.PortaProgramador, "5000");

    p.somFalha = ListaDeSons(falhas.filePath("c.wav"), "/sons/");
    EXPECT_EQ(p.somFalha.arquivos, QStringList({"b.wav", "c.wav"}));
    p.somEvento.escolhido.clear();
    p.Texto(TCampo::PathBd) = "/outra/pasta/";
    p.CopiaEm(ini);
    EXPECT_EQ(ini.PathSomFalha, falhas.filePath("c.wav"));
    EXPECT_EQ(ini.PathSomEvento, "EVENT");
    EXPECT_EQ(ini.DB_Path, "");
}
