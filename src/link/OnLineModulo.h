#pragma once

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <optional>
#include <vector>

#include "link/DescricaoOnLineModulo.h"
#include "link/ITransporte.h"
#include "link/TEnvioComando.h"
#include "link/TImagensModulo.h"
#include "link/TTemposEnlace.h"
#include "platform/Clock.h"

namespace enlace {

// The block link of a module editor (receiver, T520 Ethernet): reads (0x88)
// or writes (0xCA) the blocks flagged in the data module's transfer marks,
// one frame a block, as a state machine on the main thread driven by the
// transport's replies and one timer.
//
// A read of block b asks for the pair b, b + 1 and stores both into the
// device copy (b + 1 only inside the 64 blocks), marking them received; a
// write sends the working image's block and, once the module's echo matches
// the frame (block 62 by its number only: the module keeps its identity
// bytes), copies it into the device copy. Only marks 0..63 count.
//
// Each frame goes out at most five times, each send waiting 3 s for its
// answer; a busy answer uses one more try and the frame goes again at once;
// any other answer that does not settle the frame (a failed check byte,
// another block) uses its try and the frame goes again at once. A frame
// without a settled answer ends the command and the link with error 22.
class OnLineModulo : public QObject {
    Q_OBJECT
public:
    static constexpr quint8 kLer = 0x88;
    static constexpr quint8 kGravar = 0xCA;
    static constexpr qint64 kEsperaRespostaMs = 3000;
    // A send made once the count is above this is the last of its frame.
    static constexpr int kLimiteContador = 3;
    static constexpr int kErroSemResposta = 22;

    OnLineModulo(const TDescricaoOnLineModulo& descricao, const platform::Clock& clock, const TTemposEnlace& tempos,
                 ITransporte& transporte, TMarcasBlocos& transferir, TImagensModulo& imagens,
                 QObject* parent = nullptr);

    const TDescricaoOnLineModulo& Descricao() const { return m_descricao; }
    // The link comes up: no block of the device copy counts as known.
    void Inicia();
    // Starts a read or a write of the flagged blocks; false while a command
    // runs, after the link ended, or for another command byte.
    bool Executa(quint8 comando);
    // The command running, 0 while idle.
    quint8 Comando() const { return m_comando; }
    // The progress window's close: a read ends without showing, a write stops
    // at the current block; no message, the link stays.
    void Aborta();
    // The editor ends the link (disconnect, exit): FimOnLineModulo follows.
    void Termina();
    bool Terminado() const { return m_terminado; }

    // Next deadline, and the timer's tick (public for tests on a manual clock).
    std::optional<qint64> msAteProximo() const { return m_envio.msAteProximo(); }
    void tick();

signals:
    void Iniciado();
    void IniciaProgresso(quint8 comando);
    void AvancaProgresso(int passo);
    // A read ended whole: the editor shows what the device holds.
    void LeituraConcluida();
    // A frame went unanswered: the progress window is marked failed.
    void FalhaProgresso();
    void EncerraAguarde();
    void ErroConexao(int codigo);
    // A command ended; `completo` when every flagged block was moved.
    void ComandoConcluido(quint8 comando, bool completo);
    void FimOnLineModulo();

private:
    void proximoBloco();
    void trataResposta(const QByteArray& resposta);
    bool julga(const TResposta& resposta) const;
    void blocoConcluido();
    void guardaLeitura(const QByteArray& resposta);
    void guardaEscrita();
    void fimDoComando(bool completo, bool falhou);
    void rearma();

    const TDescricaoOnLineModulo& m_descricao;
    TTemposEnlace m_tempos;
    ITransporte& m_transporte;
    TMarcasBlocos& m_transferir;
    TImagensModulo& m_imagens;
    TEnvioComando m_envio;
    QTimer m_timer;

    quint8 m_comando = 0;
    std::vector<int> m_blocos;
    std::size_t m_indice = 0;
    bool m_terminado = false;
};

}  // namespace enlace
