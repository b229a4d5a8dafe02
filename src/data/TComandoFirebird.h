#pragma once

#include <ibase.h>

#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <cstdlib>
#include <memory>
#include <vector>

#include "data/TSessaoBD.h"

namespace dados {

// One statement prepared on a Firebird connection through the client
// library, with the descriptors and buffers of its parameters and columns.
// It outlives the transaction it was prepared in: it runs in any later one of
// its connection, until it is destroyed (before the connection is closed).
// Failures throw EErroBancoDados.
class TComandoFirebird {
public:
    // Prepares sql in the open transaction; a statement that takes or answers
    // a type not handled (see firebird::TipoSuportado) is refused.
    TComandoFirebird(isc_db_handle* banco, isc_tr_handle* transacao, const QString& sql);
    ~TComandoFirebird();
    TComandoFirebird(const TComandoFirebird&) = delete;
    TComandoFirebird& operator=(const TComandoFirebird&) = delete;

    TResultadoSQL executa(isc_tr_handle* transacao, const QVariantList& parametros, bool contarLinhas);

private:
    using Descritor = std::unique_ptr<XSQLDA, decltype(&std::free)>;
    struct TBuffers {
        std::vector<QByteArray> dados;
        std::vector<short> nulos;
    };

    void prepara(isc_db_handle* banco, isc_tr_handle* transacao, const QString& sql);
    void libera();
    void descreve(Descritor& descritor, bool entrada);
    void preparaBuffers(XSQLDA& descritor, TBuffers& buffers, bool entrada);
    int tipoDoComando();
    int linhasAlteradas();
    void leLinhas(TResultadoSQL& resultado);
    QVariantList linha() const;

    ISC_STATUS_ARRAY m_status{};
    isc_stmt_handle m_comando = 0;
    Descritor m_entrada;
    Descritor m_saida;
    TBuffers m_bufEntrada;
    TBuffers m_bufSaida;
    int m_tipo = 0;  // isc_info_sql_stmt_*
    QStringList m_campos;
};

}  // namespace dados
