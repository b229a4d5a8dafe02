/*
 * Holds the fixed table of access rights and derives the list of their categories from it.
 * Direitos builds the table once and hands out the same list by reference; CategoriasDeDireitos
 * walks it and collects the category texts. The numbers are positions in the access string, so
 * renumbering or reordering entries would change what stored strings grant.
 */
#include "console/TabelaDireitos.h"

namespace console {

namespace {
const QString Configuracoes = QStringLiteral("Configurações");
const QString Dispositivos = QStringLiteral("Controle de dispositivos");
const QString Ferramentas = QStringLiteral("Ferramentas");
}  // namespace

const QList<TDireito>& Direitos() {
    // Built at the first call from the three category constants above. A call from another source
    // file's static initialiser could come before those constants are set.
    static const QList<TDireito> direitos{
        {0, "Gerais", Configuracoes},
        {1, "Monitoramento", Configuracoes},
        {2, "Tempos", Configuracoes},
        {3, "Eventos Internos", Configuracoes},
        {4, "Eventos Externos", Configuracoes},
        {5, "Cabeçalho do relatório", Configuracoes},
        {6, "Banco de Dados", Configuracoes},
        {7, "Conexão com a  internet", Configuracoes},
        {8, "Salvar", Configuracoes},
        {9, "Editar", Dispositivos},
        {10, "Apagar", Dispositivos},
        {11, "Liberar todos pendentes", Dispositivos},
        {12, "Selecionar Colunas", Dispositivos},
        {13, "Up/Download", Dispositivos},
        {14, "Cancelar Up/Download", Dispositivos},
        {15, "Acionar PGM1", Dispositivos},
        {16, "Acionar PGM2", Dispositivos},
        {17, "Programador T520", Dispositivos},
        {18, "Atualizar T520", Dispositivos},
        {19, "Reiniciar T520", Dispositivos},
        {20, "Desconectar T520", Dispositivos},
        {21, "Atualizar Zentra20", Dispositivos},
        {22, "Programador Zentra20", Dispositivos},
        {23, "Relatório", Ferramentas},
        {24, "Usuários", Ferramentas},
        {25, "Perfil de usuários", Ferramentas},
        {26, "Monitoramento", Dispositivos},
        {27, "Atualizar Prog. Linha Tervia", Dispositivos},
        {28, "Monitorar Prog. Linha Tervia", Dispositivos},
        {29, "Desconectar Prog. Linha Tervia", Dispositivos},
        {30, "Programador Prog. Linha Tervia", Dispositivos},
    };
    return direitos;
}

// The first appearance decides the order: right 0 brings Configurações, 9 Controle de dispositivos
// and 23 Ferramentas. Right 26 goes back to the second category and adds nothing.
QList<QString> CategoriasDeDireitos() {
    QList<QString> categorias;
    for (const TDireito& d : Direitos())
        if (!categorias.contains(d.categoria)) categorias << d.categoria;
    return categorias;
}

}  // namespace console
