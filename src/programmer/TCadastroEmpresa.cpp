/*
 * Reads and saves the single company row that heads a report. One column table drives both
 * directions: the window takes its fields from it, and Le and Grava build their SQL from the same
 * names. ESTADO is handled apart, since it is present in the data only when a state is set. The
 * column names put into the SQL are constants from here, while the values are bound.
 */
#include "programmer/TCadastroEmpresa.h"

#include "data/TAcessoBD.h"

namespace programador {

namespace {

const TCampoEmpresa kCampos[] = {
    {"RAZAO_SOCIAL", "Nome: ", "", 50},
    {"ENDERECO", "Rua:", "", 100},
    {"NUMERO", "Número:", "0-9", 10},
    {"BAIRRO", "Bairro:", "", 30},
    {"CIDADE", "Cidade:", "", 60},
    {"CEP", "CEP:", "0-9.\\-", 20},
    {"EMAIL", "Email:", "", 60},
    {"SITE", "Site:", "", 60},
    {"CNPJ", "CNPJ:", "", 20},
    {"FAX", "Fax:", "0-9()\\-", 20},
    {"TELEFONE", "Telefone:", "0-9()\\-", 20},
};

const QString kEstado = QStringLiteral("ESTADO");

// The columns written by a save: the edited ones, and ESTADO when chosen.
QStringList colunasGravadas(const TDadosEmpresa& dados) {
    QStringList colunas;
    for (const TCampoEmpresa& c : kCampos) colunas << QString::fromLatin1(c.coluna);
    if (dados.contains(kEstado)) colunas << kEstado;
    return colunas;
}

}  // namespace

std::span<const TCampoEmpresa> CamposEmpresa() { return kCampos; }

const QStringList& EstadosEmpresa() {
    static const QStringList estados{"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                                     "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
    return estados;
}

TDadosEmpresa TCadastroEmpresa::Le() {
    // Empty data leaves ESTADO out of the list, so it is added once below and is always read.
    QStringList colunas = colunasGravadas({});
    colunas << kEstado;
    const dados::TClientDataSet linha =
        m_acesso.ExecutaLeitura("select first 1 " + colunas.join(", ") + " from EMPRESA order by ID");
    TDadosEmpresa dados;
    for (const QString& c : colunas) dados[c] = linha.IsEmpty() ? QString() : linha.Texto(0, c);
    // Removing an empty state keeps a later Grava of the same data from writing that column.
    if (dados[kEstado].isEmpty()) dados.remove(kEstado);
    return dados;
}

void TCadastroEmpresa::Grava(const TDadosEmpresa& dados) {
    const QStringList colunas = colunasGravadas(dados);
    QVariantList valores;
    // The values follow the order of colunas, since the placeholders are matched by position.
    for (const QString& c : colunas) valores << dados.value(c);
    m_acesso.EmTransacao([&] {
        const dados::TClientDataSet linha = m_acesso.ExecutaLeitura("select first 1 ID from EMPRESA order by ID");
        // Eleven columns without ESTADO give eleven ", ?" after the fixed ID 1, so twelve values
        // for twelve names.
        if (linha.IsEmpty()) {
            m_acesso.ExecutaSQL("insert into EMPRESA (ID, " + colunas.join(", ") + ") values (1" +
                                    QStringLiteral(", ?").repeated(colunas.size()) + ")",
                                valores);
            return;
        }
        // join puts " = ?, " between names and the last " = ?" closes the list; the ID goes last
        // to fill the where clause. Without ESTADO in the data, the stored state stays as it was.
        m_acesso.ExecutaSQL("update EMPRESA set " + colunas.join(" = ?, ") + " = ? where ID = ?",
                            QVariantList(valores) << linha.Valor(0, "ID"));
    });
}

}  // namespace programador
