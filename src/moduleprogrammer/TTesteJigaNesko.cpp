/*
 * Runs steps 0 to 7, one for each of the eight lines, against exact status pairs. After a tick
 * that leaves the test running, passo() asks for the status itself, stops the base timer and
 * starts m_pausa, whose end starts the base timer again. Ticks are therefore two intervals apart,
 * 1 s by default, and a bound of 6 ticks is about 6 s. In the outputs 1 is PGM 1 and 8 the online
 * relay; in the inputs 4 is the test key and 16 the alarm input that switch 1 closes.
 */
#include "moduleprogrammer/TTesteJigaNesko.h"

namespace t520 {

// proximo moves line and step together, so the entry at index n belongs to step n of passo().
const QStringList TTesteJigaNesko::kLinhas{
    "Testando estado inicial",       "Testando PGM 1",
    "Testando relé ON-LINE",         "Testando deteção de alarme",
    "Testando chave teste da placa", "Desacione a chave 1 da jiga  ",
    "Desacionando relé ON-LINE",     "Desacionando a PGM 1",
};

TTesteJigaNesko::TTesteJigaNesko(IJanelaTeste& janela, const platform::Clock& clock, int intervaloMs, QObject* parent)
    : TTesteAutomatico(janela, clock, kLinhas, intervaloMs, parent), m_intervaloMs(intervaloMs) {
    m_pausa.setSingleShot(true);
    m_pausa.setInterval(intervaloMs);
    connect(&m_pausa, &QTimer::timeout, this, [this] {
        // Set by step 0 alone. The relay must go off before step 1, which waits for outputs 1 and
        // would read 9 with the relay on.
        if (m_desligaOnline) {
            m_desligaOnline = false;
            envia('w');
            proximo();
        }
        // A cancel stops the base timer but not this one, so a test cancelled during the pause
        // must not be started again here.
        if (resultado() == Resultado::Testando) m_tmrTesteAuto.start();
    });
}

void TTesteJigaNesko::iniciaPasso() {
    // PGM 1 goes off first: step 0 waits for outputs 8, and with PGM 1 on they would read 9.
    envia('q');
    m_chaveVista = false;
    m_desligaOnline = false;
}

// The next step, its counter from zero.
void TTesteJigaNesko::proximo() {
    avanca();
    ++m_passo;
}

// The window waits before it reacts again: the timer stands meanwhile.
void TTesteJigaNesko::pausa() {
    // A question answered in this same tick has started the timer again, so it is stopped here
    // even then.
    m_tmrTesteAuto.stop();
    m_pausa.start();
}

// Another tick without the expected status; at the bound, the step fails
// (after switching the online relay off, where asked).
bool TTesteJigaNesko::espera(int ticks, const QString& erro, char desliga) {
    // With a bound of 6, five ticks return true and the sixth fails. avanca sets the counter back
    // for the next step.
    if (++m_contador < ticks) return true;
    if (desliga) envia(desliga);
    return falha(erro);
}

bool TTesteJigaNesko::passo() {
    bool continua = true;
    switch (m_passo) {
        case 0: continua = passo0(); break;
        case 1:
            envia('p');
            if (status(1, 0)) {
                continua =
                    pergunta("O Led PGM1 da jiga ACENDEU?",
                             "Erro detectado! Verifique o porque que o LED da PGM1 não ACENDEU. A PGM1 pode estar "
                             "com problemas.");
                if (continua) proximo();
            } else {
                continua = espera(6, "Erro não foi detectado que a Entrada 1 esta com 0 (negativo)!");
            }
            break;
        case 2:
            envia('v');
            // PGM 1 stays on from step 1 until the last step, so the relay brings the outputs to
            // 1+8.
            if (status(9, 0)) {
                continua = pergunta("O Led ON-LINE da placa acendeu?",
                                    "Erro detectado! Verificar o porque que o led ON-LINE não ACENDEU");
                if (continua) proximo();
            } else {
                continua = espera(6, "Erro! Não foi detectado que o led ON-LINE acendeu!");
            }
            break;
        case 3:
            mostraAcao("ACIONAR A CHAVE 1!");
            if (status(9, 16)) {
                escondeAcao();
                continua = pergunta("O Led ALARME da jiga ACENDEU?",
                                    "Erro detectado! Verificar o porque que o led ALARME não ACENDEU");
                if (continua) proximo();
            } else {
                continua = espera(10, "Erro detectado! Não foi detectado que a chave 1 foi acionada.");
            }
            break;
        case 4:
            // 9/16 is the status both before the key is pressed and after it is released;
            // m_chaveVista tells the two apart. The inputs go 16, 20 (16+4), 16, and the second 16
            // ends the step.
            if (!m_chaveVista) mostraAcao("PRECIONE A CHAVE TESTE!", Cor::Vermelho);
            if (status(9, 20) || m_chaveVista) {
                mostraAcao("CHAVE PRESSIONADA! Solte", Cor::Verde);
                // Once the key was seen, espera is no longer reached, so the wait for its release
                // has no bound.
                m_contador = 0;
                m_chaveVista = true;
                if (status(9, 16)) {
                    escondeAcao();
                    proximo();
                }
            } else {
                continua = espera(10, "Erro! Não foi detectado que a CHAVE TESTE foi PRESSIONADA.");
            }
            break;
        case 5:
            mostraAcao("DESACIONE A CHAVE 1!");
            if (status(9, 0)) {
                escondeAcao();
                proximo();
            } else {
                continua = espera(10, "Erro! Não foi detectado que a chave 1 foi desacionada.");
            }
            break;
        case 6:
            envia('w');
            if (status(1, 0)) {
                continua = pergunta("O Led ON-LINE (da placa) e led ALARME da jiga APAGARAM?",
                                    "Erro detectado! Verificar o porque que o led ON-LINE e ALARME não APAGARAM.");
                if (continua) proximo();
            } else {
                continua = espera(6, "Erro! Não foi detectado que o RELE on-line não foi desacionado.");
            }
            break;
        default:
            envia('q');
            if (status(0, 0)) {
                continua = pergunta("O Led PGM1 da jiga APAGOU?",
                                    "Erro detectado! Verificar o porque do Led PGM1 não APAGOU!");
                if (continua) sucesso();
            } else {
                continua = espera(6, "Erro encontrado! Verifique o porque o led PGM1 não APAGOU.");
            }
    }
    // With the status asked and the pause started, the result is false, or tick would send a
    // second 'x'. A test that has just passed is no longer Testando: it starts no pause and
    // returns true.
    if (continua && resultado() == Resultado::Testando) {
        pedeStatus();
        pausa();
        return false;  // asked already
    }
    return continua;
}

bool TTesteJigaNesko::passo0() {
    envia('v');
    // The alarm input is set before the operator was asked to act, so switch 1 is closed. 'w' goes
    // out before falha, since no later step will switch the relay off.
    if (status(8, 16)) {
        envia('w');
        return falha("A CHAVE 1 da jiga esta FECHADA, para iniciar o teste é necessário abrir essa chave!");
    }
    if (status(8, 0)) {
        m_desligaOnline = true;  // after the pause: 'w' and the next step
        return true;
    }
    // The 'w' is sent only with the failure at the sixth tick.
    return espera(6, "Relé on-line esta com problema ou esta com mau contato na JIGA!", 'w');
}

}  // namespace t520
