#pragma once

#include <QDialog>
#include <QPushButton>
#include <QStandardItemModel>
#include <optional>

#include "link/TLocalizaDispositivos.h"
#include "widgets/ThemedDBGrid.h"

namespace enlace {

// LAN discovery: searches when shown and on "Pesquisar", lists the panels
// found in a themed grid; "Selecionar" (or a double-click) hands the chosen
// one back.
class TFrmLocalizarDispNaRede : public QDialog {
    Q_OBJECT
public:
    // `rede`: the network to search; none: the first usable interface's.
    explicit TFrmLocalizarDispNaRede(TConfigDescoberta config = {}, std::optional<TRedeLocal> rede = std::nullopt,
                                     QWidget* parent = nullptr);

    std::optional<TDispositivoRede> Selecionado() const { return m_selecionado; }
    void Pesquisar();

    QPushButton btnPesquisar;
    QPushButton btnSelecionar;
    QPushButton btnCancelar;
    widgets::ThemedDBGrid grdDispositivos;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void selecionar();
    void mostra(const QList<TDispositivoRede>& dispositivos);
    void fimDaPesquisa();

    QStandardItemModel m_dispositivos;
    TLocalizaDispositivos m_localiza;
    std::optional<TRedeLocal> m_rede;
    std::optional<TDispositivoRede> m_selecionado;
    bool m_mostrado = false;
};

}  // namespace enlace
