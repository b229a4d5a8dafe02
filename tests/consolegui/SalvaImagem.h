#pragma once

#include <QString>
#include <QWidget>

// With VELTRACOM_SCREENSHOTS set to a folder, a window's picture is saved
// there under that name, to be looked at.
inline void salvaImagem(QWidget& janela, const QString& nome) {
    const QString pasta = qEnvironmentVariable("VELTRACOM_SCREENSHOTS");
    if (!pasta.isEmpty()) janela.grab().save(pasta + "/" + nome);
}
