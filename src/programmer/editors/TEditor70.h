#pragma once

#include <functional>
#include <span>
#include <vector>

#include "link/Imagem.h"
#include "link/TEstadoProgramacao.h"
#include "programmer/editors/TMembro147.h"
#include "programmer/editors/TQuadroEditor.h"

namespace programador {

// The blocks one page of the 70-block editor moves in one image layout:
// "Receber Página" flags `leitura` (each flag reads that block and the next);
// "Enviar Página" writes `sempre` and, of `seMudou`, the blocks that differ
// from the device copy.
struct TPagina70 {
    std::span<const int> leitura;
    std::span<const TFaixaBlocos> seMudou;
    std::span<const TFaixaBlocos> sempre;
};

// The 70-block editor's pages in the layout the state is in: 1.0, 1.1, or
// 1.1 with the web page.
std::span<const TPagina70> Paginas70(const enlace::TEstadoProgramacao& estado);

// The transfers of the 70-block editor, without widgets: which blocks a page
// visit, "Receber/Enviar Página", "Receber/Enviar tudo" and the reporting
// settings move, and what a finished read copies into the working image.
// Commands go through the link's command call, refused while one runs.
//
// The data module's images outlive the editors: a block is left out of a
// page write as unchanged only when it was received or written in this link;
// every transfer clears the marks before it sets its own, so "Enviar tudo"
// writes 0-61 (41 only in layout 1.1) and, with the web page, whichever of
// 64-69 the working image holds from a read or a load.
class TEditor70 : public TQuadroEditor {
    Q_OBJECT
public:
    static constexpr int kPaginaZonas = 1;
    static constexpr int kPaginaBuffer = 9;
    static constexpr int kPaginas = 10;

    explicit TEditor70(enlace::TEstadoProgramacao& estado, QObject* parent = nullptr);

    // A new link starts with every page unvisited and no block known.
    void defineEnlace(enlace::OnLine* online) override;
    enlace::OnLine* enlace() const { return m_online; }
    // Pages unvisited, fixed blocks marked received.
    void desconectou() override;

    bool ImagemToda = false;
    // Runs before "Enviar Página" (the password check): false refuses it.
    std::function<bool(int pagina)> ValidaEnvio;
    // Runs before "Enviar Página" and "Enviar tudo": the rings rule and the
    // Ethernet addresses written again.
    std::function<void()> PreparaEnvio;

    bool visitaPagina(int pagina) override;
    bool visitada(int pagina) const { return m_visitadas.at(pagina); }
    bool receberPagina(int pagina, bool peloUsuario) override;
    bool enviarPagina(int pagina) override;
    bool receberTudo() override;
    bool enviarTudo() override;
    bool enviarDataHora() override;
    bool enviarReporte() override;
    bool baixarBuffer() override;
    bool solicitaStatus() override;

    // The working image holds these blocks from a load (database, default).
    void blocosCarregados(int de, int ate);

    TEstadoBotoes botoes(int paginaAtual) const override;

signals:
    // After the copy of a read, before its display: the SIM operators follow
    // their APNs.
    void blocosCopiados();
    // "Receber tudo" shows the zones page without visiting it.
    void mostraPagina(int pagina);

private:
    bool livre() const;
    bool executa(quint8 comando, QByteArray parametros = {}, quint8 subComando = 24);
    bool inalterado(int bloco) const;
    bool algumPedidoNaoRecebido() const;
    void copiaBlocosRecebidos();
    void comandoConcluido(quint8 comando);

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
