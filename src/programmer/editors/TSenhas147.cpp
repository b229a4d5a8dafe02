/*
 * Validates the panel's passwords and converts them between four and six digits, reading and
 * writing them through the field engine. Validation takes the required length from a byte of the
 * working image, while conversion takes it from the caller and sets the engine's width to match.
 * Both walk the same field list, whose order decides which of two equal passwords is reported.
 * Questions, balloons and page changes go through the window interface.
 */
#include "programmer/editors/TSenhas147.h"

#include <QHash>

namespace programador {

using campos::ECodec;

namespace {

constexpr int kBalaoRepetidaMs = 5000;
constexpr int kBalaoDigitosMs = 10000;

}  // namespace

const QString TSenhas147::kMensagemDigitos = QStringLiteral(
    "A programação da quantidade de dígitos das senhas não confere com as senhas programadas!\rPara salvar ou "
    "enviar, corrija as senhas ou configure a programação da quantidade de dígitos das senhas corretamente.");
const QString TSenhas147::kMensagemEmBranco =
    QStringLiteral("As senha mestre e senha de instalador não pode estar em branco");
const QString TSenhas147::kPerguntaSeisDigitos = QStringLiteral(
    "Marcando essa opção as senhas com menos de 6 dígitos serão completadas com o dígito 0. Caso não tenha "
    "alterado a senha mestre e/ou a senha de usuário ela seguirá conforme manual \rTem certeza que deseja "
    "continuar?");

TSenhas147::TSenhas147(const TArmazenamento147& membro, campos::TMotorCampos& motor, const enlace::TImagem& trabalho,
                       IDialogosEditor147& janela)
    : m_membro(membro), m_motor(motor), m_trabalho(trabalho), m_janela(janela) {}

// The master comes first, then the installer, then the users in the member's order of ranges. User
// numbers take two digits, so user 7 becomes "07".
QStringList TSenhas147::Campos() const {
    QStringList campos{m_membro.senhaMestre, m_membro.senhaInstalador};
    for (const TFaixaUsuarios& f : m_membro.ordemUsuarios)
        for (int n = f.de; n <= f.ate; ++n)
            campos << QString::fromUtf8(m_membro.senhaUsuario).arg(n, 2, 10, QLatin1Char('0'));
    return campos;
}

// The image is held by reference, so each call sees the current byte.
int TSenhas147::QtdDigitosSenha() const {
    return m_trabalho[enlace::Posicao(m_membro.digitosSenha.bloco, m_membro.digitosSenha.offset)] == 0xFF ? 4 : 6;
}

// Stops at the first password that is repeated or has the wrong length. Blank user passwords are
// skipped, as an unused user has none.
bool TSenhas147::ValidaSenhas(bool conectado) {
    const int n = QtdDigitosSenha();
    const QString palavra = conectado ? QStringLiteral("Painel programado") : QStringLiteral("Programação");
    QHash<QString, QString> vistas;  // password -> the field met first with it
    bool resultado = true;
    for (const QString& campo : Campos()) {
        const QString texto = m_motor.valor(campo).toString();
        if (texto.isEmpty()) {
            if (campo != m_membro.senhaMestre && campo != m_membro.senhaInstalador) continue;
            m_janela.MostraPagina(m_membro.paginaUsuarios);
            AvisaDigitosSenha(palavra, campo);
            m_janela.Mensagem(kMensagemEmBranco, ETipoMensagem::Aviso);
            // A blank master or installer fails the check without ending it, so both can be
            // reported in one pass, along with a later error.
            resultado = false;
            continue;
        }
        const auto anterior = vistas.constFind(texto);
        // With four digits required, the first "1234" is recorded and the next field goes on; a
        // second "1234" or a "12345" falls through to the warnings.
        if (anterior == vistas.constEnd() && texto.size() == n) {
            vistas.insert(texto, campo);
            continue;
        }
        m_janela.RolaAte(campo);
        // The page must be shown before AvisaDigitosSenha, which gives the balloon for a short
        // password only while that page is visible.
        mostraUsuarios(campo);
        if (texto.size() != n) {
            AvisaDigitosSenha(palavra, campo);
            m_janela.Mensagem(kMensagemDigitos, ETipoMensagem::Aviso);
        } else {
            // Only passwords of the right length are recorded, so one that reaches this branch was
            // found in the table and anterior points to a real entry.
            m_janela.Balao(campo, "O usuário " + dono(*anterior) + " já possui esta senha.", kBalaoRepetidaMs);
        }
        return false;
    }
    return resultado;
}

// An excess is announced on whichever page is shown, a shortage only on the users' page; a blank
// or exact password gives no balloon.
void TSenhas147::AvisaDigitosSenha(const QString& palavra, const QString& campo) {
    const int n = QtdDigitosSenha();
    const qsizetype tamanho = m_motor.valor(campo).toString().size();
    if (tamanho > n) {
        m_janela.Balao(campo, palavra + " com senha de 4 dígitos! Apagar dígito(s) a mais.", kBalaoDigitosMs);
    } else if (tamanho < n && tamanho > 0 && m_janela.PaginaVisivel(m_membro.paginaUsuarios)) {
        m_janela.Balao(campo, palavra + (n == 6 ? " com senha de 6 dígitos!" : " com senha de 4 dígitos!"),
                       kBalaoDigitosMs);
    }
}

void TSenhas147::MudaDigitosSenha(int digitos) {
    // The width changes first, so that each altera below runs in the new mode.
    m_motor.defineLargura(ECodec::Senha, digitos);
    for (const QString& campo : Campos()) {
        QString texto = m_motor.valor(campo).toString();
        // Only passwords of exactly four digits are completed: "4321" becomes "432100", while
        // blanks stay blank. The factory master and installer passwords take their own endings
        // instead of "00".
        if (digitos == 6 && texto.size() == 4) {
            if (campo == m_membro.senhaMestre && texto == kMestreFabrica)
                texto += kComplementoMestreFabrica;
            else if (campo == m_membro.senhaInstalador && texto == kInstaladorFabrica)
                texto += kComplementoInstaladorFabrica;
            else
                texto += QStringLiteral("00");
        } else if (digitos == 4) {
            // Going back drops the ending: "432100" becomes "4321".
            texto = texto.left(4);
        }
        m_motor.altera(campo, texto);
    }
    m_janela.MostraDigitos(digitos == 6 ? QStringLiteral("6 dígitos") : QStringLiteral("4 dígitos"));
}

void TSenhas147::OpcaoSeisDigitos(bool marcada) {
    // While the progress display is visible the question is skipped and six digits are accepted.
    if (marcada && (m_janela.ProgressoVisivel() || m_janela.Pergunta(kPerguntaSeisDigitos))) {
        MudaDigitosSenha(6);
        return;
    }
    // Reached by unticking and by answering no to the question; both leave four digits.
    MudaDigitosSenha(4);
    if (!marcada) return;
    const int opcoes = m_motor.valor(m_membro.opcoesGerais).toInt();
    // After a refusal the option's bit is still set, so it is cleared here and the other options
    // are kept: with bit 3, 0x0F becomes 0x07.
    m_motor.altera(m_membro.opcoesGerais, opcoes & ~(1 << m_membro.bitSeisDigitos));
}

QString TSenhas147::dono(const QString& campo) const {
    if (campo == m_membro.senhaMestre) return QStringLiteral("mestre");
    if (campo == m_membro.senhaInstalador) return QStringLiteral("instalador");
    return QStringLiteral("%1").arg(m_motor.item(campo), 2, 10, QLatin1Char('0'));
}

void TSenhas147::mostraUsuarios(const QString& campo) {
    const int n = m_motor.item(campo);
    // The master and the installer are excluded by name, so their item numbers cannot place them
    // among the temporary users.
    const bool temporario = campo != m_membro.senhaMestre && campo != m_membro.senhaInstalador &&
                            n >= m_membro.temporarios.de && n <= m_membro.temporarios.ate;
    m_janela.MostraPagina(m_membro.paginaUsuarios,
                          temporario ? QStringLiteral("Temporários") : QStringLiteral("Usuários"));
}

}  // namespace programador
