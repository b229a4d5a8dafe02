#include "console/gui/TMensagensCaixa.h"

#include <QAbstractButton>
#include <QApplication>
#include <cstdio>

#include "platform/EnvironmentVariables.h"

namespace console {

bool TMensagensCaixa::DialogosAutomaticos() { return platform::env::kDialogosPadrao.value() == "1"; }

TMensagensCaixa::TMensagensCaixa() : m_automatico(DialogosAutomaticos()) {}

void TMensagensCaixa::Erro(const QString& texto) {
    mostra(QMessageBox::Critical, texto, QMessageBox::Ok, QMessageBox::Ok);
}

bool TMensagensCaixa::Pergunta(const QString& texto) {
    return mostra(QMessageBox::Question, texto, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
           QMessageBox::Yes;
}

void TMensagensCaixa::Aviso(const QString& texto) {
    mostra(QMessageBox::Information, texto, QMessageBox::Ok, QMessageBox::Ok);
}

QMessageBox::StandardButton TMensagensCaixa::mostra(QMessageBox::Icon icone, const QString& texto,
                                                    QMessageBox::StandardButtons botoes,
                                                    QMessageBox::StandardButton padrao) {
    if (m_automatico) {
        std::fprintf(stderr, "%s\n", qPrintable(texto));
        std::fflush(stderr);
        return padrao;
    }
    QMessageBox caixa(icone, QApplication::applicationDisplayName(), texto, botoes);
    if (QAbstractButton* sim = caixa.button(QMessageBox::Yes)) sim->setText("Sim");
    if (QAbstractButton* nao = caixa.button(QMessageBox::No)) nao->setText("Não");
    caixa.setDefaultButton(padrao);
    return static_cast<QMessageBox::StandardButton>(caixa.exec());
}

}  // namespace console
