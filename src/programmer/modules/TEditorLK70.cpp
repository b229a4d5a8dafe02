/*
 * Keeps the LK70 image in step with its fields for both models. A reply or a stored blob enters
 * the module's image, ExibeMatriz shows it in the fields, and AtualizaMatriz encodes the fields
 * into the working image, which is what gets saved and sent. The three buffers always have the
 * larger model's size, and Tamanho() limits what the engine and the outgoing copies see. Changing
 * the model replaces the engine, so references to the old one must be dropped on modeloMudou.
 */
#include "programmer/modules/TEditorLK70.h"

#include "campos/CodificacaoLK70.h"
#include "data/KRVUtils.h"

namespace programador {

using namespace campolk70;

const QString TEditorLK70::kSenhaCurta = QStringLiteral("Senha dever conter no mínimo 4 dígitos!");
const QString TEditorLK70::kFoneInvalido =
    QStringLiteral("Os caracteres * e #, são permitidos apenas no início do número do telefone!");

namespace {

constexpr int kProdutoLK70 = 2;

// '*' and '#' may open the number only: neither after position 2, and not in
// position 2 behind a digit.
bool FoneAceito(const QString& fone) {
    // A sign that is absent gives -1 and passes both tests. "*123" and "#*12" pass; "12#" fails on
    // index 2, and "1*2" fails on the digit before index 1.
    for (QChar sinal : {QChar('*'), QChar('#')}) {
        const int i = fone.indexOf(sinal);
        if (i > 1) return false;
        if (i == 1 && fone[0].isDigit()) return false;
    }
    return true;
}

}  // namespace

TUnidadesTesteLK70 UnidadesTesteLK70(const QString& item) {
    if (item.contains(QStringLiteral("horas"), Qt::CaseInsensitive)) return {QStringLiteral("Hora(s)"), true};
    if (item.contains(QStringLiteral("minutos"), Qt::CaseInsensitive)) return {QStringLiteral("Minuto(s)"), true};
    return {{}, false};
}

TEditorLK70::TEditorLK70(QObject* parent) : QObject(parent) { criaMotor(); }

TEditorLK70::~TEditorLK70() = default;

void TEditorLK70::criaMotor() {
    // Read before the old engine is replaced, because these values would be lost with it. The
    // first call, from the constructor, has no engine and yields an empty set.
    const QHash<QString, QVariant> banco = [this] {
        QHash<QString, QVariant> valores;
        if (m_motor)
            for (const char* nome : {kNome, kFoneDiscar, kTempoEngana}) valores.insert(nome, m_motor->valor(nome));
        return valores;
    }();
    m_motor =
        std::make_unique<campos::TMotorCampos>(TabelaLK70(m_kesli), campos::TAreaImagem(m_trabalho.data(), Tamanho()),
                                               campos::TAreaImagem(m_modulo.data(), Tamanho()), kProdutoLK70);
    for (auto i = banco.cbegin(); i != banco.cend(); ++i) m_motor->altera(i.key(), i.value());
    // An account of fewer than four digits is the number padded with zeros
    // in front ("123" is 0123), not digits moved into the other byte.
    m_motor->registraRegra("contaLK70", [this](campos::TMotorCampos& motor, const QString& nome) {
        const QString conta = motor.valor(nome).toString();
        // Four digits or more need no padding, and an empty account is not turned into "0000".
        if (conta.isEmpty() || conta.size() >= 4) return;
        campos::TAreaImagem trabalho(m_trabalho.data(), Tamanho());
        campos::EscreveParLK70(trabalho, IndicesLK70(m_kesli).conta, conta.rightJustified(4, QLatin1Char('0')));
    });
    m_motor->registraRegra("testePeriodicoLK70",
                           [this](campos::TMotorCampos&, const QString&) { emit unidadesMudaram(); });
}

void TEditorLK70::DefineModelo(bool kesli) {
    if (kesli == m_kesli) return;
    m_kesli = kesli;
    // The new engine must exist before the signal, since the receivers bind their widgets to it.
    criaMotor();
    emit modeloMudou();
}

void TEditorLK70::ConfiguraModelo(const QByteArray& resposta) {
    if (resposta.isEmpty()) return;
    // A reply of three bytes or fewer has no model byte and selects the standard model.
    DefineModelo(resposta.size() > 3 && quint8(resposta[3]) == kModeloKesli);
}

QByteArray TEditorLK70::Matriz() const {
    return QByteArray(reinterpret_cast<const char*>(m_trabalho.data()), Tamanho());
}

QByteArray TEditorLK70::MatrizModulo() const {
    return QByteArray(reinterpret_cast<const char*>(m_modulo.data()), Tamanho());
}

void TEditorLK70::DefineMatrizModulo(const QByteArray& bytes) {
    // Shorter input leaves the remaining bytes as they were, and anything past 25 bytes is
    // dropped.
    for (int i = 0; i < kTamanhoMaximo && i < bytes.size(); ++i) m_modulo[i] = quint8(bytes[i]);
}

void TEditorLK70::ExibeMatriz() {
    m_motor->exibe(campos::kTodasPaginas, campos::EMotivo::Leitura);
    emit unidadesMudaram();
}

void TEditorLK70::AtualizaMatriz() {
    // Setting a field to its own value makes the engine encode it again. Fields with a negative
    // position have no place in the image and are passed over, as are those the current model
    // lacks.
    for (const QString& nome : m_motor->nomes())
        if (m_motor->presente(nome) && m_motor->campo(nome)->posicao >= 0) m_motor->altera(nome, m_motor->valor(nome));
}

QByteArray TEditorLK70::MontaQuadroEscrita() const {
    const QByteArray quadro = Matriz();
    // The frame is one byte longer than the image: 24 bytes for the standard model, 26 for the
    // Kesli.
    return quadro + char(dados::krv::CheckSum(quadro));
}

std::optional<TRecusaLK70> TEditorLK70::ConfereEscrita(const TTextoMostrado& mostrado) const {
    const auto texto = [&](const QString& campo) { return mostrado ? mostrado(campo) : Texto(campo); };
    for (const char* senha : {kSenhaMestre, kSenhaUsuario, kSenhaAtivacao}) {
        if (!m_motor->presente(senha)) continue;
        const int digitos = texto(senha).size();
        // An empty password is accepted: "" and "1234" pass, "12" is refused.
        if (digitos >= 1 && digitos <= 3) return TRecusaLK70{kPaginaProgramacao, senha, kSenhaCurta, kBalaoMs};
    }
    if (!FoneAceito(texto(kFone))) return TRecusaLK70{kPaginaProgramacao, kFone, kFoneInvalido, kBalaoFoneMs};
    return std::nullopt;
}

}  // namespace programador
