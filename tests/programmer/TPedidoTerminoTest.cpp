#include <gtest/gtest.h>

#include "EditorFalso.h"
#include "platform/ManualClock.h"
#include "programmer/TEditoresEnlace.h"
#include "programmer/TPedidoTermino.h"
#include "support/Wait.h"

using namespace programador;
using enlace::TJanela;

namespace {

// Stands for a link the window still holds; never followed.
enlace::OnLine* const kEnlace = reinterpret_cast<enlace::OnLine*>(0x10);

}  // namespace

// Asked to end, every window ends its link and status poll; the program
// leaves once no link is left (or after the longest wait), and only once.
TEST(TPedidoTermino, EncerraOsEnlacesEDepoisSai) {
    platform::ManualClock relogio;
    TEditoresEnlace editores;
    EditorFalso editor(TJanela::EditorZentra32, true), monitor(TJanela::MonitorZentra32, false);
    editores.Registra(editor);
    editores.Registra(monitor);
    editor.enlace = kEnlace;
    int saidas = 0;
    TPedidoTermino pedido(
        editores, [&] { ++saidas; }, relogio);

    pedido.pede();
    EXPECT_EQ(editor.chamadas, QStringList{"termina 1 1"});
    EXPECT_EQ(monitor.chamadas, QStringList{"termina 1 1"});
    testsupport::pause(3 * TPedidoTermino::kVerificacaoMs);
    EXPECT_EQ(saidas, 0) << "a link is still up";
    editor.enlace = nullptr;  // its end arrived
    ASSERT_TRUE(testsupport::waitUntil([&] { return saidas == 1; }));
    pedido.pede();
    testsupport::pause(3 * TPedidoTermino::kVerificacaoMs);
    EXPECT_EQ(saidas, 1);
    EXPECT_EQ(editor.chamadas.size(), 1);

    // A link that never ends holds the exit only up to the longest wait.
    TPedidoTermino outro(
        editores, [&] { ++saidas; }, relogio);
    editor.enlace = kEnlace;
    outro.pede();
    relogio.advanceMs(TPedidoTermino::kEsperaMaximaMs);
    ASSERT_TRUE(testsupport::waitUntil([&] { return saidas == 2; }));
}
