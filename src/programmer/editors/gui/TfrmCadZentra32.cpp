/*
 * Adds radio channel controls to the shared 147-block frame: one button sends the chosen channel,
 * the other asks for the most efficient one to be detected. Clicks go straight to the model's
 * quadro(), with the channel read from the field engine at that moment. A link that starts or ends
 * sets the chart's bars to zero, and the frame's button refresh enables both buttons while linked.
 */
#include "programmer/editors/gui/TfrmCadZentra32.h"

#include <QFormLayout>
#include <QProgressBar>
#include <QPushButton>

#include "campos/TMotorCampos.h"
#include "campos/gui/TLigadorCampos.h"
#include "link/TDM.h"
#include "programmer/editors/LayoutZentra32.h"
#include "programmer/editors/TabelaZentra32.h"

namespace programador {

namespace {

constexpr const char* kCanal = "cbbCanalDeComunicacao";
constexpr const char* kGrafico = "chtEficienciaDeSinal";

}  // namespace

TfrmCadZentra32::TfrmCadZentra32(TContextoEditor147 contexto, QWidget* pai)
    : TfrmCadZentra32(std::make_unique<TEditorZentra32>(contexto.dm), std::move(contexto), pai) {}

// The frame is built from *modelo before m_modelo takes the pointer; moving a unique_ptr leaves
// the object where it is, so the frame's references hold.
TfrmCadZentra32::TfrmCadZentra32(std::unique_ptr<TEditorZentra32> modelo, TContextoEditor147 contexto, QWidget* pai)
    : TfrmEditor147(enlace::TJanela::EditorZentra32, LayoutZentra32(), TabelaZentra32(), *modelo, std::move(contexto),
                    pai),
      m_modelo(std::move(modelo)) {
    montaBotoesCanal();
    // A link that starts or ends clears the channel chart.
    connect(&conexao(), &TConexaoEditor147::iniciado, this, &TfrmCadZentra32::limpaGrafico);
    connect(&conexao(), &TConexaoEditor147::encerrado, this, &TfrmCadZentra32::limpaGrafico);
    // The frame's own refresh ran before the two buttons existed, so their first state is set
    // here.
    atualizaBotoes();
}

// m_modelo goes before the frame's destructor runs, so what uses it is taken down first.
TfrmCadZentra32::~TfrmCadZentra32() { desmonta(); }

void TfrmCadZentra32::montaBotoesCanal() {
    QFormLayout* opcoes = formulario(kPaginaSemFioZentra32, QString::fromUtf8("Opcões"));
    m_enviaCanal = new QPushButton(QStringLiteral("Enviar configurações do canal"));
    m_enviaCanal->setObjectName("btnEnviaCanalDeComunic");
    m_detectaCanal = new QPushButton(QStringLiteral("Detectar canal mais eficiente"));
    m_detectaCanal->setObjectName("btnCanalDeComunicacao");
    opcoes->addRow(m_enviaCanal);
    opcoes->addRow(m_detectaCanal);
    connect(m_enviaCanal, &QPushButton::clicked, this,
            [this] { m_modelo->quadro().enviarCanal(m_modelo->motor().valor(kCanal).toInt()); });
    connect(m_detectaCanal, &QPushButton::clicked, this, [this] { m_modelo->quadro().detectarCanal(); });
}

void TfrmCadZentra32::limpaGrafico() {
    for (QProgressBar* barra : ligador().widget(kGrafico)->findChildren<QProgressBar*>()) barra->setValue(0);
}

void TfrmCadZentra32::botoesAtualizados(bool ligado) {
    TfrmEditor147::botoesAtualizados(ligado);
    // Made after the frame, which refreshes its buttons while it is built.
    if (!m_enviaCanal) return;
    m_enviaCanal->setEnabled(ligado);
    m_detectaCanal->setEnabled(ligado);
}

}  // namespace programador
