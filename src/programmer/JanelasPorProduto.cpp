#include "programmer/JanelasPorProduto.h"

#include <initializer_list>

namespace programador {

namespace {

constexpr char kCadCliente[] = "TfrmCadCliente";
constexpr char kMonitor20[] = "TFrmMonitorarZentra20";
constexpr char kMonitor20v3[] = "TFrmMonitorarZentra20v3";
constexpr char kDiagnostico[] = "TfrmDiagnosticoETHERNET";

struct TLinha {
    std::initializer_list<int> produtos;
    const char* editor;
    const char* monitor;
};

// Editor and monitor by product, as the list opens them.
const TLinha kJanelas[] = {
    {{2}, "TFrmCadLK", ""},
    {{4, 5, 6, 30, 43}, kCadCliente, kMonitor20},
    {{7}, "TFrmCadReceptora", ""},
    {{8}, "TFrmCadT520Eth", ""},
    {{160}, "TfrmCadZentra32", "TFrmMonitorarZentra32"},
    {{161}, "TfrmCadZentrasV3", kMonitor20v3},
    {{162}, "TfrmCadZentrasV3", "TFrmMonitorarZentra8v3"},
    {{163}, "TfrmCadZentraEthernetV3", kMonitor20v3},
};

const TLinha* linhaDe(int produto) {
    for (const TLinha& l : kJanelas)
        for (int p : l.produtos)
            if (p == produto) return &l;
    return nullptr;
}

}  // namespace

TJanelasProduto JanelasDaLista(int produto) {
    const TLinha* l = linhaDe(produto);
    return l ? TJanelasProduto{l->editor, l->monitor, {}} : TJanelasProduto{};
}

TJanelasProduto JanelasNovoCliente(int modelo) {
    if (modelo >= 160 && modelo <= 163) return JanelasDaLista(modelo);
    return {kCadCliente, kMonitor20, {}};
}

// Direct work differs from the list in three points: the 70-block panels
// bring the diagnosis window, product 6 from version 3.0 on is the Ethernet
// 3.0 panel, and the LK70 (2) has no window.
TJanelasProduto JanelasDiretas(int produto, quint8 versao, bool monitor) {
    if (produto == 2) return {};
    TJanelasProduto janelas = JanelasDaLista(produto == 6 && versao >= 0x30 ? 163 : produto);
    if (produto == 6) janelas.monitor = kMonitor20;
    if (monitor) return {{}, janelas.monitor, {}};
    if (janelas.editor.isEmpty()) return {};
    if (produto == 4 || produto == 5 || produto == 6 || produto == 30 || produto == 43)
        janelas.diagnostico = kDiagnostico;
    return {janelas.editor, {}, janelas.diagnostico};
}

}  // namespace programador
