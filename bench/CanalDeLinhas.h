#pragma once

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>

// The worker's side of its line channel with the coordinator: commands arrive
// one a line on standard input, reports leave one a line on standard output.
// The end of standard input (the coordinator is gone) is reported too.
namespace bench {

class CanalDeLinhas : public QObject {
    Q_OBJECT
public:
    explicit CanalDeLinhas(QObject* parent = nullptr);

    static void escreve(const QByteArray& linha);

signals:
    void linha(const QByteArray& linha);
    void fechado();

private:
    void le();

    QSocketNotifier m_notificador;
    QByteArray m_buffer;
};

}  // namespace bench
