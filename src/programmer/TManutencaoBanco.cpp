/*
 * Adds the tables, columns and factory rows that a database lacks, testing for each table, column
 * or modem profile before adding it. The order in Executa counts: the first group of columns is in
 * place before the factory data is inserted, and the remaining columns follow the product
 * correction.
 */
#include "programmer/TManutencaoBanco.h"

#include "data/TAcessoBD.h"
#include "link/TDM.h"

using namespace dados;

namespace programador {

namespace {

// The statement must name its count QTDE, as that is the field read here.
int conta(TAcessoBD& acesso, const char* sql, const QVariantList& valores) {
    return acesso.ExecutaLeitura(sql, valores).Inteiro(0, "QTDE");
}

}  // namespace

TManutencaoBanco::TManutencaoBanco(TAcessoBD& acesso, enlace::TDM& dm, Registro registra)
    : m_acesso(acesso), m_dm(dm), m_registra(std::move(registra)) {}

void TManutencaoBanco::Executa() {
    const auto colunas = ColunasNovas();
    CriaTabelaSensor();
    // This loop and the last one split the list at the same constant, so no column is left out or
    // tried twice.
    for (const TColunaNova& c : colunas.first(kColunasAntesDosDadosDeFabrica)) AdicionaCampoSeFaltar(c);
    for (const TProgramacaoFabrica& p : ProgramacoesFabrica())
        m_dm.InsereProgPadraoFabrica(QString::fromUtf8(p.nome), QString::fromUtf8(p.padrao),
                                     QString::fromUtf8(p.versoes), p.produto);
    for (const TModemFabrica& m : ModemsFabrica()) InsereModem(m);
    m_dm.CorrigeProdutoProgPadrao();
    for (const TColunaNova& c : colunas.subspan(kColunasAntesDosDadosDeFabrica)) AdicionaCampoSeFaltar(c);
}

void TManutencaoBanco::CriaTabelaSensor() {
    try {
        if (conta(m_acesso, "select count(*) QTDE from RDB$RELATIONS where RDB$RELATION_NAME = ?", {"SENSOR"}) > 0)
            return;
    } catch (const EErroBancoDados& e) {
        m_registra("SENSOR: the existence test failed, the table is left alone: " + QString::fromUtf8(e.what()));
        return;
    }
    // Outside the try block, so a failed creation reaches the caller, unlike a failed existence
    // test.
    m_acesso.ExecutaSQL(kCriaTabelaSensor);
}

bool TManutencaoBanco::AdicionaCampoSeFaltar(const TColunaNova& coluna) {
    if (conta(m_acesso,
              "select count(*) QTDE from RDB$RELATION_FIELDS where RDB$FIELD_NAME = ? and RDB$RELATION_NAME = ?",
              {coluna.coluna, coluna.tabela}) > 0)
        return false;
    m_acesso.ExecutaSQL(ScriptColuna(coluna));
    return true;
}

void TManutencaoBanco::InsereModem(const TModemFabrica& modem) {
    const QString nome = QString::fromUtf8(modem.nome);
    m_acesso.EmTransacao([&] {
        // Only the name is compared, so a profile already stored keeps its own configuration text.
        // The return leaves just the lambda, and the transaction ends without an insert.
        if (conta(m_acesso, "select count(*) QTDE from MODEMS where NOME_MODEM = ?", {nome}) > 0) return;
        m_acesso.ExecutaSQL(
            "insert into MODEMS (ID_MODEM, NOME_MODEM, PADRAO, STRING_CONFIG) values (gen_id(GEN_MODEMS_ID, 1), ?, ?, "
            "?)",
            {nome, "N", QString::fromUtf8(modem.configuracao)});
    });
}

}  // namespace programador
