/*
 * Turns a device row into the dialog's fields and writes the edited fields back. Le translates the
 * stored texts and numbers into TDadosEdicao, and Grava does the reverse in a single update keyed
 * by ID_PRODUTO, sending the block command through the receiver's client beforehand. The situation
 * is the one field that may be left out of the update.
 */
#include "console/TEdicaoDispositivo.h"

#include <exception>

#include "data/TDao.h"

using namespace dados;

namespace console {

namespace {
const QString Liberado = "LIBERADO";
const QString Bloqueado = "BLOQUEADO";
}  // namespace

const QString TEdicaoDispositivo::TituloAguarde = "Aguarde...";
const QString TEdicaoDispositivo::TituloPadrao = "Veltra Com 2.0";

void TDadosEdicao::AjustaIntervalos() {
    // Manual intervals stay as entered. Otherwise each is derived from its own limit: limits of 2
    // and 30 minutes give intervals of 1 and 29.
    if (keepAliveManual) return;
    intervaloKeepAliveGprs = timeoutKeepAliveGprs - 1;
    intervaloKeepAliveEth = timeoutKeepAliveEthernet - 1;
}

TDadosEdicao TEdicaoDispositivo::Le(const TClientDataSet& d, int linha) {
    TDadosEdicao e;
    e.nome = d.Texto(linha, "NOME");
    e.telefone = d.Texto(linha, "TELEFONE");
    const QString situacao = d.Texto(linha, "SITUACAO");
    // Any text other than the two constants reads as no choice, which makes Grava leave the
    // SITUACAO column out, so that the stored text survives a save.
    e.situacao = situacao == Liberado    ? TSituacaoEscolhida::Liberado
                 : situacao == Bloqueado ? TSituacaoEscolhida::Bloqueado
                                         : TSituacaoEscolhida::Nenhuma;
    e.timeoutKeepAliveGprs = d.Inteiro(linha, "TIMEOUT_KEEP_ALIVE_GPRS");
    e.timeoutKeepAliveEthernet = d.Inteiro(linha, "TIMEOUT_KEEP_ALIVE_ETHERNET");
    e.timeoutDesconectar = d.Inteiro(linha, "TIMEOUT_DESCONECTAR");
    // Despite the column's name, 1 means that the operator sets the intervals by hand; Grava
    // writes it back the same way.
    e.keepAliveManual = d.Inteiro(linha, "HAB_KEEP_ALIVE_AUT") == 1;
    e.intervaloKeepAliveGprs = d.Inteiro(linha, "INTERVALO_KEEP_ALIVE_GPRS");
    e.intervaloKeepAliveEth = d.Inteiro(linha, "INTERVALO_KEEP_ALIVE_ETH");
    return e;
}

bool TEdicaoDispositivo::Grava(const TDispositivoComandado& dispositivo, const TDadosEdicao& e) {
    // The choice is not compared with the stored situation, so saving a device that is already
    // blocked sends the command again.
    if (e.situacao == TSituacaoEscolhida::Bloqueado) m_cliente.EnviarComando(TComando::Bloqueio, dispositivo);

    // Names and values are matched by position with the list below: a column added to one needs
    // its value at the same place in the other.
    QStringList colunas{"NOME",
                        "TELEFONE",
                        "TIMEOUT_KEEP_ALIVE_GPRS",
                        "TIMEOUT_KEEP_ALIVE_ETHERNET",
                        "TIMEOUT_DESCONECTAR",
                        "HAB_KEEP_ALIVE_AUT",
                        "INTERVALO_KEEP_ALIVE_GPRS",
                        "INTERVALO_KEEP_ALIVE_ETH"};
    QVariantList valores{e.nome,
                         e.telefone,
                         e.timeoutKeepAliveGprs,
                         e.timeoutKeepAliveEthernet,
                         e.timeoutDesconectar,
                         e.keepAliveManual ? 1 : 0,
                         e.intervaloKeepAliveGprs,
                         e.intervaloKeepAliveEth};
    if (e.situacao != TSituacaoEscolhida::Nenhuma) {
        // Both lists grow together, which keeps the pairing by position.
        colunas << "SITUACAO";
        valores << (e.situacao == TSituacaoEscolhida::Liberado ? Liberado : Bloqueado);
    }
    try {
        TDao("CLIENTE").atualizar(colunas, valores, "ID_PRODUTO = ?", {QString::fromLatin1(dispositivo.id)});
        return true;
    } catch (const std::exception&) {
        // The exception's own text is dropped; the caller learns of the failure from the false
        // result.
        m_mensagens.Erro("Erro 1");
        return false;
    }
}

}  // namespace console
