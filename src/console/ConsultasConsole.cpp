/*
 * Builds the console's SQL, runs it through the TAcessoBD passed in and reduces the rows to plain
 * values where the caller needs no data set. Column names come from the table descriptions or from
 * fixed text, and values are bound as parameters. Where a query may find no row, the answer is a
 * neutral one such as 0 or an empty string.
 */
#include "console/ConsultasConsole.h"

#include "data/TabelaCliente.h"
#include "data/TabelaEventos.h"

using namespace dados;

namespace console {

namespace {

const QString kOnLine = "ON-LINE";
const QString kOffLine = "OFF-LINE";

// Each count: its statement, answering the column QTDE, and its values.
struct TConsultaContagem {
    TContagem contagem;
    const char* sql;
    QVariantList parametros;
};

// The enum value is the array index, so the rows must stand in the order of TContagem; a new count
// needs its row at the same place.
const TConsultaContagem& consulta(TContagem contagem) {
    static const TConsultaContagem consultas[] = {
        {TContagem::Clientes, "select QTDE from NUMBEROFCLIENTS", {}},
        {TContagem::OnLine, "select QTDE from ONLINENUMBERS", {}},
        {TContagem::OffLine, "select QTDE from OFFLINENUMBERS", {}},
        {TContagem::Eventos, "select first 1 ID as QTDE from EVENTOS order by ID desc", {}},
        {TContagem::EventosEnviados,
         "select count(*) as QTDE from (select first ? ID from EVENTOS where ENVIADO = ?)",
         {EventosEnviadosParaExpurgo, "T"}},
    };
    return consultas[int(contagem)];
}

QString cliente(TColCliente c) { return TabelaCliente.Nome(c); }

}  // namespace

int Conta(TAcessoBD& acesso, TContagem contagem) {
    const TConsultaContagem& c = consulta(contagem);
    const TClientDataSet linhas = acesso.ExecutaLeitura(c.sql, c.parametros);
    // The count of events reads the newest row, so an empty EVENTOS gives no row at all and is
    // answered as 0.
    return linhas.IsEmpty() ? 0 : linhas.Inteiro(0, "QTDE");
}

TClientDataSet UltimosEventos(TAcessoBD& acesso, int qtde) {
    static const QString sql = "select first ? " + TabelaEventos.Nomes(TabelaEventos.Conjunto(TodaLinha)).join(", ") +
                               " from " + TabelaEventos.Nome() + " order by " + TabelaEventos.Nome(TColEventos::ID) +
                               " desc";
    // A negative quantity becomes 0, which asks for no rows.
    return acesso.ExecutaLeitura(sql, {qMax(qtde, 0)});
}

bool HaDispositivoPendente(TAcessoBD& acesso) {
    static const QString sql = "select first 1 " + cliente(TColCliente::CONTA_A) + " from CLIENTE where " +
                               cliente(TColCliente::SITUACAO) + " = ?";
    // One row is enough to prove that a pending device exists.
    return !acesso.ExecutaLeitura(sql, {"PENDENTE"}).IsEmpty();
}

QStringList ContasDosClientes(TAcessoBD& acesso) {
    const QString conta = cliente(TColCliente::CONTA_A);
    const TClientDataSet linhas = acesso.ExecutaLeitura("select " + conta + " from CLIENTE order by " + conta);
    QStringList contas;
    for (int i = 0; i < linhas.RecordCount(); ++i) contas << linhas.Texto(i, conta);
    return contas;
}

QString StringAcessoDoPerfil(TAcessoBD& acesso, const QString& perfil, TCampoPerfil campo) {
    // Indexed by TCampoPerfil, so both must keep the same order. A column name cannot be bound as
    // a parameter, so it is taken from this fixed list; the profile's name is bound.
    static const char* const colunas[] = {"ACESSO", "PERMISSAO_PROGRAMADOR", "PERMISSAO_TELA_MONITORAR"};
    const QString coluna = colunas[int(campo)];
    const TClientDataSet linhas = acesso.ExecutaLeitura("select " + coluna + " from PERFIL where NOME = ?", {perfil});
    return linhas.IsEmpty() ? QString() : linhas.Texto(0, coluna);
}

QString VersaoDoServidor(TAcessoBD& acesso) {
    // rdb$database holds exactly one row, so row 0 can be read without an emptiness test.
    return acesso.ExecutaLeitura("select rdb$get_context('SYSTEM', 'ENGINE_VERSION') as VERSAO from rdb$database")
        .Texto(0, "VERSAO");
}

// The values bind in order: new status, failure flag, then the status searched for. Devices with
// any status other than "ON-LINE" keep their row unchanged.
void DesconectaTodosDispositivos(TAcessoBD& acesso) {
    acesso.ExecutaSQL("update CLIENTE set " + cliente(TColCliente::STATUS) + " = ?, " +
                          cliente(TColCliente::FALHA_KEEP_ALIVE) + " = ? where " + cliente(TColCliente::STATUS) +
                          " = ?",
                      {kOffLine, "F", kOnLine});
}

}  // namespace console
