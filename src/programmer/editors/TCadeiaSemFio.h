#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <deque>
#include <functional>
#include <optional>

#include "link/ModelosDispositivos.h"
#include "link/TDispositivosSemFio.h"
#include "link/TEstadoProgramacao.h"

namespace enlace {
class OnLine;
enum class TDesfecho;
}  // namespace enlace

namespace programador {

// One step of a wireless run.
struct TPassoSemFio {
    enum class Acao {
        Le,             // empty the kind's table and read the panel's list
        LeAposArquivo,  // the same, keeping the rows from a file the panel has not listed
        // These two read the list again after their command, keeping the rows from a file.
        AprendeArquivo,  // send every row from a file
        Comando,         // a delete command with its parameters
    };
    enlace::TTipoDispositivo tipo;
    Acao acao;
    QByteArray parametros = {};
    quint8 comando = 0;
    bool soDesde30 = false;  // skipped below firmware 0x30
};

// The wireless runs of the Zentra 32 editor as one state machine: each step
// sets one link command and the next step goes when the link reports that
// command's end (never while another command runs). The runs: reading the
// three lists after a whole read, sending the rows from a file after a whole
// write, and the buttons' commands with the list read that follows them.
//
// A run stops when a command is stopped (the progress window's "Fechar") or
// fails; a run that finds no link ends with its text. Rows from a file stay
// in the table until the panel lists them: a refused or unsent one stays red.
class TCadeiaSemFio : public QObject {
    Q_OBJECT
public:
    TCadeiaSemFio(enlace::TEstadoProgramacao& estado, enlace::TDispositivosSemFio& dispositivos,
                  QObject* parent = nullptr);

    // The editor's link while linked, null once it ended.
    void defineEnlace(enlace::OnLine* online);
    std::function<QVariant()> IdPainel = [] { return QVariant(); };

    // Starts a run (replacing one still waiting); `semEnlace` is shown when
    // a step finds no link (empty: nothing shown).
    void Inicia(QList<TPassoSemFio> passos, const QString& semEnlace = {});
    void Para();
    bool Ativa() const { return !m_passos.empty() || m_emCurso.has_value(); }

    // The run that "Receber tudo" and a read of the wireless page start, and
    // the one of "Enviar tudo" and "Enviar Página" there.
    static QList<TPassoSemFio> Leitura();
    static QList<TPassoSemFio> Envio();
    static const QString kSemEnlaceLeitura;
    static const QString kSemEnlaceEnvio;

    // The next entry of the learn-from-file list into the learn record, taken
    // off the list; none once it is empty.
    std::optional<QByteArray> ProximoArquivo();

signals:
    void tabelaMudou(enlace::TTipoDispositivo tipo);
    void mensagem(const QString& texto);

private:
    void comandoConcluido(quint8 comando, enlace::TDesfecho desfecho);
    void avanca();
    // Sets the step's command; false when the step sends nothing.
    bool executa(TPassoSemFio& passo);
    void termina();
    void listaLida(enlace::TTipoDispositivo tipo);
    void gravaDoPainel(enlace::TTipoDispositivo tipo, const std::function<void()>& grava);
    enlace::TTabelaDispositivos& tabela(enlace::TTipoDispositivo tipo);

    enlace::TEstadoProgramacao& m_estado;
    enlace::TDispositivosSemFio& m_dispositivos;
    QPointer<enlace::OnLine> m_online;
    std::deque<TPassoSemFio> m_passos;
    std::optional<TPassoSemFio> m_emCurso;  // the step whose command runs
    QString m_semEnlace;
    QList<QByteArray> m_listaArquivo;
};

}  // namespace programador
