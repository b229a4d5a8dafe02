/*
 * Maps database column names to the captions shown for them, and fixes two ordered column lists. A
 * name is looked up in a hash built from Titulos, then tried against the prefixes in PorParticao,
 * and comes back unchanged if neither knows it. The hash and the lists are function-local statics,
 * built on first use and constant afterwards, so calls need no set-up or order.
 */
#include "console/TitulosColunas.h"

#include <QHash>

namespace console {

namespace {

struct TTitulo {
    const char* campo;
    const char* titulo;
};

// Keys must be in upper case: TituloDaColuna upper-cases the name before the lookup, so a
// lower-case key would never match.
const TTitulo Titulos[] = {
    // EVENTOS
    {"CONTA", "Conta"},
    {"EVENTO", "Evento"},
    {"USUARIO", "Zona/Usuário"},
    {"PARTICAO", "Partição"},
    {"ENVIADO", "Enviado"},
    {"DATA_HORA", "Data/Hora"},
    {"DESCRICAO", "Descrição"},
    {"CONTROLE", "Controle"},
    {"REPLICACAO", "Replicação"},
    {"HAB_ENVIAR", "Enviar"},
    // CLIENTE (the accounts, partitions and sirens by the rule below)
    {"ID_PRODUTO", "ID do produto"},
    {"IMEI", "IMEI"},
    {"MAC", "MAC"},
    {"NUMERO_DE_SERIE", "Número de série"},
    {"STATUS", "Status"},
    {"SITUACAO", "Situação"},
    {"NOME", "Nome"},
    {"TELEFONE", "Telefone"},
    {"TIPO", "Tipo"},
    {"VERSAO", "Versão"},
    {"TIMEOUT_KEEP_ALIVE_GPRS", "Tempo de falha GPRS"},
    {"TIMEOUT_KEEP_ALIVE_ETHERNET", "Tempo de falha Ethernet"},
    {"TIMEOUT_DESCONECTAR", "Tempo para desconectar"},
    {"PGM1", "PGM 1"},
    {"PGM2", "PGM 2"},
    {"ENT1", "Entrada 1"},
    {"ENT2", "Entrada 2"},
    {"SIMCARD", "SIM card"},
    {"DOWNLOAD", "Download"},
    {"NIVEL_SINAL", "Sinal"},
    {"PROBLEMA", "Problema"},
    {"PARTICIONADO", "Particionado"},
    {"VIA", "Via"},
    {"OPERADORA", "Operadora"},
    {"FREQUENCIA", "Frequência"},
    {"IP", "IP"},
    {"FALHA_KEEP_ALIVE", "Falha de keep-alive"},
    {"INTERVALO_KEEP_ALIVE_GPRS", "Intervalo keep-alive GPRS"},
    {"INTERVALO_KEEP_ALIVE_ETH", "Intervalo keep-alive Ethernet"},
    {"HAB_KEEP_ALIVE_AUT", "Keep-alive automático"},
    {"IP_ORIGEM", "IP de origem"},
    {"ULTIMO_EVENTO", "Último evento"},
    {"ID", "ID"},
};

// The columns of one per partition: their prefix and the caption's word,
// followed by the partition (A to D, 5 to 16).
const TTitulo PorParticao[] = {{"CONTA_", "Conta"}, {"PART_", "Partição"}, {"SIRENE_", "Sirene"}};

}  // namespace

QString TituloDaColuna(const QString& campo) {
    static const QHash<QString, QString> titulos = [] {
        QHash<QString, QString> t;
        // If a key is listed twice, the later caption replaces the earlier one.
        for (const TTitulo& c : Titulos) t.insert(c.campo, QString::fromUtf8(c.titulo));
        return t;
    }();
    if (const auto t = titulos.constFind(campo.toUpper()); t != titulos.constEnd()) return *t;
    // What follows the prefix is not checked: part_b loses the five characters of PART_ and gives
    // "Partição B", and PART_X would give "Partição X".
    for (const TTitulo& p : PorParticao)
        if (campo.startsWith(p.campo, Qt::CaseInsensitive))
            return QString::fromUtf8(p.titulo) + " " + campo.mid(qsizetype(qstrlen(p.campo))).toUpper();
    return campo;
}

const QStringList& ColunasGradeEventos() {
    // Being static, the list outlives the call, so the returned reference stays valid.
    static const QStringList colunas{"CONTA", "EVENTO", "DESCRICAO", "PARTICAO", "USUARIO", "DATA_HORA", "ENVIADO",
                                     "IMEI",  "MAC",    "NOME",      "VIA",      "ID",      "CONTROLE"};
    return colunas;
}

const QStringList& ColunasPrimeirasDispositivos() {
    static const QStringList colunas{"NOME", "STATUS", "SITUACAO"};
    return colunas;
}

}  // namespace console
