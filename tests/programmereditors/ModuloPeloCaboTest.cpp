#include <gtest/gtest.h>

#include <QSignalSpy>

#include "DMDeTeste.h"
#include "LinhaSerial.h"
#include "PainelNoCabo.h"
#include "campos/Enderecos.h"
#include "programmer/modules/TCadastroModulo.h"
#include "programmer/modules/TEditorModulo.h"
#include "programmer/modules/TabelaReceptora.h"

using namespace programador;
using campos::Posicao;
using testsupport::waitUntil;

namespace {

// A simulated receiver module on the data module's serial cable over a
// pseudo-terminal: blank (0xFF) with its addresses' zero bytes, its identity
// and product byte.
struct ReceptoraNoCabo {
    ReceptoraNoCabo() {
        auto& img = cabo.painel.imagem;
        std::fill(img.begin(), img.begin() + 64 * 24, quint8(0xFF));
        for (int i = 1; i < 24; i += 3) img[Posicao(52, i)] = 0;
        for (int i = 2; i < 24; ++i) img[Posicao(62, i)] = quint8('A' + i);
        img[Posicao(63, 17)] = 7;
        img[Posicao(63, 14)] = 0x12;
        db.dm.Tempos.pausaEnvioMs = 20;
        db.dm.DefineMapaPortas(linha.mapa);
    }
    // Runs a command and waits for its end.
    void espera(const std::function<bool()>& botao) {
        QSignalSpy fim(editor.Enlace(), &enlace::OnLineModulo::ComandoConcluido);
        ASSERT_TRUE(botao());
        ASSERT_TRUE(waitUntil([&] { return !fim.isEmpty(); }, 20000));
        EXPECT_TRUE(fim.at(0).at(1).toBool()) << "every block moved";
    }
    QByteArray modulo() const { return QByteArray(reinterpret_cast<const char*>(cabo.painel.imagem.data()), 64 * 24); }

    DMDeTeste db;
    PainelNoCabo cabo{7, 0x12};
    LinhaSerial linha{[this](const QByteArray& b) { return cabo.responde(b); }};
    TEditorModulo editor{DescricaoReceptora(), db.dm, platform::Clock::system()};
    TCadastroModulo cadastro{db.dm, editor};
};

}  // namespace

// By cable: the whole module read, a field changed, the whole image written;
// the module then holds the editor's image byte for byte, and the client
// saved reopens with the same 1536 bytes.
TEST(ModuloPeloCabo, ReadEditWriteAndSaveTheReceiversImage) {
    ReceptoraNoCabo r;
    r.db.dm.DtSetPainel.Insere();
    r.cadastro.Abre();
    ASSERT_TRUE(r.db.dm.ConectaCabo(1));
    r.editor.IniciaEnlace();
    r.espera([&] { return r.editor.ReceberTudo(); });
    EXPECT_EQ(r.editor.Texto("lblIMEI"), "CDFGIJLMOPRSUVX");
    EXPECT_TRUE(r.editor.EnviarTudoHabilitado());
    auto& motor = r.editor.Motor();
    motor.altera("EdtNomeCliente", "Central");
    motor.altera("edtConta", "1F34");
    motor.altera("edtPortaIP1", "2034");
    motor.altera("edtIP1", "monitor.example");
    motor.altera("gboxRetransmissao", 0x06);
    r.espera([&] {
        bool enviado = false;
        return !r.editor.EnviarTudo(&enviado) && enviado;
    });
    r.espera([&] { return r.editor.EnviarReporte(); });
    EXPECT_EQ(r.modulo().toHex(), r.editor.Matriz().toHex());
    EXPECT_EQ(r.modulo().mid(Posicao(51, 9), 2).toHex(), "3420");

    ASSERT_FALSE(r.cadastro.Grava());
    const int id = r.db.dm.DtSetPainel.Valor("ID_PAINEL").toInt();
    r.db.dm.AbreRegistro(id);
    r.cadastro.Abre();
    EXPECT_EQ(r.editor.Matriz().toHex(), r.modulo().toHex());
    EXPECT_FALSE(r.cadastro.HaAlteracao());
    EXPECT_EQ(r.db.dm.DtSetPainel.Texto("VERSAO_DO_PRODUTO").isEmpty(), false);
    r.editor.Desconecta();
}
