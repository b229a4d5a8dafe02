#include "receiver/TArmazenador.h"

#include <algorithm>

#include "data/TDispositivoDao.h"
#include "data/TabelaCliente.h"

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

namespace {

// The rows of a message: from the end of the message before it to its own.
std::pair<size_t, size_t> linhasDa(const TLoteParaGravar& lote, size_t mensagem) {
    return {mensagem == 0 ? 0 : lote.fins[mensagem - 1], lote.fins[mensagem]};
}

QSet<QString> chavesDa(const TLoteParaGravar& lote, size_t mensagem) {
    QSet<QString> chaves;
    const auto [inicio, fim] = linhasDa(lote, mensagem);
    for (size_t i = inicio; i < fim; ++i)
        if (const QString chave = ChaveDaLinha(lote.linhas[i]); !chave.isEmpty()) chaves.insert(chave);
    return chaves;
}

}  // namespace

void TArmazenador::Grava(const TLoteParaGravar& lote) {
    TResultadoDaGravacao resultado;
    resultado.numero = lote.numero;
    if (!abre(resultado.erro)) {
        resultado.perdida = true;
        m_escrito(lote.numero);
        m_gravado(resultado);
        return;
    }
    std::vector<size_t> mensagens;  // those tried together
    for (size_t m = 0; m < lote.fins.size(); ++m) {
        const QSet<QString> travadas = chavesDa(lote, m) & lote.travadas;
        (travadas.isEmpty() ? mensagens : resultado.aParte).push_back(m);
        resultado.travadas.unite(travadas);
    }
    try {
        m_acesso->EmTransacao(
            [&] {
                for (const size_t m : mensagens) gravaMensagem(lote, m);
                m_acesso->EnviaGrupos();
                m_escrito(lote.numero);
            },
            true);
    } catch (const std::exception& e) {
        m_escrito(lote.numero);
        resultado.erro = QString::fromUtf8(e.what());
        if (m_acesso->ConexaoPerdida())
            resultado.perdida = true;
        else
            divide(lote, mensagens, resultado);
    }
    std::ranges::sort(resultado.aParte);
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

// Each row taken with a lock, at once released: a row another connection
// holds is waited for as long as a write would wait, then found locked.
QSet<QString> TArmazenador::Travadas(const QSet<QString>& chaves) {
    QString erro;
    if (!abre(erro)) return chaves;
    static const QString sql = QString("select %1 from %2 where %1 = ? with lock")
                                   .arg(TabelaCliente.Nome(TColCliente::ID_PRODUTO), TabelaCliente.Nome());
    QSet<QString> travadas;
    for (const QString& chave : chaves) {
        try {
            m_acesso->ExecutaLeitura(sql, {chave});
        } catch (const std::exception&) {
            travadas.insert(chave);
        }
    }
    return travadas;
}

// A deadlock, or a lock waited out: the access object's own attempts are
// over, but the lock is another connection's and goes with its commit.
bool TArmazenador::conflito(const std::exception& e) {
    const auto* erro = dynamic_cast<const EErroBancoDados*>(&e);
    return erro && erro->ehDeadlock();
}

void TArmazenador::gravaMensagem(const TLoteParaGravar& lote, size_t mensagem) {
    const auto [inicio, fim] = linhasDa(lote, mensagem);
    for (size_t i = inicio; i < fim; ++i) m_acesso->EscreveEmGrupo(*lote.linhas[i].escrita, lote.linhas[i].parametros);
}

// Each message's rows under a commit of their own. One that meets another
// connection's lock is set aside, its keys found locked, and so is every
// later message with rows of those keys, untried. Once the connection is
// lost, the messages not yet stored count as failed: they are handled again
// elsewhere.
void TArmazenador::divide(const TLoteParaGravar& lote, const std::vector<size_t>& mensagens,
                          TResultadoDaGravacao& resultado) {
    for (const size_t mensagem : mensagens) {
        const QSet<QString> chaves = chavesDa(lote, mensagem);
        if (chaves.intersects(resultado.travadas)) {
            resultado.aParte.push_back(mensagem);
            continue;
        }
        try {
            if (m_acesso->ConexaoPerdida()) throw std::runtime_error("conexão perdida");
            m_acesso->EmTransacao([&] { gravaMensagem(lote, mensagem); }, true);
        } catch (const std::exception& e) {
            if (!m_acesso->ConexaoPerdida() && conflito(e) && !chaves.isEmpty()) {
                resultado.aParte.push_back(mensagem);
                resultado.travadas.unite(chaves);
            } else {
                resultado.falhas.push_back(mensagem);
            }
        }
    }
}

}  // namespace rx
