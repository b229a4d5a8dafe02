#pragma once

#include <QHash>
#include <QString>
#include <functional>

class QWidget;

namespace programador {

// The editors, monitors and other windows of the programmer register here by
// class name ("TfrmCadZentrasV3", "TFrmMonitorarZentra20", "TfrmSplash", ...);
// the shell and the main window create them by the names the product tables
// give. A name without a window yet creates nothing and is logged. While a
// window made here exists, the program also listens on the message bus under
// its class, where the console looks for a running programmer.
class TFabricaJanelas {
public:
    using Fabrica = std::function<QWidget*(QWidget* pai)>;
    using Registro = std::function<void(const QString& linha)>;

    explicit TFabricaJanelas(Registro registra) : m_registra(std::move(registra)) {}

    void Registra(const QString& classe, Fabrica fabrica) { m_fabricas.insert(classe, std::move(fabrica)); }
    bool Existe(const QString& classe) const { return m_fabricas.contains(classe); }

    // The new window, or nullptr for an empty or unregistered name.
    QWidget* Cria(const QString& classe, QWidget* pai = nullptr) const;

private:
    QHash<QString, Fabrica> m_fabricas;
    Registro m_registra;
};

// Shows a window made by TFabricaJanelas: a dialog modally (answers its
// result), any other window without waiting (answers 0).
int MostraJanela(QWidget* janela);

}  // namespace programador
