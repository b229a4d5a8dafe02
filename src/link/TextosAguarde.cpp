/*
 * Builds the text of the progress window and says how its gauge or bar is to be set.
 * TextoAguarde() looks a command up in a table, while the monitor operations, which share one
 * command byte, compose theirs from a prefix and a partition letter or PGM number.
 * TextoAguardeOperacao() turns the parameter byte as sent into an index from 0 and leaves the rest
 * to TextoAguardeMonitor().
 */
#include "link/TextosAguarde.h"

#include <algorithm>

namespace enlace {

namespace {

using M = TMostrador;
using G = TMaximoGauge;

// valorMaximo counts only with G::Fixo; the other rows hold 0.
struct TLinhaAguarde {
    quint8 comando;
    const char* texto;
    M mostrador;
    G maximo;
    int valorMaximo;
};

// 0x36 has no row because its text depends on the sub-command; 0x93, 0x95 and 0xA4 have none
// either and get the empty text. The strings are read with fromUtf8(), so they must stay encoded
// in UTF-8.
const TLinhaAguarde kTextos[] = {
    {0x74, "Aguarde... Estabelecendo comunicação.", M::Barra, G::Inalterado, 0},
    {0x80, "Aguarde! Enviando programação de sensor.", M::Inalterado, G::Inalterado, 0},
    {0x81, "Aguarde! Apagando sensor.", M::Inalterado, G::Inalterado, 0},
    {0x82, "Aguarde! Recebendo programação de sensores.", M::Inalterado, G::Fixo, 8},
    {0x83, "Aguarde! Enviando programação de controle.", M::Inalterado, G::Inalterado, 0},
    {0x84, "Aguarde! Apagando controle remoto.", M::Inalterado, G::Inalterado, 0},
    {0x85, "Aguarde! Recebendo programação dos controles.", M::Inalterado, G::Fixo, 7},
    {0x86, "Aguarde! Enviando programação de sensores.", M::Gauge, G::ListaAprender, 0},
    {0x87, "Aguarde! Enviando programação de controles.", M::Gauge, G::ListaAprender, 0},
    {0xA2, "Aguarde! Enviando programação de teclados.", M::Gauge, G::ListaAprender, 0},
    {0x88, "Aguarde! Recebendo programação do dispositivo.", M::Gauge, G::Inalterado, 0},
    {0x89, "Aguarde! Enviando canal de comunicação", M::Gauge, G::ListaAprender, 0},
    {0x90, "Aguarde! Alterando programação de sensor.", M::Inalterado, G::Inalterado, 0},
    {0x91, "Aguarde! Alterando programação de controle.", M::Inalterado, G::Inalterado, 0},
    {0x92, "Aguarde! Apagando todos os sensores.", M::Inalterado, G::Inalterado, 0},
    {0x94, "Aguarde! Apagando todos os controles.", M::Inalterado, G::Inalterado, 0},
    {0x96, "Aguarde! Enviando programação de teclado.", M::Inalterado, G::Inalterado, 0},
    {0xA0, "Aguarde! Apagando teclado.", M::Inalterado, G::Inalterado, 0},
    {0xA1, "Aguarde! Recebendo programação de teclados.", M::Inalterado, G::Fixo, 4},
    {0xA3, "Aguarde! Apagando todos os teclados.", M::Inalterado, G::Inalterado, 0},
    {0xA5, "Aguarde! Alterando programação de teclado.", M::Inalterado, G::Inalterado, 0},
    {0xCA, "Aguarde! Enviando programação para o dispositivo.", M::Gauge, G::Inalterado, 0},
    {0xE2, "Aguarde! Fazendo o download do painel.", M::Gauge, G::Inalterado, 0},
    {0xE3, "Aguarde! Fazendo o download do painel.", M::Barra, G::Inalterado, 0},
};

// The monitor operations: the text before the partition letter or PGM number.
struct TTextoOperacao {
    quint8 subComando;
    const char* prefixo;
    bool pgm;  // followed by the PGM number, else by the partition letter
};
// The prefixes end in a space, since the letter or number and the full stop are joined on
// directly.
const TTextoOperacao kOperacoes[] = {
    {1, "Aguarde! Armando a partição ", false},
    {2, "Aguarde! Desarmando a partição ", false},
    {3, "Aguarde! Acionando a PGM ", true},
    {4, "Aguarde! Desacionando a PGM ", true},
};

const TTextoOperacao* operacao(quint8 subComando) {
    for (const TTextoOperacao& o : kOperacoes)
        if (o.subComando == subComando) return &o;
    return nullptr;
}

}  // namespace

TAguarde TextoAguarde(quint8 comando, bool dataHora) {
    // Tested before the table, whose own 0xCA row would otherwise win. With any other command
    // dataHora has no effect.
    if (comando == 0xCA && dataHora)
        return {QStringLiteral("Aguarde! Enviando data e hora para o painel."), M::Barra, G::Inalterado, 0};
    for (const TLinhaAguarde& l : kTextos)
        if (l.comando == comando) return {QString::fromUtf8(l.texto), l.mostrador, l.maximo, l.valorMaximo};
    return {};
}

// The index is held to 0 to 3, so the suffix stays within A to D or 1 to 4. Index 2 with
// sub-command 1 gives "C", or "B" on the 70-block monitor; with sub-command 3 it gives "3" on
// both.
TAguarde TextoAguardeMonitor(quint8 subComando, int indice, bool monitor70) {
    if (const TTextoOperacao* o = operacao(subComando)) {
        const int i = std::clamp(indice, 0, 3);
        const QString sufixo =
            o->pgm ? QString::number(i + 1) : QString(QChar('A' + (monitor70 ? (i == 0 ? 0 : 1) : i)));
        return {QString::fromUtf8(o->prefixo) + sufixo + '.', M::Barra};
    }
    if (subComando == 5) return {QStringLiteral("Aguarde! Inibindo zona(s)."), M::Barra};
    // Sub-command 24 ends here, and so does any value not handled above.
    return {QStringLiteral("      Aguarde! Atualizando status do painel."), M::Barra};
}

TAguarde TextoAguardeOperacao(quint8 subComando, quint8 parametro, bool monitor70) {
    const TTextoOperacao* o = operacao(subComando);
    // Parameter 1 arms partition "B" on the 70-block monitor, where it is already the index, but
    // "A" on the others, where it becomes 0. For a PGM it gives "1" on both. A parameter of 0 that
    // counts from 1 becomes -1, which the clamp brings back to 0. Sub-commands without a prefix
    // ignore the index.
    const bool desdeUm = o && (o->pgm || !monitor70);  // the tag counts from 1
    return TextoAguardeMonitor(subComando, desdeUm ? parametro - 1 : parametro, monitor70);
}

}  // namespace enlace
