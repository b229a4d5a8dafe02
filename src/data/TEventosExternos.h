#pragma once

#include <QString>

namespace dados {

// One row of EVENTOS_EXTERNOS: the text shown and stored for an event code
// that panels send, and whether events with that code are forwarded to the
// monitoring software.
class TEventosExternos {
public:
    QString Cod_Evento() const { return m_codEvento; }
    void setCod_Evento(const QString& valor) { m_codEvento = valor; }
    // An empty text reads as "EVENTO NÃO CADASTRADO".
    QString Descricao() const;
    void setDescricao(const QString& valor) { m_descricao = valor; }
    bool Enviar() const { return m_enviar; }
    void setEnviar(bool valor) { m_enviar = valor; }

private:
    QString m_codEvento;
    QString m_descricao;
    bool m_enviar = false;
};

}  // namespace dados
