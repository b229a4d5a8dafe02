/*
 * Builds events from a device's raw block or from values the system supplies. Both ways start from
 * the constructor's defaults and go through the setters, so padding, cutting and account
 * conversion apply alike. Only the device path checks characters, and it does so after the
 * setters, on the values the event then holds.
 */
#include "data/TEvento.h"

#include "data/KRVUtils.h"
#include "data/TDispositivo.h"
#include "data/TmtCheck.h"

namespace dados {

namespace {

const QString MetodoCriacao = QStringLiteral("TEvento.Create");

// Left-padded with '0' to the width; a longer value keeps its first characters.
QString PreenchidoComZeros(const QString& valor, int largura) {
    // An empty value becomes all zeros: at width 3, "" gives "000", "7" gives "007" and "1234"
    // gives "123".
    return valor.rightJustified(largura, QLatin1Char('0'), true);
}

}  // namespace

TEvento::TEvento() {
    m_descricao.define(DescricaoPadrao);
    m_replicacao.define(QString(QuotasDeReplicacao, QLatin1Char('F')));
}

void TEvento::setConta(const QString& valor) {
    m_conta = valor;
    // Converts the stored copy in place: "12:?" becomes "12AF", which then passes the hexadecimal
    // check.
    krv::ValidaCharConta(m_conta);
}

void TEvento::setUsuario(const QString& valor) { m_usuario.define(PreenchidoComZeros(valor, 3)); }

void TEvento::setParticao(const QString& valor) { m_particao.define(PreenchidoComZeros(valor, 2)); }

bool TEvento::MarcaReplicacao(int cota) {
    if (cota < 1 || cota > QuotasDeReplicacao) return false;
    // A mark text shorter than the quotas (written by hand) counts the missing marks as "F".
    QString marcas = Replicacao().leftJustified(QuotasDeReplicacao, QLatin1Char('F'));
    // Quota 20 writes index 19, which exists even for a short text because of the padding above.
    marcas[cota - 1] = QLatin1Char('T');
    setReplicacao(marcas);
    return true;
}

TEvento TEvento::DoDispositivo(const QString& EventoDoDispositivo, const QString& DescricaoEvento,
                               const QString& IMEI_Gerou_Evento, const QString& MAC_Gerou_Evento,
                               const QString& Conta_Gerou_Evento, const QString& Nome_Gerou_Evento,
                               const QString& Via_Gerou_Evento, const QString& Tipo_Disp, const QString& ID_Produto) {
    const QString& bloco = EventoDoDispositivo;
    const bool selvura = Tipo_Disp == TDispositivo::Palavra(protocolo::TTipoProduto::Selvura);
    // In the common layout "1234113001005" splits into account 1234, code 1130, partition 01 and
    // user 005.
    const int inicioDoCodigo = selvura ? 6 : 4;  // 0-based

    // Nothing is read from a block that does not reach the end of its event
    // code: such an event could only be stored with a cut code.
    TmtCheck::IsTrue(bloco.size() >= inicioDoCodigo + 4, "Tamanho de EventoDoDispositivo", MetodoCriacao);

    TEvento e;
    e.setEventoNaoFormatado(bloco);
    e.setIMEI(IMEI_Gerou_Evento);
    e.setMAC(MAC_Gerou_Evento);
    e.setID_PRODUTO(ID_Produto);
    e.setNome(Nome_Gerou_Evento);
    e.setVia(Via_Gerou_Evento);
    if (!DescricaoEvento.isEmpty()) e.setDescricao(DescricaoEvento);

    e.setConta(bloco.mid(0, 4));
    e.setEvento(bloco.mid(inicioDoCodigo, 4));
    e.setParticao(bloco.mid(8, 2));
    // Here the code fills indexes 6 to 9 and so covers the usual partition at 8 and 9; the account
    // and partition cut above are replaced.
    if (selvura) {
        e.setParticao("00");
        e.setConta(Conta_Gerou_Evento);
    }
    // Past the block's end mid() gives an empty text, so an 8-character block in the common layout
    // still gets partition "00" and user "000".
    e.setUsuario(bloco.mid(10, 3));

    TmtCheck::IsTrue(krv::hasOnlyHexadecimals(e.Conta()), "Conta", MetodoCriacao);
    TmtCheck::IsTrue(krv::hasOnlyDecimals(e.Evento()), "Evento", MetodoCriacao);
    TmtCheck::IsTrue(krv::hasOnlyDecimals(e.Particao()), "Particao", MetodoCriacao);
    TmtCheck::IsTrue(krv::hasOnlyDecimals(e.Usuario()), "Usuario", MetodoCriacao);
    return e;
}

TEvento TEvento::Interno(const QString& CodEventoInterno, const QString& DescricaoEvento, const QString& Conta_Evento,
                         const QString& ZonaUsuario, const QString& Particao_Evento) {
    TEvento e;
    e.setEvento(CodEventoInterno);
    e.setDescricao(DescricaoEvento);
    e.setConta(Conta_Evento);
    e.setUsuario(ZonaUsuario);
    e.setParticao(Particao_Evento);
    // IsInternalEvent() tests this mark. No character check runs on this path, so the caller
    // answers for the values.
    e.setControle("I");
    return e;
}

}  // namespace dados
