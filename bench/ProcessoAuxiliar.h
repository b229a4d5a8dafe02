#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QProcess>
#include <optional>

// The coordinator's handle on one worker process: commands go to its standard
// input, its report lines come back from its standard output. The last report
// of a kind ("estado", "perturbacao") is kept as name=value pairs; every other
// line waits for whoever expects it.
namespace bench {

class ProcessoAuxiliar : public QObject {
    Q_OBJECT
public:
    explicit ProcessoAuxiliar(QString nome, QObject* parent = nullptr);
    ~ProcessoAuxiliar() override;

    bool inicia(const QString& programa, const QStringList& argumentos);
    void envia(const QByteArray& comando);
    // The first line starting with `prefixo` (taken from the waiting lines),
    // waiting for it up to timeoutMs.
    std::optional<QByteArray> espera(const QByteArray& prefixo, int timeoutMs);
    // Sends the command and waits for the line that answers it.
    std::optional<QByteArray> pede(const QByteArray& comando, const QByteArray& prefixo, int timeoutMs);

    // The last report: its time stamp (ms) and fields.
    qint64 relatoEm() const { return m_relatoEm; }
    qint64 campo(const QByteArray& nome) const { return m_relato.value(nome); }
    bool vivo() const { return m_processo.state() == QProcess::Running; }
    const QString& nome() const { return m_nome; }

    static QHash<QByteArray, qint64> campos(const QByteArray& linha);

signals:
    void relato();

private:
    void le();

    QString m_nome;
    QProcess m_processo;
    QByteArray m_buffer;
    QList<QByteArray> m_linhas;
    QHash<QByteArray, qint64> m_relato;
    qint64 m_relatoEm = 0;
};

}  // namespace bench
