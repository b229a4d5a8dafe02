/*
 * Turns a parsed identification into changes on the device object. For the old protocol the
 * reported fields are set one by one and the remaining states become unknown. For the new one the
 * link fields are set first, then the panel or module path clears its own states and hands the
 * status block to TBlocoStatus.
 */
#include "receiver/TEfeitosIdentificacao.h"

#include "receiver/TBlocoStatus.h"
#include "receiver/TextosReceptor.h"

namespace rx {

using namespace dados;

namespace {

// Partitions A to D: their state and siren not reported since the device
// identified itself.
void EsqueceParticoesDaIdentificacao(TDispositivo& d) {
    // Partition numbers start at 1; LimpaParticoesExtras takes over from 5.
    for (int p = 1; p <= 4; ++p) {
        d.setPart(p, TextoDesconhecido);
        d.setSirene(p, TextoDesconhecido);
    }
}

}  // namespace

// A released panel's identification: what it reports, and every state it
// reports later back to unknown.
void TEfeitosIdentificacao::AplicaIdentificacaoAntiga(TDispositivo& d, const TIdentificacaoAntiga& id) {
    d.setStatus(TDispositivo::ON_LINE);
    d.setOperadora(id.operadora);
    d.setIp(id.ip);
    d.setSimCard(id.simCard);
    d.setVia(id.via);
    d.setVersao(id.versao);
    d.setTipoProduto(id.tipo);
    d.setConta(id.contaA);
    d.setContaParticao(2, id.contaB);
    // Only two accounts are taken from this identification, so 3 and 4 would otherwise keep those
    // of an earlier one.
    for (int p = 3; p <= 4; ++p) d.setContaParticao(p, TextoDesconhecido);
    EsqueceParticoesDaIdentificacao(d);
    d.setPgm1(TextoDesconhecido);
    d.setPgm2(TextoDesconhecido);
    d.setEnt1(TextoDesconhecido);
    d.setEnt2(TextoDesconhecido);
    d.setDownload(TextoDesconhecido);
    d.setProblema(TextoDesconhecido);
    d.setParticionado(TextoDesconhecido);
    LimpaParticoesExtras(d);
}

// Used for old panels and new modules; the new panels' path leaves these partitions to the status
// block.
void TEfeitosIdentificacao::LimpaParticoesExtras(TDispositivo& d) {
    for (int p = 5; p <= TDispositivo::NumeroDeParticoes; ++p) {
        d.setContaParticao(p, TextoDesconhecido);
        d.setPart(p, TextoDesconhecido);
        d.setSirene(p, TextoDesconhecido);
    }
    if (!d.IsT520Kesli()) d.setNumeroDeSerie(TextoDesconhecido);
}

void TEfeitosIdentificacao::AplicaIdentificacaoNova(TDispositivo& d, const TIdentificacaoNova& id) {
    d.setIp(id.ip);
    d.setSimCard(id.simCard);
    d.setVia(id.via);
    d.setOperadora(id.operadora);
    d.setStatus(TDispositivo::ON_LINE);
    if (id.painel)
        IdentificaPainelNovoProtocolo(d, id.bloco);
    else
        IdentificaModuloNovoProtocolo(d, id.bloco);
}

// Unlike for a module, partitions, sirens, accounts and the problem state are not cleared here:
// they keep their values unless the block's update changes them.
void TEfeitosIdentificacao::IdentificaPainelNovoProtocolo(TDispositivo& d, const QByteArray& bloco) {
    d.setPgm1(TextoDesconhecido);
    d.setPgm2(TextoDesconhecido);
    d.setEnt1(TextoDesconhecido);
    d.setEnt2(TextoDesconhecido);
    d.setDownload(TextoDesconhecido);
    d.setFrequencia(TextoDesconhecido);
    // Comes last, so that the resets above cannot overwrite what the block sets.
    TBlocoStatus::AtualizarStatusParticoes(d, bloco);
}

void TEfeitosIdentificacao::IdentificaModuloNovoProtocolo(TDispositivo& d, const QByteArray& bloco) {
    // Account 1 is left alone; with LimpaParticoesExtras below, accounts 2 to 16 become unknown.
    for (int p = 2; p <= 4; ++p) d.setContaParticao(p, TextoDesconhecido);
    EsqueceParticoesDaIdentificacao(d);
    d.setParticionado(TextoDesconhecido);
    d.setProblema(TextoDesconhecido);
    d.setFrequencia(TextoDesconhecido);
    LimpaParticoesExtras(d);
    TBlocoStatus::AtualizarStatusModulo(d, bloco);
}

}  // namespace rx
