#include <gtest/gtest.h>

#include "console/ConfirmacaoComando.h"

using namespace console;

namespace {

TEST(ConfirmacaoComandoTest, TabelaDeRespostas) {
    const QList<QByteArray> comandado{"SERIE00001"};
    struct Caso {
        QByteArray resposta;
        bool confirma;
    };
    const QList<Caso> casos{
        {"L", true},  // the receiver's answer to a disconnect
        {"{", true},  // its answer to a changed-settings notice
        {"6", true},
        {"A", true},
        {"C", true},
        {"D", true},
        {"H", true},
        {"K", true},
        {"O", true},
        {QByteArray(1, char(0x83)), true},
        {QByteArray(1, char(0x8F)), true},
        {"@", false},
        {"B", false},
        {"", false},
        {"KRVSERIE00001$status", true},   // the commanded device
        {"KRVSERIE00002$status", false},  // another device, even starting with 'K'
        {"KRVSERIE0000", false},          // a key that only begins the commanded one
        {"KRV", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resposta.toHex(' ').toStdString());
        EXPECT_EQ(IsConfirmacaoComando(c.resposta, comandado), c.confirma);
    }
    EXPECT_FALSE(IsConfirmacaoComando("KRVSERIE00001", {}));  // nothing commanded
}

}  // namespace
