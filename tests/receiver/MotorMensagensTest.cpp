// The message engine in this process, on a test database, with a context of
// its own in place of the data module: no port is opened. Each message kind
// goes through the engine as the data module hands it over, inside the
// transaction of its batch.
#include <gtest/gtest.h>

#include "data/TAcessoBD.h"
#include "platform/ManualClock.h"
#include "receiver/IContextoMotor.h"
#include "receiver/TControle.h"
#include "sim/MensagensAntigas.h"
#include "sim/MensagensSoftware.h"
#include "sim/QuadrosNovos.h"
#include "support/TestDatabase.h"
#include "support/TestFolder.h"

using namespace dados;
using namespace rx;
using namespace sim;

namespace {

// Records what the engine asks of the program around it; the engine's
// statements run on the access object of the test's connection.
class ContextoDeTeste : public IContextoMotor {
public:
    explicit ContextoDeTeste(const QSqlDatabase& banco) : acesso(banco) {}

    TAcessoBD& Acesso() override { return acesso; }
    void AoDesfazer(std::function<void()> acao) override { desfazer.push_back(std::move(acao)); }
    void ApagaLista(const TDispositivo& d) override { apagados << d.ID_Produto(); }
    void registrarLogErro(const QString& mensagem) override { erros << mensagem; }
    const platform::Clock& relogio() const override { return relogioDeParede; }
    const platform::Clock& relogioDispositivos() const override { return relogioDosDispositivos; }

    // What the data module does when a batch's transaction does not commit.
    void desfazTudo() {
        for (auto it = desfazer.rbegin(); it != desfazer.rend(); ++it) (*it)();
        desfazer.clear();
    }

    TAcessoBD acesso;
    std::vector<std::function<void()>> desfazer;
    QStringList apagados;  // keys taken off the disconnection list
    QStringList erros;
    platform::ManualClock relogioDeParede{QDateTime(QDate(2026, 3, 14), QTime(15, 9, 26))};
    platform::ManualClock relogioDosDispositivos;
};

enum class Protocolo { Antigo, Novo };

// One connection's messages in order; what the engine answers to the last.
struct Caso {
    const char* nome;
    Protocolo protocolo;
    QList<QByteArray> mensagens;
    QByteArray resposta;
    QByteArray textoSoftware;  // the old protocol's status text, the new protocol's software text
    QString consulta;          // a row the last message leaves ("" for none) ...
    QString valor;             // ... and the first column it holds
};

const IdentificacaoPainelAntigo PainelAntigo{};  // GPRS, keep-alive timeout 10 minutes
const QString ChaveAntiga = QString::fromLatin1(chavePainelAntigo(PainelAntigo));
const IdentificacaoNovoProtocolo PainelNovo{};  // Ethernet, keep-alive timeout 5 minutes

QByteArray identificacaoNova() { return montarQuadroIdentificacao(1, PainelNovo, montarBlocoStatusPainel({})); }

QByteArray quadroStatusArmado() {
    StatusPainel status;
    status.estados = {0x02, 0x81};
    return montarQuadroStatus(4, montarBlocoStatusPainel(status));
}

QString doCliente(const QString& coluna, const QString& chave) {
    return QString("select %1 from CLIENTE where ID_PRODUTO = '%2'").arg(coluna, chave);
}

std::vector<Caso> casos() {
    const QByteArray bloco = montarBlocoEvento({});
    const QByteArray evento = montarQuadroEvento(2, {});
    const QByteArray keepAliveNovo = montarQuadroKeepAlive(3);
    const QByteArray respostaDispositivo = empacotar(5, 'C', "\x01\x02");
    const QString serie = QString::fromLatin1(PainelNovo.serie);
    return {
        {"PainelAntigoIdentificado",
         Protocolo::Antigo,
         {montarIdentificacaoPainel(PainelAntigo)},
         "+",
         {},
         doCliente("STATUS", ChaveAntiga),
         "ON-LINE"},
        {"ModuloAntigoIdentificado",
         Protocolo::Antigo,
         {montarIdentificacaoModulo(TipoModuloAntigo::Dorvex, "123456")},
         "+",
         {},
         doCliente("TIPO", "123456"),
         "DORVEX"},
        {"BlocoDeEventosGravadoEConfirmado",
         Protocolo::Antigo,
         {montarIdentificacaoPainel(PainelAntigo), bloco},
         montarRespostaKeepAliveAntigo(8),
         {},
         QString("select count(*) from EVENTOS where EVENTO = '1130' and IMEI = '%1'")
             .arg(QString::fromLatin1(PainelAntigo.imei)),
         "1"},
        {"KeepAliveAntigo",
         Protocolo::Antigo,
         {montarIdentificacaoPainel(PainelAntigo), montarKeepAliveAntigo()},
         montarRespostaKeepAliveAntigo(8),
         {},
         doCliente("STATUS", ChaveAntiga),
         "ON-LINE"},
        {"PedidoDeHora",
         Protocolo::Antigo,
         {montarIdentificacaoPainel(PainelAntigo), montarPedidoHora()},
         montarRespostaHora(QDateTime(QDate(2026, 3, 14), QTime(15, 9, 26))),
         {},
         {},
         {}},
        {"AnuncioDoConsole", Protocolo::Antigo, {montarAnuncioConsole()}, {}, {}, {}, {}},
        {"AnuncioDaReplica", Protocolo::Antigo, {montarAnuncioReplica('3')}, montarRespostaCota(3), "Replicar", {}, {}},
        {"SaudacaoDoProgramador",
         Protocolo::Antigo,
         {montarSaudacaoProgramador(TipoProgramador::Painel)},
         montarRespostaKRV(RespostaKRV::Aceito),
         {},
         {},
         {}},
        {"PainelNovoIdentificado",
         Protocolo::Novo,
         {identificacaoNova()},
         montarRespostaKeepAliveNovo(identificacaoNova(), 0x01, prazoKeepAlive(5)),
         "{",
         doCliente("STATUS", serie),
         "ON-LINE"},
        {"EventoNovoGravadoEConfirmado",
         Protocolo::Novo,
         {identificacaoNova(), evento},
         montarAckEvento(evento),
         {},
         doCliente("ULTIMO_EVENTO", serie),
         "1"},
        {"KeepAliveNovo",
         Protocolo::Novo,
         {identificacaoNova(), keepAliveNovo},
         montarRespostaKeepAliveNovo(keepAliveNovo, std::nullopt, prazoKeepAlive(5)),
         {},
         {},
         {}},
        {"EstadoNovo",
         Protocolo::Novo,
         {identificacaoNova(), quadroStatusArmado()},
         {},
         "{",
         doCliente("PART_A || '/' || SIRENE_B", serie),
         "ARMADA/ACIONADA"},
        {"RespostaDoDispositivoParaOsSoftwares",
         Protocolo::Novo,
         {identificacaoNova(), respostaDispositivo},
         {},
         respostaDispositivo,
         {},
         {}},
    };
}

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

class MotorMensagens : public ::testing::Test {
protected:
    void SetUp() override { motor = std::make_unique<TControle>(contexto); }

    // One message on the connection whose device slot is given, handled in a
    // transaction as the data module's batch does: the reply, and the status
    // or software text in texto.
    QByteArray trata(Protocolo protocolo, std::shared_ptr<TDispositivo>& slot, const QByteArray& mensagem,
                     QByteArray& texto) {
        QByteArray resposta;
        contexto.Acesso().EmTransacao([&] {
            if (protocolo == Protocolo::Novo)
                resposta = motor->processaMensagemNovoProtocolo(slot, mensagem, texto);
            else if (slot)
                resposta = motor->processaMensagem(slot, mensagem, texto);
            else
                resposta = motor->CreateNewDevice(slot, mensagem, texto);
        });
        contexto.desfazer.clear();  // committed: nothing to undo
        return resposta;
    }
    QByteArray trata(Protocolo protocolo, std::shared_ptr<TDispositivo>& slot, const QByteArray& mensagem) {
        QByteArray texto;
        return trata(protocolo, slot, mensagem, texto);
    }
    QString le(const QString& sql) {
        const TClientDataSet linhas = contexto.Acesso().ExecutaLeitura(sql);
        return linhas.IsEmpty() ? QString("<nada>") : linhas.Texto(0, linhas.Campos().first());
    }

    testsupport::TestDatabase db;
    testsupport::TestFolder pasta{db};
    ContextoDeTeste contexto{db.open("motor")};
    std::unique_ptr<TControle> motor;
};

class CadaMensagem : public MotorMensagens, public ::testing::WithParamInterface<Caso> {};

}  // namespace

TEST_P(CadaMensagem, GetsItsReplyItsTextAndItsRow) {
    const Caso& c = GetParam();
    std::shared_ptr<TDispositivo> slot;
    QByteArray resposta, texto;
    for (const QByteArray& mensagem : c.mensagens) resposta = trata(c.protocolo, slot, mensagem, texto);
    ASSERT_TRUE(slot) << "the connection has its device";
    EXPECT_EQ(resposta.toHex(' '), c.resposta.toHex(' '));
    EXPECT_EQ(texto, c.textoSoftware);
    if (!c.consulta.isEmpty()) {
        EXPECT_EQ(le(c.consulta), c.valor);
    }
    EXPECT_EQ(contexto.erros, QStringList());
}

INSTANTIATE_TEST_SUITE_P(Tipos, CadaMensagem, ::testing::ValuesIn(casos()),
                         [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

TEST_F(MotorMensagens, AnIdentifiedDeviceRunsOnTheContextsClockAndEachMessageTakesItOffTheDisconnectionList) {
    std::shared_ptr<TDispositivo> slot;
    trata(Protocolo::Antigo, slot, montarIdentificacaoPainel(PainelAntigo));
    ASSERT_TRUE(slot);
    EXPECT_EQ(&slot->Relogio(), &contexto.relogioDispositivos());
    EXPECT_EQ(contexto.apagados, QStringList{ChaveAntiga});

    contexto.relogioDosDispositivos.advanceSeconds(30);
    trata(Protocolo::Antigo, slot, montarKeepAliveAntigo());
    EXPECT_EQ(contexto.apagados, QStringList({ChaveAntiga, ChaveAntiga}));
    EXPECT_EQ(slot->HoraUltimoEventoRecebido(), 30000);
}

TEST_F(MotorMensagens, ARepeatedEventIsAcknowledgedLoggedThroughTheContextAndNotStoredAgain) {
    std::shared_ptr<TDispositivo> slot;
    trata(Protocolo::Novo, slot, identificacaoNova());
    const QByteArray evento = montarQuadroEvento(2, {});
    EXPECT_EQ(trata(Protocolo::Novo, slot, evento), montarAckEvento(evento));
    EXPECT_EQ(trata(Protocolo::Novo, slot, evento), montarAckEvento(evento));
    EXPECT_EQ(le("select count(*) from EVENTOS where ID_PRODUTO = '" + QString::fromLatin1(PainelNovo.serie) + "'"),
              "1");
    EXPECT_EQ(contexto.erros, QStringList("Repetição de evento, evento foi descartado [1]"));
}

// A batch whose transaction does not commit loses its rows; the data module
// then runs what the engine left to undo, so that the device's resend is
// stored and not taken for a repeat.
TEST_F(MotorMensagens, WhatABatchThatDidNotCommitChangedInMemoryIsUndoneThroughTheContext) {
    struct Desfeito : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    for (Protocolo protocolo : {Protocolo::Antigo, Protocolo::Novo}) {
        const bool novo = protocolo == Protocolo::Novo;
        std::shared_ptr<TDispositivo> slot;
        trata(protocolo, slot, novo ? identificacaoNova() : montarIdentificacaoPainel(PainelAntigo));
        const QByteArray evento = novo ? montarQuadroEvento(2, {}) : montarBlocoEvento({});
        const QByteArray confirmacao = novo ? montarAckEvento(evento) : montarRespostaKeepAliveAntigo(8);
        const QString eventos = QString("select count(*) from EVENTOS where ID_PRODUTO = '%1'")
                                    .arg(novo ? QString::fromLatin1(PainelNovo.serie) : ChaveAntiga);

        EXPECT_THROW(contexto.Acesso().EmTransacao([&] {
            QByteArray texto;
            novo ? motor->processaMensagemNovoProtocolo(slot, evento, texto)
                 : motor->processaMensagem(slot, evento, texto);
            throw Desfeito("the batch's commit failed");
        }),
                     Desfeito);
        EXPECT_EQ(le(eventos), "0");
        contexto.desfazTudo();

        EXPECT_EQ(trata(protocolo, slot, evento), confirmacao) << novo;
        EXPECT_EQ(le(eventos), "1") << novo;
    }
}

// A batch committed on the server whose commit the receiver never heard
// back (the connection dropped): the receiver undoes it in memory as a
// failure, and once the connection is back it reads the devices' last
// events from their rows again, so the device's resend is acknowledged as
// the repeat it is and not stored twice.
TEST_F(MotorMensagens, AfterACommitThatWentUnansweredTheResendOfItsEventIsARepeat) {
    for (Protocolo protocolo : {Protocolo::Antigo, Protocolo::Novo}) {
        const bool novo = protocolo == Protocolo::Novo;
        std::shared_ptr<TDispositivo> slot;
        trata(protocolo, slot, novo ? identificacaoNova() : montarIdentificacaoPainel(PainelAntigo));
        const QByteArray evento = novo ? montarQuadroEvento(3, {}) : montarBlocoEvento({});
        const QString eventos = QString("select count(*) from EVENTOS where ID_PRODUTO = '%1'")
                                    .arg(novo ? QString::fromLatin1(PainelNovo.serie) : ChaveAntiga);
        const QString antes = le(eventos);

        QByteArray primeira;
        contexto.Acesso().EmTransacao([&] {
            QByteArray texto;
            primeira = novo ? motor->processaMensagemNovoProtocolo(slot, evento, texto)
                            : motor->processaMensagem(slot, evento, texto);
        });                              // committed ...
        contexto.desfazTudo();           // ... but taken for a failure
        motor->EsqueceUltimosEventos();  // the connection is back

        EXPECT_FALSE(primeira.isEmpty());
        EXPECT_EQ(trata(protocolo, slot, evento), primeira) << novo;
        EXPECT_EQ(le(eventos).toInt(), antes.toInt() + 1) << novo;
    }
}
