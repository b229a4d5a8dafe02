/*
 * Edits modem profiles and dialling options kept by a TPerfisModem. recarrega copies the profiles
 * into m_lista and the grid in the same order, so a grid row is also an index into m_lista.
 * m_editando says whether the fields are open, and m_novo, set as an edit begins, whether it is
 * for a new profile; AlternaEdicao derives the enabled states from these and the current row.
 * Starting an edit bookmarks the current profile's id, and saving or cancelling returns to it. The
 * serial port is stored as soon as it changes, apart from the edit cycle.
 */
#include "link/gui/TfrmConfigModem.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace enlace {

namespace {

// The position in this array becomes the radio button's id, which is read and saved as the
// altoFalante number, so the order must not change.
const char* const kAltoFalante[] = {"Sempre desligado", "Ligado até conectar-se", "Sempre Ligado",
                                    "Desligado na discagem. Ligado até conectar"};

// Accepts an empty text too: with a maximum of 3, "" and "120" pass and "1200" cannot be typed.
// The validator belongs to `dono`.
QValidator* digitos(int maximo, QObject* dono) {
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(maximo)), dono);
}

}  // namespace

TfrmConfigModem::TfrmConfigModem(TPerfisModem& perfis, const platform::MapaDePortas& mapa, QWidget* parent)
    : QWidget(parent), m_perfis(perfis) {
    // Ports whose name yields no COM number are left out; the list holds the bare number.
    for (const QString& p : platform::portasDisponiveis(mapa))
        if (const auto n = platform::numeroDaCom(p)) cmbPortaSerial.addItem(QString::number(*n));
    rbTom.setText(QStringLiteral("Tom"));
    rbPulso.setText(QStringLiteral("Pulso"));
    chkHabPausa.setText(QStringLiteral("Habilitar pausa"));
    edtDigito.setValidator(digitos(15, &edtDigito));
    edtDuracao.setValidator(digitos(3, &edtDuracao));
    tbVolume.setRange(0, 3);
    m_modelo.setHorizontalHeaderLabels(
        {QStringLiteral("Modem"), QStringLiteral("Configuração"), QStringLiteral("Padrão")});
    DBGrdModens.setModel(&m_modelo);
    // Rows alternate white and a very light grey, values at the left.
    DBGrdModens.DefineAparencia(QColor(0xF9, 0xF9, 0xF9), Qt::AlignLeft | Qt::AlignVCenter);
    // The profile's text takes the room left; the name fits its longest
    // factory name in the current row's bold; six rows show without scrolling.
    DBGrdModens.horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    QFont negrito = DBGrdModens.font();
    negrito.setBold(true);
    DBGrdModens.setColumnWidth(
        0, QFontMetrics(negrito).horizontalAdvance(QStringLiteral("U.S.Robotics USB-MINI(USR5637) Bell103")) + 16);
    DBGrdModens.setColumnWidth(2, 56);
    DBGrdModens.setWordWrap(false);
    DBGrdModens.verticalHeader()->setDefaultSectionSize(DBGrdModens.fontMetrics().height() + 6);
    // Seven row heights leave room for the header above the six rows. With a font 15 pixels high,
    // a row is 21 and the minimum is 7 * 21 + 4 = 151.
    DBGrdModens.setMinimumHeight(7 * (DBGrdModens.fontMetrics().height() + 6) + 4);
    // The table is used again for the button row below, so its order is also the order on screen.
    const std::pair<QPushButton*, const char*> botoes[] = {{&PNGBtnIncluir, "Incluir"},
                                                           {&PNGBtnEditar, "Editar"},
                                                           {&PNGBtnGravar, "Gravar"},
                                                           {&PNGBtnCancelar, "Cancelar"},
                                                           {&PngDefinirComoPadrao, "Definir como padrão"},
                                                           {&PNGBtnApagar, "Apagar"},
                                                           {&PNGBtnFechar, "Fechar"}};
    for (const auto& [b, texto] : botoes) b->setText(QString::fromUtf8(texto));

    auto* discagem = new QFormLayout;
    discagem->addRow(QStringLiteral("Porta serial:"), &cmbPortaSerial);
    auto* modo = new QHBoxLayout;
    modo->addWidget(&rbTom);
    modo->addWidget(&rbPulso);
    discagem->addRow(QStringLiteral("Modo de discagem:"), modo);
    discagem->addRow(&chkHabPausa);
    discagem->addRow(QStringLiteral("Dígito de linha externa:"), &edtDigito);
    discagem->addRow(QStringLiteral("Duração da pausa (s):"), &edtDuracao);

    auto* perfil = new QGroupBox(QStringLiteral("Modem"));
    auto* campos = new QFormLayout(perfil);
    campos->addRow(QStringLiteral("Nome:"), &edtNome);
    campos->addRow(QStringLiteral("Configuração:"), &edtConfig);
    campos->addRow(new QLabel(QStringLiteral("Obs.: Separar os comandos por 1 (um) espaço.")));
    auto* alto = new QVBoxLayout;
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(kAltoFalante[i]));
        rgAltoFalante.addButton(r, i);
        alto->addWidget(r);
    }
    campos->addRow(QStringLiteral("Alto-falante:"), alto);
    campos->addRow(QStringLiteral("Volume:"), &tbVolume);

    auto* linhaBotoes = new QHBoxLayout;
    for (const auto& [b, texto] : botoes) linhaBotoes->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(discagem);
    layout->addWidget(&DBGrdModens, 1);
    layout->addWidget(perfil);
    layout->addLayout(linhaBotoes);

    // The stored values are loaded before the signals are connected, so that showing them does not
    // save the port again. A stored port that is not in the list leaves the combo without a
    // selection.
    const TConfigDiscagem c = m_perfis.LeConfig();
    cmbPortaSerial.setCurrentIndex(cmbPortaSerial.findText(QString::number(c.portaSerial)));
    (c.pulso ? rbPulso : rbTom).setChecked(true);
    chkHabPausa.setChecked(c.pausa);
    edtDigito.setText(c.digitoExterno);
    edtDuracao.setText(c.segundosPausa);

    connect(&cmbPortaSerial, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        bool ok = false;
        const int n = t.toInt(&ok);
        // Text that is not a number, such as an empty selection, is stored as port 1.
        m_perfis.GravaPorta(ok ? n : 1);
    });
    connect(&chkHabPausa, &QCheckBox::toggled, this, [this] { AlternaEdicao(m_editando); });
    // Setting a model gives the view a new selection model, so this connection has to come after
    // setModel.
    connect(DBGrdModens.selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TfrmConfigModem::linhaAtual);
    connect(&PNGBtnIncluir, &QPushButton::clicked, this, [this] {
        guardaMarcador();
        // Must be set before AlternaEdicao, which reads it to decide whether the name field opens.
        m_novo = true;
        edtNome.clear();
        edtConfig.clear();
        AlternaEdicao(true);
    });
    connect(&PNGBtnEditar, &QPushButton::clicked, this, [this] {
        guardaMarcador();
        m_novo = false;
        AlternaEdicao(true);
    });
    connect(&PNGBtnCancelar, &QPushButton::clicked, this, [this] {
        // Editing ends first, because linhaAtual refills the fields from the row only outside an
        // edit and would otherwise leave the discarded text.
        AlternaEdicao(false);
        Retorna_BookMark();
        linhaAtual();
    });
    connect(&PNGBtnGravar, &QPushButton::clicked, this, &TfrmConfigModem::gravar);
    connect(&PngDefinirComoPadrao, &QPushButton::clicked, this, [this] {
        if (const auto p = perfilAtual()) m_perfis.DefinePadrao(p->id);
        recarrega();
    });
    connect(&PNGBtnApagar, &QPushButton::clicked, this, &TfrmConfigModem::apagar);
    // Hosted in the settings, "Fechar" closes them.
    connect(&PNGBtnFechar, &QPushButton::clicked, this, [this] { window()->close(); });
    recarrega();
    AlternaEdicao(false);
}

// Returns a copy, so the result stays valid after recarrega replaces m_lista. It is nullopt when
// no row is current or the row lies outside the list.
std::optional<TPerfilModem> TfrmConfigModem::perfilAtual() const {
    const int r = linhaCorrente();
    if (r < 0 || r >= m_lista.size()) return std::nullopt;
    return m_lista[r];
}

void TfrmConfigModem::vaiParaLinha(int linha) { DBGrdModens.setCurrentIndex(m_modelo.index(linha, 0)); }

// Keeps the id instead of the row number, since a reload can move the profile to another row.
void TfrmConfigModem::guardaMarcador() {
    const auto p = perfilAtual();
    m_marcador = p ? std::optional<int>(p->id) : std::nullopt;
}

void TfrmConfigModem::Retorna_BookMark() {
    // The bookmark is used up by the call. If its profile no longer exists, the current row stays
    // where it is.
    const std::optional<int> marcador = std::exchange(m_marcador, std::nullopt);
    if (!marcador) return;
    for (int i = 0; i < m_lista.size(); ++i)
        if (m_lista[i].id == *marcador) return vaiParaLinha(i);
}

void TfrmConfigModem::recarrega() {
    // Read before the rows are removed, which would lose the position. If row 4 was current and
    // four profiles remain, min(4, 3) moves to row 3.
    const int atual = std::max(0, linhaCorrente());
    m_lista = m_perfis.Perfis();
    {
        // Removing and adding rows changes the current row; blocked, linhaAtual does not run on a
        // half-filled grid and is called once at the end instead.
        const QSignalBlocker bloqueio(DBGrdModens.selectionModel());
        m_modelo.setRowCount(0);
        for (const TPerfilModem& p : m_lista) {
            QList<QStandardItem*> linha{new QStandardItem(p.nome), new QStandardItem(p.configuracao),
                                        new QStandardItem(p.padrao ? QStringLiteral("SIM") : QStringLiteral("NÃO"))};
            for (QStandardItem* item : linha) item->setEditable(false);
            m_modelo.appendRow(linha);
        }
        vaiParaLinha(std::min(atual, int(m_lista.size()) - 1));
    }
    MostraAltoFalante();
    linhaAtual();
}

// The default profile's speaker and volume.
void TfrmConfigModem::MostraAltoFalante() {
    // These controls follow the default profile, not the selected row. With no default they keep
    // their last values.
    for (const TPerfilModem& p : m_lista)
        if (p.padrao) {
            const TAltoFalante a = LeAltoFalante(p.configuracao);
            // button() returns null for an unknown id, so the number read must be one of 0 to 3.
            rgAltoFalante.button(a.altoFalante)->setChecked(true);
            tbVolume.setValue(a.volume);
        }
}

void TfrmConfigModem::linhaAtual() {
    const auto p = perfilAtual();
    // During an edit the fields hold the user's text, which a row change or reload must not
    // overwrite.
    if (!m_editando) {
        edtNome.setText(p ? p->nome : QString());
        edtConfig.setText(p ? p->configuracao : QString());
    }
    AlternaEdicao(m_editando);
}

// Also called with the unchanged m_editando to refresh the controls after the row or the pause
// option changes.
void TfrmConfigModem::AlternaEdicao(bool editando) {
    m_editando = editando;
    const auto p = perfilAtual();
    const bool fixo = p && !m_novo && TPerfisModem::NomeFixo(p->nome);
    // The grid is locked during an edit because gravar takes the id to save from the current row.
    // This loop also touches PngDefinirComoPadrao, so its finer rule has to come after it.
    for (QWidget* w : std::initializer_list<QWidget*>{&PNGBtnIncluir, &PNGBtnEditar, &DBGrdModens, &PNGBtnFechar,
                                                      &rbTom, &rbPulso, &chkHabPausa, &PngDefinirComoPadrao})
        w->setEnabled(!editando);
    PNGBtnGravar.setEnabled(editando);
    PNGBtnCancelar.setEnabled(editando);
    PngDefinirComoPadrao.setEnabled(!editando && p && !p->padrao);
    PNGBtnApagar.setEnabled(!editando && p && !p->padrao && !fixo);
    // When an existing profile has a fixed name, the name stays locked while its configuration
    // opens.
    edtNome.setEnabled(editando && !fixo);
    edtConfig.setEnabled(editando);
    for (QAbstractButton* b : rgAltoFalante.buttons()) b->setEnabled(editando);
    tbVolume.setEnabled(editando);
    // The pause checkbox is itself locked during an edit, so its state beforehand decides whether
    // these two open.
    edtDigito.setEnabled(editando && chkHabPausa.isChecked());
    edtDuracao.setEnabled(editando && chkHabPausa.isChecked());
}

void TfrmConfigModem::gravar() {
    const auto p = perfilAtual();
    TEdicaoModem e;
    // A new profile leaves idModem at its initial value, and its padrao is false; an edited one
    // keeps both from its row.
    if (!m_novo && p) e.idModem = p->id;
    e.nome = edtNome.text();
    e.configuracao = edtConfig.text();
    e.padrao = !m_novo && p && p->padrao;
    // checkedId is -1 when no button is checked, which is saved as 0.
    e.altoFalante = {std::max(0, rgAltoFalante.checkedId()), tbVolume.value()};
    e.pulso = rbPulso.isChecked();
    e.pausa = chkHabPausa.isChecked();
    e.digitoExterno = edtDigito.text();
    e.segundosPausa = edtDuracao.text();
    const QString erro = m_perfis.Grava(e);
    // On an error the edit stays open with everything typed, so the user can correct it and save
    // again.
    if (!erro.isEmpty()) return mostra(erro, true);
    // Editing is closed before the reload so that the fields are refilled from the saved data.
    // After an insertion the bookmark leads back to the row that was current before it, not to the
    // new profile.
    AlternaEdicao(false);
    recarrega();
    Retorna_BookMark();
    linhaAtual();
    mostra(QStringLiteral("Configurações salvas com sucesso!"), false);
}

void TfrmConfigModem::apagar() {
    const auto p = perfilAtual();
    if (!p) return;
    QString motivo;
    // For the default profile no question is asked: Apaga is called for the text it leaves in
    // motivo, shown as a warning.
    if (p->padrao) {
        m_perfis.Apaga(p->id, &motivo);
        return mostra(motivo, true);
    }
    // "No" is the default button, so pressing Enter does not delete.
    const auto resposta =
        QMessageBox::question(this, QApplication::applicationName(), QStringLiteral("Tem certeza que deseja deletar?"),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (resposta == QMessageBox::Yes && m_perfis.Apaga(p->id)) recarrega();
}

void TfrmConfigModem::mostra(const QString& texto, bool aviso) {
    // Emitted before the box opens, since the box blocks until the user closes it.
    emit Mensagem(texto);
    if (aviso)
        QMessageBox::warning(this, QApplication::applicationName(), texto);
    else
        QMessageBox::information(this, QApplication::applicationName(), texto);
}

}  // namespace enlace
