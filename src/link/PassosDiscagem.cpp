/*
 * Builds the texts of the dial-up steps together with the index each stage has in them. The
 * indexes follow the order in which the texts are appended, so a step added or moved shifts them.
 */
#include "link/PassosDiscagem.h"

namespace enlace {

int TPassosDiscagem::indice(TEtapaDiscagem etapa) const {
    switch (etapa) {
        case TEtapaDiscagem::Configurando: return configurando;
        case TEtapaDiscagem::Discando: return discando;
        case TEtapaDiscagem::EnganaSecretaria: return engana;
        case TEtapaDiscagem::Redisca: return redisca;
        case TEtapaDiscagem::Conectando:
        case TEtapaDiscagem::AguardaCallback: return conectando;
        case TEtapaDiscagem::Verificando: return verificando;
        // One past the last step, so no step is current any more.
        case TEtapaDiscagem::Concluida: return int(passos.size());
    }
    return -1;
}

TPassosDiscagem PassosDiscagem(int porta, const QString& telefone, bool enganaSecretaria, bool comTempo,
                               bool callback) {
    TPassosDiscagem p;
    // These three texts must stay first: configurando and discando keep their defaults, 1 and 2.
    p.passos << QStringLiteral("Software conectado a porta Com ") + QString::number(porta)
             << QStringLiteral("Configurando o Modem .") << QStringLiteral("Discando para telefone nº ") + telefone;
    if (enganaSecretaria) {
        p.aprendeTempo = !comTempo;
        p.engana = int(p.passos.size());
        p.passos << (comTempo ? QStringLiteral("Contando o tempo de engana secretária")
                              : QStringLiteral("Pressione o botão abaixo no segundo ring de chamada"))
                 << QStringLiteral("Derrubando a ligação") << QStringLiteral("Discando novamente para o telefone");
        p.redisca = p.engana + 1;
    }
    // Taken from the size because the optional steps move it: 3 in a list of 5 steps without
    // enganaSecretaria, 6 in a list of 8 with it, where engana is 3 and redisca 4.
    p.conectando = int(p.passos.size());
    p.passos << (callback ? QStringLiteral("Conectando ao painel de alarme por Callback")
                          : QStringLiteral("Conectando ao dispositivo"));
    p.verificando = int(p.passos.size());
    p.passos << QStringLiteral("Verificando códigos do dispositivo");
    return p;
}

TPassosDiscagem PassosCallback() {
    TPassosDiscagem p;
    p.passos = {QStringLiteral("Aguardando chamada (callback) da central de alarme"),
                QStringLiteral("Conectando ao painel de alarme"),
                QStringLiteral("Verificando código do PC e código do Painel")};
    // These stages have no step here; engana and redisca are already -1 by default. Waiting for
    // the call shows step 0, since AguardaCallback shares conectando.
    p.configurando = p.discando = -1;
    p.conectando = 0;
    p.verificando = 2;
    return p;
}

}  // namespace enlace
