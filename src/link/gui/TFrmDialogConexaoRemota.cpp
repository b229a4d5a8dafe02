/*
 * Edits the address and port held in a working image. The constructor fills the fields from the
 * image, or from the previous values where the image gives nothing, and typing is written straight
 * back. Confirming passes the three texts to ConfereConexaoEthernet and either accepts or points a
 * balloon at the refused field. The search goes through the replaceable Localizar function, and
 * its choice is written to both the fields and the image.
 */
#include "link/gui/TFrmDialogConexaoRemota.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QToolTip>
#include <QVBoxLayout>

#include "link/gui/TFrmLocalizarDispNaRede.h"

namespace enlace {

namespace {
constexpr int kBalaoMs = 1000;
}  // namespace

TFrmDialogConexaoRemota::TFrmDialogConexaoRemota(TImagem& matrizPC, const QString& ipAnterior,
                                                 const QString& portaAnterior, QWidget* parent)
    : QDialog(parent), m_matrizPC(matrizPC) {
    setWindowTitle(QStringLiteral("Conexão ethernet"));
    edtIP.setMaxLength(kCampoIP.maximo);
    // Filters characters, not form: a space cannot be typed, while "1..2" passes here and is left
    // to the check made on "Ok".
    edtIP.setValidator(new QRegularExpressionValidator(QRegularExpression("[A-Za-z0-9._@-]*"), &edtIP));
    edtPorta.setMaxLength(kCampoPorta.maximo);
    edtPorta.setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), &edtPorta));
    edtSenha.setMaxLength(6);
    edtSenha.setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), &edtSenha));
    edtSenha.setEchoMode(QLineEdit::Password);
    btnOk.setText(QStringLiteral("Ok"));
    btnCancelar.setText(QStringLiteral("Cancelar"));
    btnPesquisar.setText(QStringLiteral("..."));
    btnPesquisar.setToolTip(QStringLiteral("Localização dos dispositivos na rede"));

    auto* ip = new QHBoxLayout;
    ip->addWidget(&edtIP, 1);
    ip->addWidget(&btnPesquisar);
    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("IP:"), ip);
    campos->addRow(QStringLiteral("Porta:"), &edtPorta);
    campos->addRow(QStringLiteral("Senha de instalador:"), &edtSenha);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(&btnOk);
    botoes->addWidget(&btnCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Configure os parâmetros para conexão.")));
    layout->addLayout(campos);
    layout->addLayout(botoes);

    edtIP.setText(LeCampo(m_matrizPC, kCampoIP).value_or(QString()));
    edtPorta.setText(LeCampo(m_matrizPC, kCampoPorta).value_or(QString()));
    if (edtIP.text().isEmpty()) edtIP.setText(ipAnterior);
    if (edtPorta.text().isEmpty()) edtPorta.setText(portaAnterior);

    // textEdited fires for the user's typing but not for setText, so code that fills a field must
    // write the image itself.
    connect(&edtIP, &QLineEdit::textEdited, this, [this](const QString& t) { EscreveCampo(m_matrizPC, kCampoIP, t); });
    connect(&edtPorta, &QLineEdit::textEdited, this,
            [this](const QString& t) { EscreveCampo(m_matrizPC, kCampoPorta, t); });
    connect(&btnOk, &QPushButton::clicked, this, &TFrmDialogConexaoRemota::ok);
    connect(&btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(&btnPesquisar, &QPushButton::clicked, this, &TFrmDialogConexaoRemota::pesquisar);
    // The default search runs the discovery dialog modally with its default configuration and no
    // fixed network; a cancelled dialog gives nullopt.
    Localizar = [this]() -> std::optional<TDispositivoRede> {
        TFrmLocalizarDispNaRede localizar({}, std::nullopt, this);
        if (localizar.exec() != QDialog::Accepted) return std::nullopt;
        return localizar.Selecionado();
    };
}

// Keeps the text in m_balao, so Balao() still returns it after the tool tip has gone.
void TFrmDialogConexaoRemota::balao(QLineEdit& campo, const QString& texto) {
    m_balao = texto;
    campo.setFocus();
    QToolTip::showText(campo.mapToGlobal(QPoint(0, campo.height())), texto, &campo, {}, kBalaoMs);
}

void TFrmDialogConexaoRemota::ok() {
    const auto recusa = ConfereConexaoEthernet(edtIP.text(), edtPorta.text(), edtSenha.text());
    if (!recusa) return accept();
    // Indexed by the value of recusa->campo, so the order here must match that enum.
    QLineEdit* campos[] = {&edtIP, &edtPorta, &edtSenha};
    balao(*campos[int(recusa->campo)], recusa->mensagem);
}

void TFrmDialogConexaoRemota::pesquisar() {
    btnPesquisar.setEnabled(false);
    // Localizar must hold a function, since calling an empty std::function throws. With no choice,
    // the fields and the image stay as they were.
    if (const auto escolhido = Localizar()) {
        edtIP.setText(escolhido->ip);
        edtPorta.setText(escolhido->porta);
        EscreveCampo(m_matrizPC, kCampoIP, escolhido->ip);
        EscreveCampo(m_matrizPC, kCampoPorta, escolhido->porta);
    }
    btnPesquisar.setEnabled(true);
}

}  // namespace enlace
