/*
 * Runs a module editor against a simulated module and a test database, for the receiver and for
 * the T520 Ethernet. Pages are read from the module into the editor's image, edits change that
 * image, and sends write blocks of it back. A linked test calls liga first, then starts a read or
 * a send, and has to pump it with roda before it looks at the result. A refused send comes back as
 * a value naming page and field, and an empty one means that the send was accepted.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "DMDeTeste.h"
#include "TransporteFalso.h"
#include "campos/ConfereTabela.h"
#include "campos/Enderecos.h"
#include "platform/ManualClock.h"
#include "programmer/modules/TCadastroModulo.h"
#include "programmer/modules/TEditorModulo.h"
#include "programmer/modules/TabelaReceptora.h"
#include "programmer/modules/TabelaT520Eth.h"
#include "sim/SimPainelProgramacao.h"

using namespace programador;
using campos::Posicao;

namespace {

// A module editor (the receiver's unless told) on a programmer database of
// its own, linked when asked to a simulated module on a manual clock. The
// module holds 0xFF but for its addresses' zero bytes, its identity and its
// product byte.
struct EditorReceptora {
    explicit EditorReceptora(const TDescricaoEditorModulo& descricao = DescricaoReceptora())
        : modulo(sim::SimPainelProgramacao::Modo::ComTag, descricao.produto), editor(descricao, db.dm, clock) {
        // These 64 blocks of 24 bytes are the 1536 that make up the editor's image.
        std::fill(modulo.imagem.begin(), modulo.imagem.begin() + 64 * 24, quint8(0xFF));
        // Addresses keep a zero in the middle of each group of three, so 192.168 is C0 00 A8.
        for (int i = 1; i < 24; i += 3) modulo.imagem[Posicao(52, i)] = 0;
        for (int i = 2; i < 24; ++i) modulo.imagem[Posicao(62, i)] = quint8('0' + i % 10);
        modulo.imagem[Posicao(63, 17)] = quint8(descricao.produto);
    }
    void abreNovoSemConta() {
        abreNovo();
        // The account is emptied after Abre, since opening loads the fields.
        editor.Motor().altera("edtConta", QString());
    }
    void abreNovo() {
        db.dm.DtSetPainel.Insere();
        cadastro.Abre();
    }
    void abre(int id) {
        db.dm.AbreRegistro(id);
        cadastro.Abre();
    }
    // Attaches the link without reading a page; pages are read when visited.
    void liga() { editor.IniciaEnlace(&transporte); }
    void roda() { RodaEnlace(*editor.Enlace(), transporte, clock); }
    // The blocks written since the last call.
    QList<int> escritos() {
        // Taking the list out of transporte also empties it, so a call can serve to discard
        // earlier traffic. Frames with 0xCA in their second byte are writes, and the third byte is
        // the block.
        QList<int> blocos;
        for (const QByteArray& q : std::exchange(transporte.enviados, {}))
            if (quint8(q[1]) == 0xCA) blocos << quint8(q[2]);
        return blocos;
    }
    QByteArray bytes(int posicao, int n) const {
        // The bytes are copied out of the working image, so posicao + n must stay within it.
        return QByteArray(reinterpret_cast<const char*>(editor.Imagens().Matriz.data()) + posicao, n);
    }
    QVariant coluna(int id, const QString& nome) {
        const dados::TClientDataSet linhas =
            db.acesso.ExecutaLeitura("select " + nome + " from KRV_PAINEL where ID_PAINEL = ?", {id});
        return linhas.IsEmpty() ? QVariant() : linhas.Valor(0, linhas.Campos().value(0));
    }

    // Order matters: db runs on clock, transporte points at modulo, and cadastro works on db.dm
    // and editor.
    platform::ManualClock clock;
    DMDeTeste db{clock};
    sim::SimPainelProgramacao modulo;
    TransporteFalso transporte{&modulo};
    TEditorModulo editor;
    TCadastroModulo cadastro{db.dm, editor};
};

QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }

}  // namespace

TEST(TabelaReceptora, BothModuleTablesPassTheTableCheck) {
    EXPECT_EQ(campos::ConfereTabela(TabelaReceptora(), campos::kTamanhoModulo64), QStringList());
    EXPECT_EQ(campos::ConfereTabela(TabelaT520Eth(), campos::kTamanhoModulo64), QStringList());
}

TEST(TEditorModulo, ReceiverFieldsEncodeAsTheDeviceKeepsThem) {
    // The text shown after the edit and the one shown after a reload can differ, since the image
    // keeps full digits or a default: PIN 12 is stored as 12 00 and comes back as 0012, and an
    // empty edtNumReceptora is stored as 01 and comes back as 1.
    struct Caso {
        const char* campo;
        QString valor;
        QString mostrado;
        int posicao;
        QByteArray bytes;
        QString relido;  // shown when the image is shown again
    };
    // Digits go two to a byte with the second byte first, so port 2034 is 34 20. The phone 123456
    // splits into 12 34 and 56 FF, giving 34 12 FF and FF 56 FF. Letters swap within threes: abc
    // is stored as bac.
    const Caso casos[] = {
        {"edtPortaIP1", "2034", "2034", Posicao(51, 9), Hex("3420"), "2034"},
        {"edtPortaIP1", "", "", Posicao(51, 9), Hex("ffff"), ""},
        {"edtPIN2", "12", "12", Posicao(51, 6), Hex("1200"), "0012"},
        {"edtConta", "1F34", "1F34", Posicao(49, 0), Hex("341f"), "1F34"},
        {"edtAPN1", "abcdefg", "abcdefg", Posicao(4, 0), Hex("626163656466ff67ff"), "abcdefg"},
        {"EdtTelefone1", "123456", "123456", Posicao(48, 0), Hex("3412ffff56ffffffffffffff"), "123456"},
        {"edtTempoReportAC", "75", "59", Posicao(49, 6), Hex("3b"), "59"},
        {"edtNumReceptora", "", "", Posicao(49, 3), Hex("01"), "1"},
        {"jvpdrsCOM_ETH_GATEWAY", "192.168.0.1", "192.168.0.1", Posicao(52, 12), Hex("c000a8000001"), "192.168.0.1"},
    };
    for (const Caso& c : casos) {
        EditorReceptora e;
        e.abreNovo();
        e.editor.Motor().altera(c.campo, c.valor);
        EXPECT_EQ(e.editor.Texto(c.campo), c.mostrado) << c.campo << " " << c.valor.toStdString();
        EXPECT_EQ(e.bytes(c.posicao, c.bytes.size()).toHex(), c.bytes.toHex()) << c.campo;
        // Shown back from the image as written.
        e.editor.CarregaImagem(e.editor.Matriz(), campos::EMotivo::Banco);
        EXPECT_EQ(e.editor.Texto(c.campo), c.relido) << c.campo;
    }
}

TEST(TEditorModulo, UntickingASimFillsItsBlocksAndThePageWriteSendsExactlyThem) {
    EditorReceptora e;
    // Offset 1 holds the first letter, because the first two of each group are swapped.
    e.modulo.imagem[Posicao(6, 1)] = 'a';   // APN2 "a"
    e.modulo.imagem[Posicao(56, 1)] = 'l';  // login2 "l"
    e.abreNovo();
    e.liga();
    e.editor.VisitaPagina(0);
    e.roda();
    // Each byte of block 62 from offset 2 on holds the last digit of its offset. Every third one
    // from 4 on is skipped, so offsets 2, 3, 5, 6, 8, 9, 11 and 12 give 23568912.
    EXPECT_EQ(e.editor.Texto("lblIMEI"), "235689124578013");
    e.editor.VisitaPagina(1);
    e.roda();
    EXPECT_EQ(e.editor.Texto("edtAPN2"), "a");
    e.editor.DefineNaoDetectar(2, false);
    for (int b : {6, 7, 56, 57}) EXPECT_EQ(e.bytes(b * 24, 24), QByteArray(24, char(0xFF))) << b;
    EXPECT_EQ(e.editor.Texto("edtAPN2"), "a") << "the text stays";
    e.editor.Motor().altera("edtPortaIPETHERNET", "80");
    // Drops the frames of the page reads, so that the next call lists the page write alone.
    e.escritos();
    bool enviado = false;
    EXPECT_FALSE(e.editor.EnviarPagina(1, &enviado));
    EXPECT_TRUE(enviado);
    e.roda();
    // Blocks 7 and 57 were erased too but already held 0xFF in the module, so only 6 and 56 differ
    // from what was read. Block 51 goes for the port.
    EXPECT_EQ(e.escritos(), (QList<int>{6, 51, 56}));
    EXPECT_EQ(e.modulo.imagem[Posicao(6, 1)], 0xFF);
    EXPECT_EQ(e.modulo.imagem[Posicao(51, 15)], 0x80);
}

TEST(TEditorModulo, EnviarTudoOnlyOnceBothPagesWereRead) {
    EditorReceptora e;
    e.abreNovo();
    e.liga();
    EXPECT_FALSE(e.editor.EnviarTudoHabilitado());
    e.editor.VisitaPagina(0);
    e.roda();
    EXPECT_FALSE(e.editor.EnviarTudoHabilitado());
    e.editor.VisitaPagina(1);
    e.roda();
    EXPECT_TRUE(e.editor.EnviarTudoHabilitado());
    // A page already read is not read again on its next visit.
    e.transporte.enviados.clear();
    e.editor.VisitaPagina(0);
    EXPECT_TRUE(e.transporte.enviados.isEmpty());
}

TEST(TEditorModulo, ANewClientsWriteSendsEveryBlockOfItsLists) {
    EditorReceptora e;
    e.abreNovo();
    e.editor.Motor().altera("edtConta", "1234");
    e.liga();
    // No page was read, so there is nothing to compare with and even unedited blocks go out.
    // EnviarTudo itself does not ask for the page visits that EnviarTudoHabilitado waits for.
    EXPECT_FALSE(e.editor.EnviarTudo());
    e.roda();
    EXPECT_EQ(e.escritos(), (QList<int>{4, 5, 6, 7, 38, 39, 40, 48, 49, 51, 52, 54, 55, 56, 57}));
    // Written in this link and unchanged since: nothing to send.
    bool enviado = true;
    // enviado starts true, so the false below proves that the call sets it even when it sends
    // nothing.
    e.editor.EnviarTudo(&enviado);
    EXPECT_FALSE(enviado);
}

TEST(TEditorModulo, SendsAndSavesNeedTheirFields) {
    EditorReceptora e;
    e.abreNovoSemConta();
    e.liga();
    const TRecusaModulo conta{0, "edtConta", "Campo requerido!", 3000};
    // The account belongs to page 0 but is required for a send of page 1 too.
    EXPECT_EQ(e.editor.EnviarPagina(1), conta);
    EXPECT_EQ(e.editor.EnviarTudo(), conta);
    EXPECT_TRUE(e.transporte.enviados.isEmpty());
    EXPECT_EQ(e.cadastro.ConfereGravacao(), (TRecusaModulo{0, "EdtNomeCliente", "Campo requerido!", 3000}));
    e.editor.Motor().altera("EdtNomeCliente", "Cliente");
    // The save check stops at the first missing field: the name, then the account.
    EXPECT_EQ(e.cadastro.ConfereGravacao(), conta);
}

TEST(TEditorModulo, ASavedClientReopensWithTheSameImageAndNothingToSave) {
    int id = 0;
    QByteArray salva;
    {
        EditorReceptora e;
        e.abreNovo();
        e.editor.Motor().altera("EdtNomeCliente", "Receptora");
        e.editor.Motor().altera("edtConta", "1F34");
        e.editor.Motor().altera("edtIP2", "monitor.example");
        EXPECT_TRUE(e.cadastro.HaAlteracao());
        const auto erro = e.cadastro.Grava();
        ASSERT_FALSE(erro) << erro->toStdString();
        EXPECT_FALSE(e.cadastro.HaAlteracao());
        id = e.db.dm.DtSetPainel.Valor("ID_PAINEL").toInt();
        salva = e.editor.Matriz();
        EXPECT_EQ(e.coluna(id, "PROGRAMACAO_LK").toByteArray(), salva);
        EXPECT_EQ(e.coluna(id, "COM_CONTA_PARTICAO_A").toString(), "1F34");
        EXPECT_EQ(e.coluna(id, "PRODUTO").toString(), "7");
        EXPECT_EQ(e.coluna(id, "COM_CONTA_PARTICAO_B").toString(), "----");
        // Reopened in the same database.
        e.abre(id);
        // Equal images show that reopening decodes and encodes without changing a byte.
        EXPECT_EQ(e.editor.Matriz(), salva);
        EXPECT_EQ(e.editor.Texto("edtConta"), "1F34");
        EXPECT_EQ(e.editor.Texto("EdtNomeCliente"), "Receptora");
        EXPECT_FALSE(e.cadastro.HaAlteracao());
        e.editor.Motor().altera("EdtNomeCliente", "Outra");
        EXPECT_TRUE(e.cadastro.HaAlteracao()) << "the name lives in the row";
    }
    EXPECT_EQ(salva.size(), 1536);
}

TEST(TEditorModulo, T520EthernetFieldsEncodeAsTheDeviceKeepsThem) {
    struct Caso {
        const char* campo;
        QString valor;
        int posicao;
        QByteArray bytes;
        QString relido;
    };
    // Ports are binary here, low byte first: 3000 is 0x0BB8, stored as B8 0B, where the receiver
    // keeps digits. Phone characters are ASCII on both sides of a 0xFF, 98 as 39 FF 38, and the
    // letter F fills the other 14 of the 16 places. A time of 25 is limited to 20, which is 0x14.
    const Caso casos[] = {
        {"edtPortaIPETHERNET1", "3000", Posicao(51, 15), Hex("b80b"), "3000"},
        {"edtPortaIPETHERNET2", "", Posicao(51, 18), Hex("ffff"), ""},
        {"edtEventoSMS2", "12", Posicao(25, 6), Hex("00ff0001ff02"), "0012"},
        {"edtTel1", "98", Posicao(21, 0), Hex("39ff38") + QByteArray::fromHex("46ff46").repeated(7), "98"},
        {"edtTel2", "", Posicao(22, 0), Hex("46ff46"), ""},
        {"edtTempDownload", "25", Posicao(48, 11), Hex("14"), "20"},
        {"edtEventoSupAlarme", "7", Posicao(48, 18), Hex("000007"), "007"},
        {"EdtNomeModulo", "Loja", Posicao(43, 0), Hex("6f4c6aff61ff"), "Loja"},
    };
    {
        // Without liga nothing is read from the module, so its identity digits cannot reach
        // lblIMEI either.
        EditorReceptora vazio(DescricaoT520Eth());
        vazio.abreNovo();
        EXPECT_EQ(vazio.editor.Texto("edtTel1"), "") << "a blank module's 0xFF bytes are no characters";
        EXPECT_EQ(vazio.editor.Texto("lblIMEI"), "");
        EXPECT_EQ(vazio.editor.Texto("lblMAC"), "");
    }
    for (const Caso& c : casos) {
        EditorReceptora e(DescricaoT520Eth());
        e.abreNovo();
        e.editor.Motor().altera(c.campo, c.valor);
        EXPECT_EQ(e.bytes(c.posicao, c.bytes.size()).toHex(), c.bytes.toHex()) << c.campo;
        e.editor.CarregaImagem(e.editor.Matriz(), campos::EMotivo::Banco);
        EXPECT_EQ(e.editor.Texto(c.campo), c.relido) << c.campo;
    }
}

TEST(TEditorModulo, T520EthernetListsWriteTheirBitsAndClearTheOthersTheyName) {
    EditorReceptora e(DescricaoT520Eth());
    e.abreNovo();
    auto& motor = e.editor.Motor();
    const int byte483 = Posicao(48, 3);
    motor.altera("cbbOpcoesDePGM", 1);
    EXPECT_EQ(e.editor.Texto("cbbOpcoesDePGM"), "por comando via software");
    EXPECT_TRUE(e.editor.CampoVisivel("cbbPGMcom_sem_retencao"));
    motor.altera("cbbOpcoesDePGM", 2);
    EXPECT_EQ(e.editor.Imagens().Matriz[byte483] & 0x03, 0x02) << "bit 1 set, bit 0 clear";
    EXPECT_FALSE(e.editor.CampoVisivel("cbbPGMcom_sem_retencao"));
    // A byte with both PGM bits and bits 6-7 set shows supervision; the
    // display's write clears 6-7.
    QByteArray imagem = e.editor.Matriz();
    // 0xC3 is 1100 0011. Loading picks the item from the bits and writes that item back, so both
    // top bits go and the low pair becomes 10 without an edit.
    imagem[byte483] = char(0xC3);
    e.editor.CarregaImagem(imagem, campos::EMotivo::Banco);
    EXPECT_EQ(e.editor.Texto("cbbOpcoesDePGM"), "para supervisão do painel");
    EXPECT_EQ(e.editor.Imagens().Matriz[byte483] & 0xC0, 0);
    EXPECT_EQ(e.editor.Imagens().Matriz[byte483] & 0x03, 0x02);
    motor.altera("cbbModoEnvio", 1);
    // The mask 0xE4 covers bits 2 and 5 to 7: item 1 sets bit 2 and leaves the other three clear.
    EXPECT_EQ(e.editor.Imagens().Matriz[Posicao(58, 0)] & 0xE4, 0x04);
}

TEST(TEditorModulo, T520EthernetDualModeToOneAddressNeedsTwoPorts) {
    EditorReceptora e(DescricaoT520Eth());
    e.abreNovo();
    auto& motor = e.editor.Motor();
    motor.altera("edtConta", "1234");
    motor.altera("cbbModoEnvio", 1);
    // The same address with the same port on both sides is what dual mode refuses; changing one
    // port is enough to pass.
    for (const char* ip : {"edtIP1", "edtIP2"}) motor.altera(ip, "monitor.example");
    for (const char* porta : {"edtPortaDestinoIP1", "edtPortaDestinoIP2"}) motor.altera(porta, "2034");
    e.liga();
    const TRecusaModulo duplo{1, "edtPortaDestinoIP2", QString::fromUtf8(campot520::kModoDuplo), 10000};
    EXPECT_EQ(e.editor.EnviarTudo(), duplo);
    EXPECT_EQ(e.editor.EnviarPagina(1), duplo);
    EXPECT_TRUE(e.transporte.enviados.isEmpty());
    EXPECT_FALSE(e.editor.EnviarPagina(0)) << "the other pages are not checked";
    e.roda();
    e.escritos();
    motor.altera("edtPortaDestinoIP2", "2035");
    bool enviado = false;
    EXPECT_FALSE(e.editor.EnviarTudo(&enviado));
    EXPECT_TRUE(enviado);
}

TEST(TEditorModulo, T520EthernetAddressRules) {
    EditorReceptora e(DescricaoT520Eth());
    e.abreNovo();
    auto& motor = e.editor.Motor();
    motor.altera("jvpdrsCOM_ETH_GATEWAY", "10.0.0.1");
    motor.altera("chkObterIP_auto", 1);
    EXPECT_EQ(e.editor.Imagens().Matriz[Posicao(51, 14)] & 1, 1);
    // Automatic addressing wipes the whole block to zeros, not to 0xFF, and the gateway typed
    // above goes with it.
    EXPECT_EQ(e.bytes(Posicao(52, 0), 24), QByteArray(24, '\0'));
    EXPECT_FALSE(e.editor.CampoHabilitado("jvpdrsCOM_ETH_DNS"));
    motor.altera("chkObterIP_auto", 0);
    EXPECT_TRUE(e.editor.CampoHabilitado("jvpdrsCOM_ETH_DNS"));
    // Through the receiving program the network settings are locked.
    e.db.dm.ModoDireto = true;
    // The record is already open when the flag changes, so the enabled state follows it without a
    // reload.
    for (const char* campo : {"chkObterIP_auto", "jvpdrsCOM_ETH_IP_LOCAL", "edtPortaIPETHERNET1"})
        EXPECT_FALSE(e.editor.CampoHabilitado(campo)) << campo;
    EXPECT_TRUE(e.editor.CampoHabilitado("edtIP1"));
    // A time left empty or at 0 becomes 1.
    motor.altera("edtTempPGM1", "0");
    // Leaving the field applies this rule, so the test calls SaiDoCampo after altera.
    e.editor.SaiDoCampo("edtTempPGM1");
    EXPECT_EQ(e.editor.Texto("edtTempPGM1"), "1");
}

TEST(TEditorModulo, T520EthernetEnviarTudoAfterItsThreePagesAndAnApnTicksItsSim) {
    EditorReceptora e(DescricaoT520Eth());
    e.modulo.imagem[Posicao(4, 1)] = 'a';  // APN1 "a"
    e.abreNovo();
    e.liga();
    // This module has three pages, and reading two of them is not enough.
    for (int pagina : {0, 1}) {
        e.editor.VisitaPagina(pagina);
        e.roda();
        EXPECT_FALSE(e.editor.EnviarTudoHabilitado()) << pagina;
    }
    // The boxes follow the APN bytes just read: SIM 1 has a letter, while the blocks of SIM 2 are
    // all 0xFF.
    EXPECT_TRUE(e.editor.NaoDetectar(1));
    EXPECT_FALSE(e.editor.NaoDetectar(2));
    e.editor.VisitaPagina(2);
    e.roda();
    EXPECT_TRUE(e.editor.EnviarTudoHabilitado());
}
