#pragma once

#include <QPointer>
#include <QWidget>
#include <array>

#include "console/TFiltroRelatorio.h"
#include "console/TListaFiltro.h"
#include "console/TdmLocal.h"
#include "console/gui/TUTFConsulta.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimeEdit;

namespace console {

class TProgressoTarefa;

// The event report's filter page: the criteria's switches, each enabling its
// panel; the pick lists (accounts, zones or users, internal and external
// events) over TListaFiltro; partitions, sent state and dates; the combine
// mode; "Filtrar", which reads the report on a worker thread, showing its
// progress, and then opens the preview; "Limpar tudo".
class TfrmRelatorio : public QWidget {
    Q_OBJECT

public:
    TfrmRelatorio(TdmLocal& hub, IMensagens& mensagens, QWidget* parent = nullptr);

    // What the page chose.
    TFiltroRelatorio Filtro() const;
    void btnFiltrarClick();
    void btnLimparClick();
    TProgressoTarefa* Progresso() const { return m_progresso; }
    // The preview open; none before the read has ended or once it is closed.
    TUTFConsulta* Consulta() const { return m_consulta; }

private:
    // A pick list with its edit, "Adicionar" (none for the internal events)
    // and "Selecionar todos" / "Desmarcar todos".
    struct TControlesLista {
        TListaFiltro* lista;
        QCheckBox* chave = nullptr;
        QListWidget* itens = nullptr;
        QLineEdit* edicao = nullptr;
        QComboBox* qualificador = nullptr;
        QPushButton* adicionar = nullptr;
    };
    QWidget* criaLista(TControlesLista& c, const QString& nome, bool marcarTodosNoInicio);
    QWidget* criaPainel(QCheckBox*& chave, const QString& nome, const QString& rotulo, QWidget* conteudo);
    void mostraLista(const TControlesLista& c);
    void habilitaAdicionar(const TControlesLista& c);
    void adiciona(TControlesLista& c);
    void chaveClicada(QCheckBox* chave);
    void agora();

    TdmLocal& m_hub;
    IMensagens& m_mensagens;
    TListaFiltro m_contas{TListaFiltro::TTipo::Contas};
    TListaFiltro m_zonas{TListaFiltro::TTipo::ZonasUsuarios};
    TListaFiltro m_externos{TListaFiltro::TTipo::EventosExternos};
    TListaFiltro m_internos{TListaFiltro::TTipo::EventosExternos};  // the fixed items; nothing is added
    TControlesLista m_cContas{&m_contas}, m_cZonas{&m_zonas}, m_cExternos{&m_externos}, m_cInternos{&m_internos};

    QCheckBox *chkZonaUsuario, *chkEnvio, *chkParticao, *chkEventos, *chkData, *chkHorario, *chkConta;
    QCheckBox *m_enviado, *m_naoEnviado;
    std::array<QCheckBox*, 4> m_particoes{};
    QDateEdit *m_dataDe, *m_dataAte;
    QTimeEdit *m_horaDe, *m_horaAte;
    QWidget* m_pnlHorario;
    QWidget* m_pnlEventoExterno;
    QRadioButton* m_peloMenosUm;
    TProgressoTarefa* m_progresso;
    QPointer<TUTFConsulta> m_consulta;
};

}  // namespace console
