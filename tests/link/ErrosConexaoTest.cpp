/*
 * Checks what the user is told about a link and what follows: error boxes, the closing of the
 * progress window, the Ethernet dialog, the waiting texts and the debug log. Most tests go through
 * a table of inputs and results. The error display runs against fake windows that record each
 * call, which makes the order of effects visible, and the closing and address tests work on the
 * bytes of a TImagem.
 */
#include <gtest/gtest.h>

#include "JanelasEnlaceFalsas.h"
#include "link/ConexaoEthernet.h"
#include "link/FechamentoProgresso.h"
#include "link/TDepuracaoEnlace.h"
#include "link/TExibicaoErros.h"
#include "link/TextosAguarde.h"

using namespace enlace;

TEST(ErrosConexaoTest, TableRowsAndUnknownCodes) {
    struct Caso {
        int codigo;
        TCaixaErro caixa;
        const char* texto;
    };
    // Codes without a row of their own, such as 9 and 10051, get the general text with the number
    // added. Code 25 has neither box nor text.
    const Caso casos[] = {
        {3, TCaixaErro::Nota, "Sem portadora!"},
        {14, TCaixaErro::Aviso,
         "Modem não responde!\rVerifique se o modem está conectado ao computador ou reinicie o modem."},
        {25, TCaixaErro::Nenhuma, ""},
        {9, TCaixaErro::Aviso, "Falha na conexão: 9"},
        {10051, TCaixaErro::Aviso, "Falha na conexão: 10051"},
        {10065, TCaixaErro::Aviso,
         "Sem rota para o dispositivo remoto. Verifique se o IP de destino está programado corretamente. 10065"},
        {11001, TCaixaErro::Aviso,
         "Sem rota para o dispositivo remoto. Verifique se o IP de destino está programado corretamente. 11001"},
    };
    for (const Caso& c : casos) {
        const TErroConexao e = ErroConexao(c.codigo);
        EXPECT_EQ(e.caixa, c.caixa) << c.codigo;
        EXPECT_EQ(e.texto, QString::fromUtf8(c.texto)) << c.codigo;
    }
}

TEST(ErrosConexaoTest, EffectsAroundTheMessageAndNoStacking) {
    JanelasEnlaceFalsas janelas;
    TExibicaoErros erros(janelas);
    // The fake runs this while the first message is open, so code 18 arrives in the middle of code
    // 22 and must leave no trace in the calls.
    janelas.aoMostrar = [&] { erros.MostraErroConexao(18); };  // a second error while the first shows
    erros.MostraErroConexao(22);
    EXPECT_EQ(janelas.chamadas,
              (QStringList{"cancela progresso", "termina 147 1 1", "mensagem 1: Dispositivo não responde!"}));
    EXPECT_FALSE(erros.FalhaLink);
    // The mark is cleared once the message closes; if it stayed set, later errors would not be
    // shown.
    EXPECT_FALSE(erros.ErroExibido());

    janelas.aoMostrar = {};
    janelas.chamadas.clear();
    erros.MostraErroConexao(25);
    // Code 25 shows no message: it disconnects, ends the progress with other arguments and leaves
    // FalhaLink set.
    EXPECT_EQ(janelas.chamadas, (QStringList{"desconecta todos 1", "termina 147 0 1"}));
    EXPECT_TRUE(erros.FalhaLink);
}

TEST(FechamentoProgressoTest, ResetLockProductAndVersionChecks) {
    TImagem tela{};
    const int b = 63 * kBytesPorBloco;
    // A reading over cable or Ethernet for product 161; the three copies below each change one
    // flag.
    const TEntradaFechamento leitura{.leituraDispositivo = true, .caboOuEthernet = true, .produto = 161};
    struct Caso {
        const char* nome;
        TEntradaFechamento entrada;
        quint8 produto;
        quint8 versao;
        TDesfechoFechamento desfecho;
    };
    TEntradaFechamento trava = leitura;
    trava.travaReset = true;
    TEntradaFechamento cancelada = leitura;
    cancelada.cancelado = true;
    TEntradaFechamento falha = leitura;
    falha.falhaLink = true;
    // A cancelled reading skips the product check, and a failed link comes before both checks,
    // even with a wrong product and a refused version. Product byte 0 matches any product, and
    // 0xFF counts as 4, which is not 161.
    const Caso casos[] = {
        {"reset lock first", trava, 161, 0x35, TDesfechoFechamento::TravaReset},
        {"product byte 0 is any product", leitura, 0, 0x35, TDesfechoFechamento::Aceito},
        {"another product", leitura, 160, 0x35, TDesfechoFechamento::ProdutoIncompativel},
        {"another product, cancelled", cancelada, 160, 0x35, TDesfechoFechamento::Aceito},
        {"0xFF is product 4", leitura, 0xFF, 0x35, TDesfechoFechamento::ProdutoIncompativel},
        {"refused version", leitura, 161, 0x70, TDesfechoFechamento::VersaoIncompativel},
        {"a failed link applies nothing", falha, 160, 0x70, TDesfechoFechamento::NadaAAplicar},
    };
    for (const Caso& c : casos) {
        // Offsets 17 and 14 of block 63 hold the product and the version. Both are rewritten in
        // each round because the image is shared.
        tela[b + 17] = c.produto;
        tela[b + 14] = c.versao;
        const TFechamento f = FechaProgresso(c.entrada, tela);
        EXPECT_EQ(f.desfecho, c.desfecho) << c.nome;
        if (f.desfecho == TDesfechoFechamento::Aceito) EXPECT_EQ(f.versao, c.versao) << c.nome;
    }
}

TEST(ConexaoEthernetTest, DialogChecks) {
    struct Caso {
        const char* ip;
        const char* porta;
        const char* senha;
        std::optional<TCampoDialogo> recusa;
    };
    // The password may be empty or have four or six digits, so five are refused. A port of 0 is
    // refused like an empty one.
    const Caso casos[] = {
        {"", "2000", "", TCampoDialogo::IP},          {"10.0.0.1", "", "", TCampoDialogo::Porta},
        {"10.0.0.1", "0", "", TCampoDialogo::Porta},  {"10.0.0.1", "2000", "12345", TCampoDialogo::Senha},
        {"10.0.0.1", "2000", "", std::nullopt},       {"10.0.0.1", "2000", "1234", std::nullopt},
        {"10.0.0.1", "2000", "123456", std::nullopt},
    };
    for (const Caso& c : casos) {
        const auto r = ConfereConexaoEthernet(c.ip, c.porta, c.senha);
        // Reduces the refusal to its field, so that an accepted entry compares as nullopt.
        EXPECT_EQ(r ? std::optional(r->campo) : std::nullopt, c.recusa) << c.ip << "/" << c.porta << "/" << c.senha;
    }
    EXPECT_TRUE(TeclaIP('@'));
    EXPECT_FALSE(TeclaIP(' '));
    EXPECT_FALSE(TeclaDigito('a'));
}

TEST(ConexaoEthernetTest, AddressWrittenAcrossTheBlockEdgeAndReadBack) {
    TImagem imagem{};
    EXPECT_FALSE(LeCampo(imagem, kCampoIP));  // five zero bytes: never written
    // The IP field is 36 bytes long, from the start of block 0 to offset 11 of block 1. The text
    // goes in plain order, and the rest becomes 0xFF, which ends it when read.
    EscreveCampo(imagem, kCampoIP, "192.168.0.10");
    for (int i = 0; i < 12; ++i) EXPECT_EQ(imagem[i], quint8("192.168.0.10"[i]));
    for (int i = 12; i < 36; ++i) EXPECT_EQ(imagem[i], 0xFF) << i;  // block 0 to offset 23, block 1 to offset 11
    // The byte after the field must stay untouched, since the port begins there.
    EXPECT_EQ(imagem[36], 0);
    EXPECT_EQ(LeCampo(imagem, kCampoIP), "192.168.0.10");
    EscreveCampo(imagem, kCampoPorta, "2001");
    EXPECT_EQ(imagem[kBytesPorBloco + 12], '2');
    EXPECT_EQ(LeCampo(imagem, kCampoPorta), "2001");
}

TEST(TextosAguardeTest, CommandAndMonitorTexts) {
    EXPECT_EQ(TextoAguarde(0x88).texto, "Aguarde! Recebendo programação do dispositivo.");
    EXPECT_EQ(TextoAguarde(0x82).valorMaximo, 8);
    EXPECT_EQ(TextoAguarde(0xCA, true).texto, "Aguarde! Enviando data e hora para o painel.");
    EXPECT_TRUE(TextoAguarde(0x36).texto.isEmpty());
    // With false as the third argument the partition counts from 0, so 2 is C; with true it counts
    // from 1, so 2 is B.
    EXPECT_EQ(TextoAguardeMonitor(1, 2, false).texto, "Aguarde! Armando a partição C.");
    EXPECT_EQ(TextoAguardeMonitor(2, 2, true).texto, "Aguarde! Desarmando a partição B.");
    EXPECT_EQ(TextoAguardeMonitor(3, 0, false).texto, "Aguarde! Acionando a PGM 1.");
    EXPECT_EQ(TextoAguardeMonitor(24, 0, false).texto, "      Aguarde! Atualizando status do painel.");
}

// The operations' texts by the button tag sent with them.
TEST(TextosAguardeTest, OperationTextsByTheSentTag) {
    const struct {
        quint8 subComando, parametro;
        bool monitor70;
        // The partition counts from 0 when monitor70 is true and from 1 when it is false: 1 is B
        // in the second row and A in the third. PGM numbers count from 1 in both cases.
        const char* texto;
    } casos[] = {
        {1, 0, true, "Aguarde! Armando a partição A."},
        {2, 1, true, "Aguarde! Desarmando a partição B."},
        {1, 1, false, "Aguarde! Armando a partição A."},
        {2, 4, false, "Aguarde! Desarmando a partição D."},
        {3, 1, true, "Aguarde! Acionando a PGM 1."},
        {4, 4, false, "Aguarde! Desacionando a PGM 4."},
        {5, 0xFF, false, "Aguarde! Inibindo zona(s)."},
        {24, 0, true, "      Aguarde! Atualizando status do painel."},
    };
    for (const auto& c : casos) {
        const TAguarde a = TextoAguardeOperacao(c.subComando, c.parametro, c.monitor70);
        EXPECT_EQ(a.texto, QString::fromUtf8(c.texto)) << int(c.subComando) << " " << int(c.parametro);
        EXPECT_EQ(a.mostrador, TMostrador::Barra);
    }
}

TEST(TDepuracaoEnlaceTest, PasswordOfTheIdentificationFrameIsMasked) {
    TDepuracaoEnlace d;
    // The three bytes after the command, 12 34 FF, hold the password. They are logged as 2A, the
    // code of '*', and so is the last byte of the frame.
    QByteArray quadro = QByteArray("\xB3\x74\x12\x34\xFF\x04", 6) + QByteArray(45, '\0');
    quadro += char(0x5A);
    const QStringList linhas = d.Enviado(quadro);
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_TRUE(linhas[1].startsWith("Comd. TX: [B3] [74] [2A] [2A] [2A] [04] ")) << linhas[1].toStdString();
    EXPECT_TRUE(linhas[1].endsWith("[2A] "));
    EXPECT_FALSE(linhas[1].contains("[12]"));
    EXPECT_EQ(d.Enviados, 1);
    d.Enviado("ATH0\r", true);  // skipped: not counted
    d.RxCorreto = 1;
    // One correct reply to one counted frame gives 100; had the skipped modem command been
    // counted, it would be 50.
    EXPECT_DOUBLE_EQ(d.Percentual(d.RxCorreto), 100.0);
    d.LixoTX = "xx";
    EXPECT_EQ(d.ComLixo("\xB3\x36"), QByteArray("\xB3\x36")) << "only while the window shows";
    d.JanelaVisivel = true;
    EXPECT_EQ(d.ComLixo("\xB3\x36"), QByteArray("xx\xB3\x36"));
    // The extra bytes go before a frame but not before a modem command, even with the window open.
    EXPECT_EQ(d.ComLixo("ATH0\r"), QByteArray("ATH0\r"));
    // Resets the count of correct replies along with the sent ones, so the percentage starts again
    // from nothing.
    d.ZeraEnviados();
    EXPECT_EQ(d.RxCorreto, 0);
}
