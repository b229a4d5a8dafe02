#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "data/TTextoFixo.h"

namespace dados {

// One row of EVENTOS: an event a device reported, or one the system raised
// about itself (an internal event, CONTROLE "I"), with the identity of the
// device concerned and the flags that govern its forwarding to the monitoring
// software (Enviado, Hab_Enviar) and to the replica clients (Replicacao).
//
// Texts are 8-bit (one QChar per byte). Fixed-width texts keep at most their
// width; a longer value is cut when set.
class TEvento {
public:
    static inline const QString DescricaoPadrao = QStringLiteral("EVENTO NÃO CADASTRADO");
    static constexpr int QuotasDeReplicacao = 20;  // one mark of Replicacao per replica quota
    static constexpr int TamanhoDoBloco = 16;      // raw text kept of a device event

    // A new event: not sent, the default description, no link, every replica
    // mark "F"; everything else 0, false or empty, and the forwarding left
    // undecided (see Hab_Enviar).
    TEvento();

    // A device event parsed from the text of an event block (positions from
    // 1): account 1-4, event code 5-8 (7-10 for a "SELVURA" module, whose
    // account is then the device's and whose partition is "00"), partition
    // 9-10, zone or user 11-13. A block too short to hold its whole event code
    // is refused, as is a field holding a character outside its set: both
    // raise EmtCheckFailed.
    static TEvento DoDispositivo(const QString& EventoDoDispositivo, const QString& DescricaoEvento,
                                 const QString& IMEI_Gerou_Evento, const QString& MAC_Gerou_Evento,
                                 const QString& Conta_Gerou_Evento, const QString& Nome_Gerou_Evento,
                                 const QString& Via_Gerou_Evento, const QString& Tipo_Disp, const QString& ID_Produto);

    // An event the system raises about itself. Its forwarding is the caller's
    // to decide (setHab_Enviar).
    static TEvento Interno(const QString& CodEventoInterno, const QString& DescricaoEvento, const QString& Conta_Evento,
                           const QString& ZonaUsuario, const QString& Particao_Evento);

    bool IsInternalEvent() const { return Controle() == QLatin1String("I"); }

    int ID() const { return m_id; }
    void setID(int valor) { m_id = valor; }
    QString Controle() const { return m_controle.valor(); }
    void setControle(const QString& valor) { m_controle.define(valor); }
    // The hexadecimal digits A-F that panels send as ':' to '?' are stored as letters.
    QString Conta() const { return m_conta; }
    void setConta(const QString& valor);
    // Left-padded with '0' to 3 characters; a longer value keeps its first 3.
    QString Usuario() const { return m_usuario.valor(); }
    void setUsuario(const QString& valor);
    // Evento and CodEvento name the same field.
    QString Evento() const { return m_evento.valor(); }
    void setEvento(const QString& valor) { m_evento.define(valor); }
    QString CodEvento() const { return Evento(); }
    void setCodEvento(const QString& valor) { setEvento(valor); }
    QDateTime DataHora() const { return m_dataHora; }
    void setDataHora(const QDateTime& valor) { m_dataHora = valor; }
    // Left-padded with '0' to 2 characters; a longer value keeps its first 2.
    QString Particao() const { return m_particao.valor(); }
    void setParticao(const QString& valor);
    bool Enviado() const { return m_enviado; }
    void setEnviado(bool valor) { m_enviado = valor; }
    QString Descricao() const { return m_descricao.valor(); }
    void setDescricao(const QString& valor) { m_descricao.define(valor); }
    QString Nome() const { return m_nome.valor(); }
    void setNome(const QString& valor) { m_nome.define(valor); }
    QString MAC() const { return m_mac.valor(); }
    void setMAC(const QString& valor) { m_mac.define(valor); }
    QString ID_PRODUTO() const { return m_idProduto.valor(); }
    void setID_PRODUTO(const QString& valor) { m_idProduto.define(valor); }
    QString IMEI() const { return m_imei.valor(); }
    void setIMEI(const QString& valor) { m_imei.define(valor); }
    QString EventoNaoFormatado() const { return m_eventoNaoFormatado.valor(); }
    void setEventoNaoFormatado(const QString& valor) { m_eventoNaoFormatado.define(valor); }
    QString Via() const { return m_via.valor(); }
    void setVia(const QString& valor) { m_via.define(valor); }
    // Character n (from 1) belongs to the replica client of quota n: "T" once
    // it took the event over, "F" before.
    QString Replicacao() const { return m_replicacao.valor(); }
    void setReplicacao(const QString& valor) { m_replicacao.define(valor); }
    // Marks the event as taken over by the replica client of this quota. A
    // quota outside 1..20 has no mark: it is refused (false) and nothing changes.
    bool MarcaReplicacao(int cota);

    // Whether the event may be forwarded to the monitoring software. Until it
    // is set the forwarding is undecided: it reads false, and the event is
    // stored with HAB_ENVIAR empty, which the database turns into "T". A value
    // set, "F" included, is stored as it is.
    bool Hab_Enviar() const { return m_habEnviar.value_or(false); }
    void setHab_Enviar(bool valor) { m_habEnviar = valor; }
    std::optional<bool> Hab_EnviarDecidido() const { return m_habEnviar; }
    void setHab_EnviarDecidido(std::optional<bool> valor) { m_habEnviar = valor; }

private:
    int m_id = 0;
    TTextoFixo<1> m_controle;
    QString m_conta;
    TTextoFixo<3> m_usuario;
    TTextoFixo<4> m_evento;
    QDateTime m_dataHora;
    TTextoFixo<2> m_particao;
    bool m_enviado = false;
    TTextoFixo<50> m_descricao;
    TTextoFixo<50> m_nome;
    TTextoFixo<12> m_mac;
    TTextoFixo<27> m_idProduto;
    TTextoFixo<15> m_imei;
    TTextoFixo<TamanhoDoBloco> m_eventoNaoFormatado;
    TTextoFixo<10> m_via;
    TTextoFixo<QuotasDeReplicacao> m_replicacao;
    std::optional<bool> m_habEnviar;
};

}  // namespace dados
