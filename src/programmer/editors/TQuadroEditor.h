#pragma once

#include <QObject>

#include "programmer/editors/TEstadoBotoes.h"
#include "programmer/editors/TransferenciaIncompleta.h"

namespace enlace {
class OnLine;
}  // namespace enlace

namespace programador {

// The transfers of an editor frame as its link and its window drive them:
// the link (TConexaoEditor147) hands it the link thread and the disconnect
// and keeps its flags; the window (TfrmEditorBase) presses its buttons, visits
// its pages and shows what it asks. Each family (147 and 70 blocks) has its
// own rules behind these calls.
class TQuadroEditor : public QObject {
    Q_OBJECT
public:
    static constexpr int kTodasPaginas = -1;

    using QObject::QObject;

    TFlagsEnlace Flags;

    // The link thread while linked, null once it ended.
    virtual void defineEnlace(enlace::OnLine* online) = 0;
    // The user's or the link core's disconnect.
    virtual void desconectou() = 0;

    // A tab click: the first visit of a page reads it. True when a read went out.
    virtual bool visitaPagina(int pagina) = 0;
    // Each gives true when the command went out.
    virtual bool receberPagina(int pagina, bool peloUsuario) = 0;
    virtual bool enviarPagina(int pagina) = 0;
    virtual bool receberTudo() = 0;
    virtual bool enviarTudo() = 0;
    virtual bool enviarDataHora() = 0;
    virtual bool enviarReporte() = 0;
    virtual bool baixarBuffer() = 0;
    virtual bool solicitaStatus() = 0;

    virtual TEstadoBotoes botoes(int paginaAtual) const = 0;

signals:
    // The display image was refreshed from the device copy: show that page
    // (kTodasPaginas: every page).
    void exibir(int pagina);
    // The link changed (null: none), and the disconnect.
    void enlaceMudou(enlace::OnLine* online);
    void desconectado();
    // A block read or write the panel cut short: the window tells the user
    // which pages did not move.
    void transferenciaIncompleta(const programador::TTransferenciaIncompleta& transferencia);
};

}  // namespace programador
