#pragma once

#include <functional>
#include <vector>

#include "link/Imagem.h"
#include "link/TEstadoProgramacao.h"
#include "programmer/editors/TMembro147.h"
#include "programmer/editors/TQuadroEditor.h"

namespace enlace {
class OnLine;
}  // namespace enlace

namespace programador {

// The transfers of the 147-block editors' frame, without widgets: which
// blocks a page visit, "Receber/Enviar Página", "Receber/Enviar tudo" and the
// single commands move, and what a finished read copies into the working
// image. Commands go through the link's command call, refused while one runs;
// the frame acts on the link's completion signals.
//
// The data module's images outlive the editors, so the device copy counts as
// known only for blocks read or written in this link: only those are left out
// of a write as unchanged. Blocks past the compared range are sent only when
// the working image holds them from a read or a load.
class TEditor147 : public TQuadroEditor {
    Q_OBJECT
public:
    TEditor147(const TMembro147& membro, enlace::TEstadoProgramacao& estado, QObject* parent = nullptr);

    // The link thread while linked, null once it ended. A new link starts with
    // every page unvisited and no block of the device copy known.
    void defineEnlace(enlace::OnLine* online) override;
    enlace::OnLine* enlace() const { return m_online; }
    // The user's or the link core's disconnect: pages unvisited, fixed blocks
    // marked received, no loaded image.
    void desconectou() override;

    bool ImagemToda = false;
    // A whole image was loaded from a file while linked: "Enviar tudo" sends
    // every block it may send, unchanged ones too.
    bool ImagemCarregada = false;
    bool DetectandoCanal = false;
    // Runs before "Enviar Página" and "Enviar tudo" (the password check and
    // the rings rule); false refuses the send.
    std::function<bool()> PreparaEnvio;

    // A tab click: the first visit of a page reads it. True when a read went out.
    bool visitaPagina(int pagina) override;
    bool visitada(int pagina) const { return m_visitadas.at(pagina); }
    // Each gives true when the command went out.
    bool receberPagina(int pagina, bool peloUsuario) override;
    bool enviarPagina(int pagina) override;
    bool receberTudo() override;
    bool enviarTudo() override;
    bool enviarDataHora() override;
    bool enviarReporte() override;
    bool enviarCanal(int canalBaseZero);
    bool detectarCanal();
    bool baixarBuffer() override;
    bool solicitaStatus() override;

    // The working image holds these blocks from a load (file, database, factory).
    void blocosCarregados(int de, int ate);

    TEstadoBotoes botoes(int paginaAtual) const override;

signals:
    // "Receber tudo" or a read of the wireless page went out, then "Enviar
    // tudo" or a write of it: the wireless device lists follow.
    void leituraSemFio();
    void envioSemFio();

private:
    bool livre() const;
    bool executa(quint8 comando, QByteArray parametros = {}, quint8 subComando = 24);
    void flagaFaixas(std::span<const TFaixaBlocos> faixas);
    bool inalterado(int bloco) const;
    bool algumPedidoNaoRecebido() const;
    void copiaBlocosRecebidos();
    void comandoConcluido(quint8 comando, enlace::TDesfecho desfecho);

    const TMembro147& m_membro;
    enlace::TEstadoProgramacao& m_estado;
    enlace::OnLine* m_online = nullptr;
    std::vector<bool> m_visitadas;
    bool m_dataConferida = false;
    int m_paginaLida = 0;
    enlace::TMarcasBlocos m_pedidos{};     // the blocks the running transfer flagged
    enlace::TMarcasBlocos m_conhecidos{};  // device copy read or written in this link
    enlace::TMarcasBlocos m_carregados{};  // working image holds them from a read or a load
};

}  // namespace programador
