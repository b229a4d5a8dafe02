#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/SerialPorts.h"
#include "programmer/modules/IPortaCabo.h"

namespace programador {

// The serial-port chooser without its window: the list of the machine's COM
// ports as "COM n", the port an entry names, and what choosing and "Ok" do
// to the port the link will use.
class TEscolhaPortaSerial {
public:
    static const QString kErroAbertura;

    explicit TEscolhaPortaSerial(IPortaCabo& porta) : m_porta(porta) {}

    // "COM n" for every port of `portas` (platform::portasDisponiveis) that has
    // a COM number, in the order given.
    static QStringList Entradas(const QStringList& portas);
    // Why there is no entry to choose: the caption and the hint that the
    // chooser shows instead of an empty list.
    struct TSemPortas {
        QString titulo;
        QString dica;
    };
    // nullopt when `portas` gives entries. Otherwise: no serial port at all;
    // ports that this user may not open (acessivel: readable and writable,
    // by default as the file system says), named with the group that owns
    // them; or ports without a COM number, which config.ini maps.
    static std::optional<TSemPortas> MotivoSemPortas(const QStringList& portas,
                                                     const std::function<bool(const QString&)>& acessivel = {});
    // The number an entry names: the text from its fifth character on (at
    // most five), "Com " removed in any case; 0 when none.
    static int NumeroDaEntrada(const QString& entrada);

    // Choosing an entry closes the port and sets the number.
    void escolhe(const QString& entrada);
    bool escolheu() const { return m_escolheu; }
    // "Ok": the cable speed, then the port opens; false when it cannot.
    bool confirma(int velocidade);

private:
    IPortaCabo& m_porta;
    bool m_escolheu = false;
};

}  // namespace programador
