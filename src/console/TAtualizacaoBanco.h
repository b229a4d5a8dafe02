#pragma once

#include "console/AtualizacoesBanco.h"
#include "console/IMensagens.h"
#include "data/TAcessoBD.h"

namespace console {

// Brings an older database file up to the layout the programs use, through
// the console's access object: adds every missing column of later releases
// (in their fixed order, each committed on its own), creates the missing
// indexes, gives the new settings columns their shipped values where they are
// null, and rewrites the device trigger CLIENTE_BIU0. On a database that is
// already up to date it only reads.
class TAtualizacaoBanco {
public:
    TAtualizacaoBanco(dados::TAcessoBD& acesso, IMensagens& mensagens);

    // Every step above. A failure is shown as an error and answers false:
    // start-up then ends. Nothing is thrown.
    bool Executa();

    // Adds one column when the table lacks it; true when it was added.
    bool AdicionarCampos(const TAtualizacaoColuna& coluna);
    void Altera_Trigger_CLIENTE_BIU0();

private:
    bool existe(const QString& consulta, const QString& nome, const QString& tabela = {});
    void criaIndices();
    void preencheConfiguracao();

    dados::TAcessoBD& m_acesso;
    IMensagens& m_mensagens;
};

}  // namespace console
