#pragma once

#include <QString>
#include <array>

#include "data/IDispositivoListener.h"
#include "data/TTextoFixo.h"
#include "platform/Clock.h"
#include "protocolo/Catalogo.h"

namespace dados {

// One device as the receiver holds it: a panel, a module, the event receiver
// or a software client. Besides its data it answers which product family it
// belongs to, derives its key in CLIENTE.ID_PRODUTO, and supervises its own
// silence (keep-alive failure and disconnection limits).
//
// Identifiers and all other texts that come from the wire are 8-bit: one QChar
// per byte (QString::fromLatin1), so bytes 0x80-0xFF are kept unchanged.
// Fixed-width texts keep at most their width; a longer value is cut when set.
class TDispositivo {
public:
    static constexpr int NumeroDeParticoes = 16;  // partition 1 is A, 2 B, 3 C, 4 D, then 5 to 16

    // Words of the state columns.
    static inline const QString ON_LINE = QStringLiteral("ON-LINE");
    static inline const QString OFF_LINE = QStringLiteral("OFF-LINE");
    static inline const QString PENDENTE = QStringLiteral("PENDENTE");
    static inline const QString LIBERADO = QStringLiteral("LIBERADO");
    static inline const QString BLOQUEADO = QStringLiteral("BLOQUEADO");
    static inline const QString GPRS = QStringLiteral("GPRS");
    static inline const QString ETHERNET = QStringLiteral("ETHERNET");

    // The keyword of a product type; empty for Desconhecido.
    static QString Palavra(protocolo::TTipoProduto tipo) { return protocolo::Palavra(tipo); }

    // A plain object: every text empty, every number 0, every flag false. Rows
    // read from CLIENTE are loaded into such an object.
    TDispositivo() = default;

    // A panel or module of the old protocol. An identifier of exactly fifteen
    // letters 'F' marks a panel on the Ethernet link.
    static TDispositivo ProtocoloAntigo(const QString& IMEICompleto, const QString& mac, const QString& Versao_Disp,
                                        const QString& ContaPartA, const QString& ContaPartB, const QString& Modelo,
                                        bool Liberated);
    // A panel or module of the new protocol.
    static TDispositivo ProtocoloNovo(const QString& numeroDeSerie, const QString& imei, const QString& mac,
                                      const QString& Versao_Disp, const QString& Modelo, bool Liberated);
    // A module identified by its IMEI alone (type "OUTRO").
    static TDispositivo Modulo(const QString& IMEI_Disp, bool Liberated);
    // A device whose type the caller knows.
    static TDispositivo Modulo(const QString& IMEI_Disp, bool Liberated, const QString& Tipo_Disp);
    // A software client, named by what it announced: the console, the replica
    // client, a programmer or the smartphone app.
    static TDispositivo Software(const QString& IDProduto);

    // Identifiers.
    QString IMEI() const { return m_imei.valor(); }
    void setIMEI(const QString& valor);  // a value shorter than the stored IMEI is ignored
    QString MacAddress() const { return m_mac.valor(); }
    void setMacAddress(const QString& valor) { m_mac.define(valor); }
    QString NumeroDeSerie() const { return m_numeroDeSerie.valor(); }
    void setNumeroDeSerie(const QString& valor) { m_numeroDeSerie.define(valor); }
    // The last six characters of a 15-character IMEI; otherwise the whole IMEI.
    QString IMEI_6_Digitos() const;
    bool IMEIHas6Digits() const { return m_imei.valor().size() == 6; }
    // The device's key in CLIENTE.ID_PRODUTO, derived at every call from the
    // type, the version and the identifiers.
    QString ID_Produto() const;

    // Accounts: partition n from 1 (A) to 16. A partition outside 1..16
    // raises EmtCheckFailed.
    QString Conta() const { return ContaParticao(1); }
    void setConta(const QString& valor) { setContaParticao(1, valor); }
    QString ContaParticao(int particao) const;
    void setContaParticao(int particao, const QString& valor);

    // Partition and siren states, partition n from 1 (A) to 16.
    QString Part(int particao) const;
    void setPart(int particao, const QString& valor);
    QString Sirene(int particao) const;
    void setSirene(int particao, const QString& valor);

    QString Status() const { return m_status.valor(); }
    void setStatus(const QString& valor) { m_status.define(valor); }
    QString Situacao() const { return m_situacao.valor(); }
    void setSituacao(const QString& valor) { m_situacao.define(valor); }
    QString NomeCliente() const { return m_nomeCliente.valor(); }
    void setNomeCliente(const QString& valor) { m_nomeCliente.define(valor); }
    QString Telefone() const { return m_telefone.valor(); }
    void setTelefone(const QString& valor) { m_telefone.define(valor); }
    QString TipoProduto() const { return m_tipoProduto.valor(); }
    void setTipoProduto(const QString& valor);
    protocolo::TTipoProduto Tipo() const { return m_tipo; }
    // The catalogue's row of the device's type.
    const protocolo::TModelo& Modelo() const { return protocolo::Modelo(m_tipo); }
    QString Versao() const { return m_versao.valor(); }
    void setVersao(const QString& valor) { m_versao.define(valor); }
    QString EventoAnterior() const { return m_eventoAnterior.valor(); }
    void setEventoAnterior(const QString& valor) { m_eventoAnterior.define(valor); }

    QString Pgm1() const { return m_pgm1; }
    void setPgm1(const QString& valor) { m_pgm1 = valor; }
    QString Pgm2() const { return m_pgm2; }
    void setPgm2(const QString& valor) { m_pgm2 = valor; }
    QString Ent1() const { return m_ent1; }
    void setEnt1(const QString& valor) { m_ent1 = valor; }
    QString Ent2() const { return m_ent2; }
    void setEnt2(const QString& valor) { m_ent2 = valor; }
    QString SimCard() const { return m_simCard.valor(); }
    void setSimCard(const QString& valor) { m_simCard.define(valor); }
    QString Download() const { return m_download; }
    void setDownload(const QString& valor) { m_download = valor; }
    QString NivelSinal() const { return m_nivelSinal.valor(); }
    void setNivelSinal(const QString& valor) { m_nivelSinal.define(valor); }
    QString Problema() const { return m_problema; }
    void setProblema(const QString& valor) { m_problema = valor; }
    QString Particionado() const { return m_particionado; }
    void setParticionado(const QString& valor) { m_particionado = valor; }
    // Modules of the T520 family always use GPRS: for them Via reads "GPRS"
    // and setting it stores "GPRS", whatever the value.
    QString Via() const;
    void setVia(const QString& valor);
    QString Operadora() const { return m_operadora.valor(); }
    void setOperadora(const QString& valor) { m_operadora.define(valor); }
    QString Frequencia() const { return m_frequencia.valor(); }
    void setFrequencia(const QString& valor) { m_frequencia.define(valor); }
    QString Ip() const { return m_ip.valor(); }
    void setIp(const QString& valor) { m_ip.define(valor); }
    QString IPOrigem() const { return m_ipOrigem; }
    void setIPOrigem(const QString& valor) { m_ipOrigem = valor; }
    QString UltimoEvento() const { return m_ultimoEvento; }
    void setUltimoEvento(const QString& valor) { m_ultimoEvento = valor; }
    int Cota() const { return m_cota; }
    void setCota(int valor) { m_cota = valor; }

    // Keep-alive settings, in minutes.
    int TimeOut_KeepAlive_GPRS() const { return m_timeOutKeepAliveGprs; }
    void setTimeOut_KeepAlive_GPRS(int minutos) { m_timeOutKeepAliveGprs = minutos; }
    int TimeOut_KeepAlive_Ethernet() const { return m_timeOutKeepAliveEthernet; }
    void setTimeOut_KeepAlive_Ethernet(int minutos) { m_timeOutKeepAliveEthernet = minutos; }
    int TimeOut_Desconectar() const { return m_timeOutDesconectar; }
    void setTimeOut_Desconectar(int minutos) { m_timeOutDesconectar = minutos; }
    // The Ethernet limit when the stored link text is "ETHERNET", else the GPRS limit.
    int TimeOut_KeepAlive() const;
    int IntervaloKeepAliveGPRS() const { return m_intervaloKeepAliveGprs; }
    void setIntervaloKeepAliveGPRS(int minutos) { m_intervaloKeepAliveGprs = minutos; }
    int IntervaloKeepAliveEth() const { return m_intervaloKeepAliveEth; }
    void setIntervaloKeepAliveEth(int minutos) { m_intervaloKeepAliveEth = minutos; }
    bool Habilita_Keep_Alive_Automatico() const { return m_habilitaKeepAliveAutomatico; }
    void setHabilita_Keep_Alive_Automatico(bool valor) { m_habilitaKeepAliveAutomatico = valor; }

    // A keep-alive failure was reported and its restoration is due.
    bool EventoRestauracao() const { return m_eventoRestauracao; }
    void setEventoRestauracao(bool valor) { m_eventoRestauracao = valor; }
    bool HasEventoRestauracao() const { return m_eventoRestauracao; }

    // Product families. Comparisons of the type keyword are exact.
    bool IsZentra20() const { return m_tipo == protocolo::TTipoProduto::Zentra20; }
    bool IsZentra20Orvel_Ou_Zentra8() const {
        return m_tipo == protocolo::TTipoProduto::Zentra20Orvel || m_tipo == protocolo::TTipoProduto::Zentra8Orvel;
    }
    bool IsZentra20Ethernet() const { return m_tipo == protocolo::TTipoProduto::Zentra20Ethernet; }
    bool IsZentra32() const { return m_tipo == protocolo::TTipoProduto::Zentra32Zolt; }
    bool IsZentraGrelm32() const { return m_tipo == protocolo::TTipoProduto::ZentraGrelm32; }
    bool IsZentra20Morv() const { return m_tipo == protocolo::TTipoProduto::Zentra20Morv; }
    bool IsZentra100() const { return m_tipo == protocolo::TTipoProduto::Zentra100Morv; }
    bool IsReceptora() const { return m_tipo == protocolo::TTipoProduto::ZentraVorta; }
    bool IsVorsano400() const { return m_tipo == protocolo::TTipoProduto::Vorsano400; }
    bool IsVorsano200() const { return m_tipo == protocolo::TTipoProduto::Vorsano200; }
    bool IsT520() const { return m_tipo == protocolo::TTipoProduto::T520; }
    bool IsT520Orvel() const { return m_tipo == protocolo::TTipoProduto::T520Orvel; }
    bool IsT520Novo() const { return m_tipo == protocolo::TTipoProduto::T520Novo; }
    bool IsT520Ethernet() const { return m_tipo == protocolo::TTipoProduto::T520Ethernet; }
    bool IsT520Kesli() const { return m_tipo == protocolo::TTipoProduto::T520Kesli; }
    bool IsOutro() const { return m_tipo == protocolo::TTipoProduto::Outro; }
    bool IsDorvex() const { return m_tipo == protocolo::TTipoProduto::Dorvex; }
    bool IsSelvura() const { return m_tipo == protocolo::TTipoProduto::Selvura; }
    bool IsVeltracom() const { return m_tipo == protocolo::TTipoProduto::Veltracom20; }
    bool IsVeltracomNesko() const { return m_tipo == protocolo::TTipoProduto::VeltracomNesko; }
    bool IsProgZentra20() const { return m_tipo == protocolo::TTipoProduto::ProgramadorZentra20; }
    bool IsProgT520() const { return m_tipo == protocolo::TTipoProduto::ProgramadorT520; }
    bool IsProgZentra100() const { return m_tipo == protocolo::TTipoProduto::ProgramadorZentra100; }
    bool IsAplicativoSmartphone() const { return m_tipo == protocolo::TTipoProduto::AplicativoSmartphone; }
    // The families and version rules of the device's model, as the catalogue gives them.
    bool IsZentraOrVorsanoFamily() const { return Modelo().TemFamilia(protocolo::FamiliaZentraOuVorsano); }
    bool IsT520Family() const { return Modelo().TemFamilia(protocolo::FamiliaT520); }
    bool IsSoftware() const { return Modelo().TemFamilia(protocolo::FamiliaSoftware); }
    // A panel of the V3 generation: of a V3 model and of version 3.0 or later.
    bool IsZentrasV3() const { return Modelo().V3(Versao()); }
    // A panel that speaks the new frame protocol.
    bool IsProtocoloNovo() const { return Modelo().ProtocoloNovo(Versao()); }

    bool IsOnline() const { return Status() == ON_LINE; }
    bool IsPendant() const { return Situacao() == PENDENTE; }
    bool IsLiberated() const { return Situacao() == LIBERADO; }
    bool IsBlocked() const { return Situacao() == BLOQUEADO; }

    // Keep-alive supervision. The two instants are readings of the device's
    // monotonic clock (Relogio().elapsedMs()), never wall-clock times.
    qint64 HoraUltimoEventoRecebido() const { return m_horaUltimoEventoRecebido; }
    void setHoraUltimoEventoRecebido(qint64 instanteMs) { m_horaUltimoEventoRecebido = instanteMs; }
    qint64 HoraPedidoDesconexao() const { return m_horaPedidoDesconexao; }
    void setHoraPedidoDesconexao(qint64 instanteMs) { m_horaPedidoDesconexao = instanteMs; }
    // A disconnection was reported: the limits then count from HoraPedidoDesconexao.
    bool RecebeuEventoDesconexao() const { return m_recebeuEventoDesconexao; }
    void setRecebeuEventoDesconexao(bool valor) { m_recebeuEventoDesconexao = valor; }
    bool EsperandoRestauracao() const { return m_esperandoRestauracao; }
    void setEsperandoRestauracao(bool valor) { m_esperandoRestauracao = valor; }
    bool GerouEventoFalhaKeepAlive() const { return m_gerouEventoFalhaKeepAlive; }
    void setGerouEventoFalhaKeepAlive(bool valor) { m_gerouEventoFalhaKeepAlive = valor; }
    bool LiberadoDesconexao() const { return m_liberadoDesconexao; }
    void setLiberadoDesconexao(bool valor) { m_liberadoDesconexao = valor; }

    // The listener told by CheckTimes; not owned, may be null.
    void setObservador(IDispositivoListener* observador) { m_observador = observador; }
    // The clock the supervision reads (the process's clock unless replaced).
    const platform::Clock& Relogio() const { return *m_relogio; }
    void setRelogio(const platform::Clock& relogio) { m_relogio = &relogio; }

    // True when a new keep-alive failure is found: silent for TimeOut_KeepAlive
    // minutes, released, and not already waiting for restoration. Sets
    // GerouEventoFalhaKeepAlive and EsperandoRestauracao to the answer unless a
    // restoration was already awaited; a failure is thus reported once.
    bool HasFaultKeepAlive();
    // True when silent for TimeOut_KeepAlive + TimeOut_Desconectar minutes,
    // whatever the situation; LiberadoDesconexao takes the answer.
    bool HasDisconnection();
    // Both tests, telling the listener (when set) of each one that answers true.
    void CheckTimes();
    // The tests alone, for a device whose connection reported a disconnection.
    bool CheckTimesFalhaKeepAlivePorPedidoDeDesconexao() { return HasFaultKeepAlive(); }
    bool CheckTempoLimitePorPedidoDeDesconexao() { return HasDisconnection(); }

private:
    explicit TDispositivo(bool Liberated);

    bool PassaramMinutos(qint64 minutos) const;

    TTextoFixo<15> m_imei;
    TTextoFixo<17> m_mac;
    TTextoFixo<10> m_numeroDeSerie;
    std::array<TTextoFixo<4>, NumeroDeParticoes> m_contas;
    std::array<QString, NumeroDeParticoes> m_partes;
    std::array<QString, NumeroDeParticoes> m_sirenes;
    TTextoFixo<10> m_status;
    TTextoFixo<10> m_situacao;
    TTextoFixo<50> m_nomeCliente;
    TTextoFixo<20> m_telefone;
    TTextoFixo<20> m_tipoProduto;
    protocolo::TTipoProduto m_tipo = protocolo::TTipoProduto::Desconhecido;
    TTextoFixo<5> m_versao;
    TTextoFixo<16> m_eventoAnterior;
    QString m_pgm1, m_pgm2, m_ent1, m_ent2;
    TTextoFixo<1> m_simCard;
    QString m_download;
    TTextoFixo<5> m_nivelSinal;
    QString m_problema;
    QString m_particionado;
    TTextoFixo<10> m_via;
    TTextoFixo<15> m_operadora;
    TTextoFixo<15> m_frequencia;
    TTextoFixo<1> m_ip;
    QString m_ipOrigem;
    QString m_ultimoEvento;
    int m_cota = 0;

    int m_timeOutKeepAliveGprs = 0;
    int m_timeOutKeepAliveEthernet = 0;
    int m_timeOutDesconectar = 0;
    int m_intervaloKeepAliveGprs = 0;
    int m_intervaloKeepAliveEth = 0;
    bool m_habilitaKeepAliveAutomatico = false;
    bool m_eventoRestauracao = false;

    qint64 m_horaUltimoEventoRecebido = 0;
    qint64 m_horaPedidoDesconexao = 0;
    bool m_recebeuEventoDesconexao = false;
    bool m_esperandoRestauracao = false;
    bool m_gerouEventoFalhaKeepAlive = false;
    bool m_liberadoDesconexao = false;

    IDispositivoListener* m_observador = nullptr;
    const platform::Clock* m_relogio = &platform::Clock::system();
};

}  // namespace dados
