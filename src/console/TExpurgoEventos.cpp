#include "console/TExpurgoEventos.h"

#include <algorithm>
#include <functional>

#include "data/TConexaoPropria.h"

namespace console {

namespace {

// The events the transmitter is done with; the same condition bounds the
// delete, so a pending event that lies inside the range is kept.
const QString kConcluidos = "(ENVIADO = ? or HAB_ENVIAR = ?)";
const QVariantList kValoresConcluidos{"T", "F"};

// On the worker. The count goes to the window before the first delete.
void Expurga(dados::TAcessoBD& acesso, const std::atomic<bool>& parar, const TTarefaEmSegundoPlano::TAvanco& avanco) {
    const dados::TClientDataSet faixa = acesso.ExecutaLeitura(
        "select count(*) as QTDE, min(ID) as MIN_ID, max(ID) as MAX_ID from EVENTOS where " + kConcluidos,
        kValoresConcluidos);
    const int minId = faixa.Inteiro(0, "MIN_ID");
    const int maxId = faixa.Inteiro(0, "MAX_ID");
    avanco(0, faixa.Inteiro(0, "QTDE"));
    const auto passos = [&](const std::function<void(qint64 de, qint64 ate)>& passo) {
        for (qint64 de = minId; de <= maxId && !parar; de += TExpurgoEventos::EventosPorPasso)
            passo(de, std::min<qint64>(de + TExpurgoEventos::EventosPorPasso - 1, maxId));
    };
    passos([&](qint64 de, qint64 ate) {
        acesso.ExecutaSQL("delete from EVENTOS where ID between ? and ? and " + kConcluidos,
                          QVariantList{de, ate} + kValoresConcluidos);
    });
    // Whoever reads a deleted row first, once no transaction can still see
    // it, removes it and its index entries for good (the server collects
    // garbage that way): here, on a second pass after the deletes, rather
    // than in the window's next read of the sent events.
    passos([&](qint64 de, qint64 ate) {
        acesso.ExecutaLeitura("select count(*) from EVENTOS where ID between ? and ?", {de, ate});
    });
}

}  // namespace

TExpurgoEventos::TExpurgoEventos(dados::TConfigArquivoIni config, dados::TCredenciaisBD credenciais, QObject* parent)
    : QObject(parent),
      m_config(std::move(config)),
      m_credenciais(std::move(credenciais)),
      m_parar(std::make_shared<std::atomic<bool>>(false)) {
    connect(&m_tarefa, &TTarefaEmSegundoPlano::Avanco, this, [this](int feito, int total) {
        if (feito == 0) emit Iniciado(total);
    });
    // A failure is not shown: the operator could do nothing about it, and
    // the next refresh tries again.
    connect(&m_tarefa, &TTarefaEmSegundoPlano::Terminada, this, &TExpurgoEventos::Terminado);
}

TExpurgoEventos::~TExpurgoEventos() { Para(); }

bool TExpurgoEventos::Inicia() {
    *m_parar = false;
    return m_tarefa.Inicia([config = m_config, credenciais = m_credenciais,
                            parar = m_parar](const TTarefaEmSegundoPlano::TAvanco& avanco) {
        dados::TConexaoPropria conexao(config, credenciais);
        Expurga(conexao.Acesso(), *parar, avanco);
    });
}

void TExpurgoEventos::Para() {
    *m_parar = true;
    m_tarefa.Aguarda();
}

}  // namespace console
