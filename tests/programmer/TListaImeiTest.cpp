#include <gtest/gtest.h>

#include "ClienteDeTeste.h"
#include "JanelasFalsas.h"
#include "data/TAcessoBD.h"
#include "link/TDM.h"
#include "programmer/TListaImei.h"
#include "support/TestDatabase.h"

using namespace programador;
using testsupport::TestDatabase;

namespace {

// What precedes the first '#' is dropped, empty pieces are skipped, and the IMEI is the text up to
// the first space. Each space becomes " - ", so "João Silva" ends as "João - Silva". A piece that
// starts with a space has an empty IMEI, which is still looked up and listed.
TEST(EntradasListaImei, AnswersTable) {
    const QString registrado = "222222222222222";
    struct Caso {
        const char* resposta;
        QStringList linhas;
        QStringList consultados;
    } casos[] = {
        {"", {kImeiVazio}, {}},
        {"KRV\xDD", {kImeiVazio}, {}},
        {"KRV\xDD sem entradas", {kImeiVazio}, {}},
        {"KRV\xDD#123456789012345 Jo\xE3o Silva",
         {kImeiVazio, QString::fromUtf8("123456789012345 - João - Silva")},
         {"123456789012345"}},
        {"KRV\xDD#111111111111111 Ana#222222222222222 Bia",
         {kImeiVazio, "111111111111111 - Ana"},
         {"111111111111111", "222222222222222"}},
        {"#222222222222222 Bia", {kImeiVazio}, {"222222222222222"}},
        {"lixo # antes#333 Caio#", {kImeiVazio, " - antes", "333 - Caio"}, {"", "333"}},
        {"KRV\xDD##444##", {kImeiVazio, "444"}, {"444"}},
    };
    for (const Caso& c : casos) {
        QStringList consultados;
        const QStringList linhas = EntradasListaImei(QString::fromLatin1(c.resposta), [&](const QString& imei) {
            consultados << imei;
            // True means a client has the device, so its line is left out though the question was
            // asked.
            return imei == registrado;
        });
        EXPECT_EQ(linhas, c.linhas) << c.resposta;
        EXPECT_EQ(consultados, c.consultados) << c.resposta;
    }
}

// A device is offered only while no client names its IMEI in COM_IMEI, as
// the list has always looked clients up (a record made from the list keeps
// the IMEI in COM_IMEI_MAC).
TEST(TListaImei, OffersTheDevicesNoClientNamesByImei) {
    TestDatabase banco{TestDatabase::Layout::Programmer};
    dados::TAcessoBD acesso{banco.open("krv2")};
    TJanelasFalsas falsas;
    enlace::TDM dm{acesso, falsas};
    const int ana = GravaClienteDeTeste(dm, 5, "Ana");
    const int bia = GravaClienteDeTeste(dm, 5, "Bia");
    acesso.ExecutaSQL("update KRV_PAINEL set COM_IMEI = '111111111111111' where ID_PAINEL = ?", {ana});
    acesso.ExecutaSQL("update KRV_PAINEL set COM_IMEI_MAC = '222222222222222' where ID_PAINEL = ?", {bia});

    TListaImei lista(acesso);
    // Quotes and a 40-digit IMEI must pass through the database lookup as plain data: no error, no
    // false match, nothing cut off.
    const QString quebra = "' or ''='";
    const QString longo(40, '9');
    EXPECT_EQ(lista.Preenche("KRV\xDD#111111111111111 Ana#222222222222222 Bia#" + quebra + " x#" + longo + " y"),
              (QStringList{kImeiVazio, "222222222222222 - Bia", "' - or - ''=' - x", longo + " - y"}));
}

}  // namespace
