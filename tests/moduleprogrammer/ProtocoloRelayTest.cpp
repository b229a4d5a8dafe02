// The module link through the real receiver: the engine on the programmer
// port, the simulated T520 on the device port.
#include "moduleprogrammer/LayoutsImagem.h"
#include "moduleprogrammer/TModeloModulo.h"
#include "moduleprogrammer/TProtocoloModulo.h"
#include "moduleprogrammer/TSessaoRelay.h"
#include "sim/SimT520.h"
#include "sim/SimT520Rede.h"
#include "support/ReceptorEmExecucao.h"

using namespace t520;
using testsupport::waitUntil;

namespace {

// The session keeps the pace the receiver expects: it ends a programmer's message at a short pause.
const TTemposModulo kTempos{.tickRelayMs = 20, .reenvioRelayMs = 2000, .sessaoMs = 100, .keepAliveMs = 1000};

// One module programmer through the receiver, started for one module.
struct Programador {
    Programador(quint16 porta, const QByteArray& id, bool nesko, bool versao13, const TTemposModulo& tempos = kTempos)
        : modelo({false, nesko, versao13}),
          sessao("127.0.0.1", porta, id, tempos),
          protocolo{modelo, sessao, platform::Clock::system(), tempos, 1} {
        // The warnings are connected before the session starts, so one raised during the start is
        // recorded as well. The lambda keeps this object's address, which is why programador()
        // holds each Programador through a pointer that does not move it.
        QObject::connect(&protocolo, &TProtocoloModulo::aviso, [this](const QString& t) { avisos << t; });
        sessao.inicia();
        protocolo.iniciaRelay();
    }
    // True means that the read ended, not that it succeeded: a failed read also clears FRecebendo
    // and leaves its message in avisos.
    bool le() {
        protocolo.btnReceberProgClick();
        return waitUntil([&] { return !protocolo.FRecebendo(); }, 30000);
    }
    // A write is followed by a read of what the module now holds, so both flags must be down
    // before the twins can be compared.
    bool escreve() {
        protocolo.btnEnviarProgClick();
        return waitUntil([&] { return !protocolo.FEnviando() && !protocolo.FRecebendo(); }, 30000);
    }

    // The order of these members matters: protocolo is built from modelo and sessao, so it comes
    // after them and is destroyed before them.
    TModeloModulo modelo;
    TSessaoRelay sessao;
    TProtocoloModulo protocolo;
    QStringList avisos;
};

class ProtocoloRelay : public ReceptorEmExecucao {
protected:
    void SetUp() override {
        // The base prepares the receiver's surroundings before inicia is called, and TearDown goes
        // the other way round, dropping the programmers first.
        ReceptorEmExecucao::SetUp();
        inicia();
    }
    // A module on the device port, released.
    sim::SimT520Rede& modulo(sim::SimT520& t520, const QByteArray& id6) {
        sim::SimT520Rede& rede = conectado<sim::SimT520Rede>(t520, id6);
        rede.identificar();
        // The "+" is the receiver's answer to the identification; a programmer should look for
        // this module after it has arrived.
        EXPECT_EQ(rede.waitForReply(EsperaMs).value_or("<nada>"), "+");
        return rede;
    }
    Programador& programador(const QByteArray& id, quint8 modelo = sim::SimT520::kPadrao) {
        // The programmer port is the device port plus one. The model number becomes the nesko and
        // versao13 flags, with neither set for the standard model.
        programadores.push_back(std::make_unique<Programador>(portaDispositivos + 1, id, modelo == sim::SimT520::kNesko,
                                                              modelo == sim::SimT520::kVersao13));
        Programador& p = *programadores.back();
        // Clicks made before the module is online would test something else, so the programmer is
        // handed over once the session sees its module.
        EXPECT_TRUE(waitUntil([&] { return p.sessao.FModuloOnline(); }, EsperaMs));
        return p;
    }
    void TearDown() override {
        programadores.clear();
        ReceptorEmExecucao::TearDown();
    }

    std::vector<std::unique_ptr<sim::SimT520>> modulos;  // outlive their connections
    std::vector<std::unique_ptr<Programador>> programadores;
};

void configura(TModeloModulo& m, const QString& ip) {
    // The interval of "2" is below the least value the encoding accepts, so the module is expected
    // to give back "3".
    const QList<std::pair<const char*, QString>> textos{
        {"edtConta", "0B12"},     {"edtIP1", ip},          {"edtPorta1", "2034"},   {"edtAPN1", "apn.um"},
        {"edtLogin1", "login-1"}, {"edtSenha1", "s1"},     {"edtAPN2", "apn.dois"}, {"edtPIN1", "3636"},
        {"edtEventoEnt1", "130"}, {"edtIntervSuper", "2"},
    };
    for (const auto& [campo, texto] : textos) m.defineTexto(campo, texto);
    // The second login takes 23 characters in the nesko and versao13 layouts and 15 in the
    // standard one.
    m.defineTexto("edtLogin2", m.modo().nesko || m.modo().versao13 ? QString(23, 'L') : QString(15, 'L'));
}

TEST_F(ProtocoloRelay, ReadsAndWritesThroughTheReceiverInEachLayout) {
    struct Caso {
        quint8 modelo;
        QByteArray id;
    };
    for (const Caso& c : {Caso{sim::SimT520::kPadrao, "100001"}, Caso{sim::SimT520::kVersao13, "100002"},
                          Caso{sim::SimT520::kNesko, "100003"}}) {
        SCOPED_TRACE(int(c.modelo));
        // The last digit of the id ends the IMEI, so 100002 gives one ending in 2 and a mix-up
        // between the modules would show.
        auto& t520 = *modulos.emplace_back(std::make_unique<sim::SimT520>(c.modelo, "35000000000000" + c.id.right(1)));
        sim::SimT520Rede& rede = modulo(t520, c.id);
        Programador& p = programador(c.id, c.modelo);
        ASSERT_TRUE(p.le());
        EXPECT_EQ(p.modelo.imei(), QString::fromLatin1(t520.imei()));

        configura(p.modelo, "relay.exemplo." + QString::fromLatin1(c.id));
        ASSERT_TRUE(p.escreve());
        EXPECT_TRUE(p.avisos.isEmpty()) << p.avisos.join('|').toStdString();
        EXPECT_EQ(p.modelo.texto("edtIP1_Mod"), "relay.exemplo." + QString::fromLatin1(c.id));
        // Only the nesko model's SIM cards are written through the receiver.
        EXPECT_EQ(p.modelo.texto("edtLogin2_Mod"), c.modelo == sim::SimT520::kNesko ? p.modelo.texto("edtLogin2") : "");
        EXPECT_EQ(p.modelo.texto("edtIntervSuper_Mod"), "3");
        // The module got the messages themselves, without the relay's frame.
        const TLayout layout = layoutDe(c.modelo == sim::SimT520::kNesko, c.modelo == sim::SimT520::kVersao13);
        // The editor still holds the settled values after the write, so encoding it again gives
        // the expected messages. Each one must appear unbroken in what the module received.
        for (char letra = kPrimeiraEscrita; letra <= ultimaEscrita(layout); ++letra)
            EXPECT_TRUE(rede.recebido().contains(codificaBloco(layout, letra, p.modelo))) << letra;
        // These bytes would belong to the frame around a relayed message, and finding them would
        // mean the receiver passed it on.
        EXPECT_FALSE(rede.recebido().contains("\xB3,\xB4"));
    }
}

// A module holding 'Z' (0x5A) in every byte no field shows, and SIM cards of
// its own. What the editor does not set goes back as the module holds it:
// those bytes always, the SIM cards where the editor only shows them.
QMap<char, QByteArray> preenche(sim::SimT520& t520) {
    // The eight bytes of pins are four digit pairs of fields: port 1 is 2034, port 2 is 0080, PIN
    // 1 is 1234 and PIN 2 is 5678.
    const QByteArray z3(3, 'Z'), z8(8, 'Z'), z10(10, 'Z'), pins = QByteArray::fromHex("2034008012345678");
    // The three 'Z' fill data bytes 11 to 13, between the option values and the account number in
    // the last two bytes.
    const QByteArray opcoes = QByteArray(11, '\0') + z3 + QByteArray(2, '\0');
    QMap<char, QByteArray> blocos;
    if (t520.nesko()) {
        // The block has 64 bytes: the options start at 16, which puts 'Z' at 27 to 29, and ten
        // more stand at 48 to 57.
        blocos['c'] = QByteArray(16, '\0') + opcoes + QByteArray(16, '\0') + z10 + QByteArray(6, '\0');
    } else {
        const bool v13 = t520.modelo() == sim::SimT520::kVersao13;
        // The standard layout keeps ports and PINs in 'h', so its SIM texts end at 'g'. In
        // versao13 'h' is still a SIM text and the ports and PINs move to the second half of 'j'.
        // The texts are 32 bytes wide in 'b' and 'c' and 16 from 'd' on.
        for (char letra = 'b'; letra <= (v13 ? 'h' : 'g'); ++letra)
            blocos[letra] = (QByteArray("sim-") + letra).leftJustified(letra < 'd' ? 32 : 16, '\0');
        if (!v13) blocos['h'] = pins + z8;
        blocos['i'] = opcoes;
        blocos['j'] = v13 ? QByteArray(8, '\0') + pins : QByteArray(8, '\0') + z8;
    }
    for (auto it = blocos.cbegin(); it != blocos.cend(); ++it) t520.defineBloco(it.key(), it.value());
    return blocos;
}

TEST_F(ProtocoloRelay, AWriteCarriesWhatTheEditorDoesNotSet) {
    struct Caso {
        quint8 modelo;
        QByteArray id;
    };
    for (const Caso& c : {Caso{sim::SimT520::kPadrao, "100004"}, Caso{sim::SimT520::kVersao13, "100005"},
                          Caso{sim::SimT520::kNesko, "100006"}}) {
        SCOPED_TRACE(int(c.modelo));
        auto& t520 = *modulos.emplace_back(std::make_unique<sim::SimT520>(c.modelo, "35000000000000" + c.id.right(1)));
        // The blocks are filled before the module connects, so the programmer's first read already
        // finds them. The returned copy is what the write is measured against.
        const QMap<char, QByteArray> antes = preenche(t520);
        modulo(t520, c.id);
        Programador& p = programador(c.id, c.modelo);
        // The read has to come first: it is how the programmer learns the bytes that it must send
        // back unchanged.
        ASSERT_TRUE(p.le());
        p.modelo.defineTexto("edtConta", "B12");
        p.modelo.defineTexto("edtIP1", "relay.exemplo");
        p.modelo.defineTexto("edtPorta1", "2034");
        // Only nesko has its SIM cards written through the receiver, so for the other models an
        // APN typed here would not be sent.
        if (t520.nesko()) p.modelo.defineTexto("edtAPN1", "apn.nesko");
        ASSERT_TRUE(p.escreve());
        EXPECT_EQ(p.modelo.texto("edtConta_Mod"), "0B12");
        for (auto it = antes.cbegin(); it != antes.cend(); ++it) {
            const QByteArray depois = t520.blocoEscrito(it.key());
            QByteArray mantidos;  // what the module holds now where it held 'Z'
            // The written block is sampled just where the old one held 'Z'. If one such byte was
            // cleared or moved, the collected string no longer matches the same count of 'Z'.
            for (qsizetype i = 0; i < it.value().size(); ++i)
                if (it.value()[i] == 'Z') mantidos += depois.at(i);
            EXPECT_EQ(mantidos, QByteArray(it.value().count('Z'), 'Z')) << it.key();
            EXPECT_TRUE(!it.value().startsWith("sim-") || depois == it.value()) << it.key() << " changed its SIM card";
        }
        if (!t520.nesko()) {  // the PINs
            const QByteArray portas =
                c.modelo == sim::SimT520::kPadrao ? t520.blocoEscrito('h').left(8) : t520.blocoEscrito('j').mid(8, 8);
            // Port 1 is the typed 2034. Port 2 was 0080 but its field is blank in the editor,
            // which does set ports, so it becomes 0000. The PINs 1234 and 5678 stay as the module
            // had them.
            EXPECT_EQ(portas.toHex(), "2034000012345678");
        }
    }
}

TEST_F(ProtocoloRelay, TwoModulesEachReadByItsOwnProgrammerAtOnce) {
    auto& t1 = *modulos.emplace_back(std::make_unique<sim::SimT520>(sim::SimT520::kPadrao, "351111111111111"));
    auto& t2 = *modulos.emplace_back(std::make_unique<sim::SimT520>(sim::SimT520::kPadrao, "352222222222222"));
    modulo(t1, "111111");
    modulo(t2, "222222");
    Programador& p1 = programador("111111");
    Programador& p2 = programador("222222");
    p1.protocolo.btnReceberProgClick();
    // Both reads start before either is awaited, so they overlap in the receiver and an answer
    // sent to the wrong programmer would show in the IMEI.
    p2.protocolo.btnReceberProgClick();
    ASSERT_TRUE(waitUntil([&] { return !p1.protocolo.FRecebendo() && !p2.protocolo.FRecebendo(); }, 30000));
    EXPECT_EQ(p1.modelo.imei(), "351111111111111");
    EXPECT_EQ(p2.modelo.imei(), "352222222222222");
    EXPECT_TRUE(p1.avisos.isEmpty());
    EXPECT_TRUE(p2.avisos.isEmpty());
    // One request for each letter from 'P' to '['; a repeated or stray request would raise the
    // count.
    EXPECT_EQ(t1.pedidos.size(), 12);
    EXPECT_EQ(t2.pedidos.size(), 12);
}

}  // namespace

// A module the receiver does not know: the read and the write end with their
// failure messages at the receiver's answer, not after their ticks run out
// (the ticks here are far too slow to end anything within the test).
TEST_F(ProtocoloRelay, AModuleTheReceiverDoesNotKnowEndsReadAndWrite) {
    TTemposModulo lentos = kTempos;
    lentos.tickRelayMs = 600000;
    lentos.reenvioRelayMs = 600000;
    // The helper programador() waits for the module to come online, which never happens for this
    // id, so the programmer is built directly and the accepted connection is awaited instead.
    Programador p(portaDispositivos + 1, "999999", true, false, lentos);
    ASSERT_TRUE(waitUntil([&] { return p.sessao.FConexaoAceita(); }, EsperaMs));
    // The wait inside le() lasts 30 seconds and a tick here ten minutes, so only the receiver's
    // answer can end the read in time.
    ASSERT_TRUE(p.le());
    EXPECT_EQ(p.avisos, QStringList{TProtocoloModulo::kFalhaRecepcao});
    EXPECT_FALSE(p.sessao.FModuloOnline());

    configura(p.modelo, "10.0.0.1");
    ASSERT_TRUE(p.escreve());
    // The list keeps the earlier message, so the write must add exactly one of its own after it.
    EXPECT_EQ(p.avisos, QStringList({TProtocoloModulo::kFalhaRecepcao, TProtocoloModulo::kFalhaEnvio}));
}
