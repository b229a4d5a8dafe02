#include "console/AtualizacoesBanco.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <array>

namespace console {

namespace {

const TAtualizacaoColuna kColunas[] = {
    {"CONFIGURACAO", "HAB_KEEP_AUT_DEFAULT", "SMALLINT"},
    {"CONFIGURACAO", "KEEP_ALIVE_GPRS_DEFAULT", "INTEGER"},
    {"CONFIGURACAO", "KEEP_ALIVE_ETH_DEFAULT", "INTEGER"},
    {"CONFIGURACAO", "HABILITA_MANUTENCAO", "SMALLINT"},
    {"CONFIGURACAO", "HORARIO_PRIMEI_MANT", "TIMESTAMP"},
    {"CONFIGURACAO", "DIAS_MANT", "VARCHAR(7)"},
    {"CLIENTE", "HAB_KEEP_ALIVE_AUT", "SMALLINT"},
    {"CLIENTE", "INTERVALO_KEEP_ALIVE_GPRS", "INTEGER"},
    {"CLIENTE", "INTERVALO_KEEP_ALIVE_ETH", "INTEGER"},
    {"CLIENTE", "PART_C", "VARCHAR(10)"},
    {"CLIENTE", "PART_D", "VARCHAR(10)"},
    {"CLIENTE", "SIRENE_C", "VARCHAR(15)"},
    {"CLIENTE", "SIRENE_D", "VARCHAR(15)"},
    {"CLIENTE", "CONTA_C", "VARCHAR(08)"},
    {"CLIENTE", "CONTA_D", "VARCHAR(08)"},
    {"CLIENTE", "IP_ORIGEM", "VARCHAR(25)"},
    {"CLIENTE", "ULTIMO_EVENTO", "VARCHAR(25)"},
    {"CLIENTE", "CONTA_5", "VARCHAR(08)"},
    {"CLIENTE", "CONTA_6", "VARCHAR(08)"},
    {"CLIENTE", "CONTA_7", "VARCHAR(08)"},
    {"CLIENTE", "CONTA_8", "VARCHAR(08)"},
    {"CLIENTE", "CONTA_9", "VARCHAR(08)"},
    {"CLIENTE", "CONTA_10", "VARCHAR(08)"},
    {"CLIENTE", "CONTA_11", "VARCHAR(08)"},
    {"CLIENTE", "CONTA_12", "VARCHAR(08)"},
    {"CLIENTE", "CONTA_13", "VARCHAR(08)"},
    {"CLIENTE", "CONTA_14", "VARCHAR(08)"},
    {"CLIENTE", "CONTA_15", "VARCHAR(08)"},
    {"CLIENTE", "CONTA_16", "VARCHAR(08)"},
    {"CLIENTE", "PART_5", "VARCHAR(10)"},
    {"CLIENTE", "PART_6", "VARCHAR(10)"},
    {"CLIENTE", "PART_7", "VARCHAR(10)"},
    {"CLIENTE", "PART_8", "VARCHAR(10)"},
    {"CLIENTE", "PART_9", "VARCHAR(10)"},
    {"CLIENTE", "PART_10", "VARCHAR(10)"},
    {"CLIENTE", "PART_11", "VARCHAR(10)"},
    {"CLIENTE", "PART_12", "VARCHAR(10)"},
    {"CLIENTE", "PART_13", "VARCHAR(10)"},
    {"CLIENTE", "PART_14", "VARCHAR(10)"},
    {"CLIENTE", "PART_15", "VARCHAR(10)"},
    {"CLIENTE", "PART_16", "VARCHAR(10)"},
    {"CLIENTE", "SIRENE_5", "VARCHAR(15)"},
    {"CLIENTE", "SIRENE_6", "VARCHAR(15)"},
    {"CLIENTE", "SIRENE_7", "VARCHAR(15)"},
    {"CLIENTE", "SIRENE_8", "VARCHAR(15)"},
    {"CLIENTE", "SIRENE_9", "VARCHAR(15)"},
    {"CLIENTE", "SIRENE_10", "VARCHAR(15)"},
    {"CLIENTE", "SIRENE_11", "VARCHAR(15)"},
    {"CLIENTE", "SIRENE_12", "VARCHAR(15)"},
    {"CLIENTE", "SIRENE_13", "VARCHAR(15)"},
    {"CLIENTE", "SIRENE_14", "VARCHAR(15)"},
    {"CLIENTE", "SIRENE_15", "VARCHAR(15)"},
    {"CLIENTE", "SIRENE_16", "VARCHAR(15)"},
    {"CLIENTE", "NUMERO_DE_SERIE", "VARCHAR(15)"},
    {"EVENTOS", "ID_PRODUTO", "VARCHAR(27)"},
    {"PERFIL", "PERMISSAO_PROGRAMADOR", "VARCHAR(100)"},
    {"PERFIL", "PERMISSAO_TELA_MONITORAR", "VARCHAR(100)"},
};

}  // namespace

std::span<const TAtualizacaoColuna> AtualizacoesColunas() { return kColunas; }

QString ScriptAtualizacao(const TAtualizacaoColuna& coluna) {
    return QString("ALTER TABLE %1 ADD %2 %3").arg(coluna.tabela, coluna.campo, coluna.tipo);
}

// Keep-alive intervals one minute under the shipped fault times (as the
// settings pages derive them while the manual adjustment is off): a null
// interval would read as 0 and break the devices' supervision. Periodic
// maintenance off, at 03:00 when switched on, no day chosen.
std::span<const TValorConfiguracao> ValoresConfiguracao() {
    static const std::array<TValorConfiguracao, 6> valores = {{
        {"HAB_KEEP_AUT_DEFAULT", 0},
        {"KEEP_ALIVE_GPRS_DEFAULT", 9},
        {"KEEP_ALIVE_ETH_DEFAULT", 4},
        {"HABILITA_MANUTENCAO", 0},
        {"HORARIO_PRIMEI_MANT", QDateTime(QDate(2000, 1, 1), QTime(3, 0))},
        {"DIAS_MANT", QString("FFFFFFF")},
    }};
    return valores;
}

// The receiver finds new-protocol devices by serial number; the console reads
// the newest events every second (without the descending index the server
// sorted the whole table for it).
std::span<const TAtualizacaoIndice> AtualizacoesIndices() {
    static const TAtualizacaoIndice indices[] = {
        {"IDX_CLIENTE_NUMERO_DE_SERIE", "CREATE INDEX IDX_CLIENTE_NUMERO_DE_SERIE ON CLIENTE (NUMERO_DE_SERIE)"},
        {"IDX_EVENTOS_ID_DESC", "CREATE DESCENDING INDEX IDX_EVENTOS_ID_DESC ON EVENTOS (ID)"},
    };
    return indices;
}

// Every event is numbered (unless the writer drew its number already) and
// stamped with the server's time. It may be forwarded unless the writer said
// otherwise: an event written with HAB_ENVIAR 'F' (a code that must not be
// forwarded) keeps it.
QString SqlTriggerEventosBI() {
    return QString(R"(CREATE OR ALTER TRIGGER EVENTOS_BI FOR EVENTOS
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.ID IS NULL) THEN
    NEW.ID = GEN_ID(GEN_ID_EVENTOS, 1);
  NEW.DATA_HORA = CURRENT_TIMESTAMP;
  IF (NEW.HAB_ENVIAR IS NULL OR NEW.HAB_ENVIAR = '') THEN
    NEW.HAB_ENVIAR = 'T';
END)");
}

// A device row written off line shows '?' in every state column and '0' as
// signal level, whatever program writes it.
QString SqlTriggerClienteBIU0() {
    return QString(R"(CREATE OR ALTER TRIGGER CLIENTE_BIU0 FOR CLIENTE
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
  IF (NEW.STATUS = 'OFF-LINE') THEN
  BEGIN
    NEW.PGM1 = '?';
    NEW.PGM2 = '?';
    NEW.ENT1 = '?';
    NEW.ENT2 = '?';
    NEW.SIMCARD = '?';
    NEW.DOWNLOAD = '?';
    NEW.NIVEL_SINAL = '0';
    NEW.PART_A = '?';
    NEW.PART_B = '?';
    NEW.SIRENE_A = '?';
    NEW.PROBLEMA = '?';
    NEW.SIRENE_B = '?';
    NEW.PARTICIONADO = '?';
    NEW.VIA = '?';
    NEW.OPERADORA = '?';
    NEW.FREQUENCIA = '?';
    NEW.IP = '?';
    NEW.PART_C = '?';
    NEW.PART_D = '?';
    NEW.PART_5 = '?';
    NEW.PART_6 = '?';
    NEW.PART_7 = '?';
    NEW.PART_8 = '?';
    NEW.PART_9 = '?';
    NEW.PART_10 = '?';
    NEW.PART_11 = '?';
    NEW.PART_12 = '?';
    NEW.PART_13 = '?';
    NEW.PART_14 = '?';
    NEW.PART_15 = '?';
    NEW.PART_16 = '?';
    NEW.SIRENE_C = '?';
    NEW.SIRENE_D = '?';
    NEW.SIRENE_5 = '?';
    NEW.SIRENE_6 = '?';
    NEW.SIRENE_7 = '?';
    NEW.SIRENE_8 = '?';
    NEW.SIRENE_9 = '?';
    NEW.SIRENE_10 = '?';
    NEW.SIRENE_11 = '?';
    NEW.SIRENE_12 = '?';
    NEW.SIRENE_13 = '?';
    NEW.SIRENE_14 = '?';
    NEW.SIRENE_15 = '?';
    NEW.SIRENE_16 = '?';
  END
END)");
}

}  // namespace console
