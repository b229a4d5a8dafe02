#include "receiver/TArmazenador.h"

#include "data/TDispositivoDao.h"

namespace rx {

using namespace dados;

QString ChaveDaLinha(const TLinhaEmGrupo& linha) {
    const int fim = linha.escrita->chaveDoFim;
    return fim > 0 ? linha.parametros.value(linha.parametros.size() - fim).toString() : QString();
}

TArmazenador::TArmazenador(AbreConexao abre, Preparo preparo, Escrito escrito, Gravado gravado)
    : m_abre(std::move(abre)),
      m_preparo(std::move(preparo)),
      m_escrito(std::move(escrito)),
      m_gravado(std::move(gravado)) {}

TArmazenador::~TArmazenador() = default;

bool TArmazenador::abre(QString& erro) {
    if (m_acesso && !m_acesso->ConexaoPerdida()) return true;
    m_acesso.reset();
    try {
        m_acesso = std::make_unique<TAcessoBD>(m_abre());
    } catch (const std::exception& e) {
        erro = QString::fromUtf8(e.what());
        return false;
    }
    if (m_preparo) m_preparo(*m_acesso);
    return true;
}

void TArmazenador::Grava(const TLoteParaGravar& lote) {
    TResultadoDaGravacao resultado;
    resultado.numero = lote.numero;
    if (!abre(resultado.erro)) {
        resultado.perdida = true;
        m_escrito(lote.numero);
        m_gravado(resultado);
        return;
    }
    try {
        m_acesso->EmTransacao(
            [&] {
                gravaLinhas(lote, 0, lote.linhas.size());
                m_acesso->EnviaGrupos();
                m_escrito(lote.numero);
            },
            true);
    } catch (const std::exception& e) {
        m_escrito(lote.numero);
        resultado.erro = QString::fromUtf8(e.what());
        if (m_acesso->ConexaoPerdida())
            resultado.perdida = true;
        else if (conflito(e) && lote.repeticoes < TLoteParaGravar::MaxRepeticoes)
            resultado.conflito = true;
        else
            divide(lote, resultado);
    }
    m_gravado(resultado);
}

std::optional<TLinhasPorChave> TArmazenador::Le(const QStringList& chaves) {
    QString erro;
    if (!abre(erro)) return std::nullopt;
    try {
        return TDispositivoDao(*m_acesso).LerPorChaves(chaves);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A deadlock, or a lock waited out: the access object's own attempts are
// over, but the lock is another connection's and goes with its commit.
bool TArmazenador::conflito(const std::exception& e) {
    const auto* erro = dynamic_cast<const EErroBancoDados*>(&e);
    return erro && erro->ehDeadlock();
}

void TArmazenador::gravaLinhas(const TLoteParaGravar& lote, size_t inicio, size_t fim) {
    for (size_t i = inicio; i < fim; ++i) m_acesso->EscreveEmGrupo(*lote.linhas[i].escrita, lote.linhas[i].parametros);
}

// Each message's rows under a commit of their own. Once the connection is
// lost, the messages not yet stored count as failed: they are handled again
// elsewhere.
void TArmazenador::divide(const TLoteParaGravar& lote, TResultadoDaGravacao& resultado) {
    size_t inicio = 0;
    for (size_t mensagem = 0; mensagem < lote.fins.size(); ++mensagem) {
        const size_t fim = lote.fins[mensagem];
        try {
            if (m_acesso->ConexaoPerdida()) throw std::runtime_error("conexão perdida");
            m_acesso->EmTransacao([&] { gravaLinhas(lote, inicio, fim); }, true);
        } catch (const std::exception&) {
            resultado.falhas.push_back(mensagem);
        }
        inicio = fim;
    }
}

}  // namespace rx
