/*
 * Decides whether a write of the programming may start, and returns the refusal to show when it
 * may not. verificaEnvio runs its checks in a fixed order and ends at the first one that refuses.
 * Through the receiver, a table of fields picked by model is compared with the module panel's
 * twins; on the serial cable the required fields are searched for blanks instead. Questions go out
 * through the pergunta callback, so no window is opened from here. Shortening a login writes to
 * the caller's model.
 */
#include "moduleprogrammer/VerificacaoEnvio.h"

#include <array>

#include "moduleprogrammer/TModeloModulo.h"

namespace t520 {

namespace {

// A field whose value must equal its module twin's, and for some not be empty.
struct TIgual {
    const char* campo;
    bool naoVazio;
};

// Nesko model through the receiver: the communication settings of both SIM cards.
constexpr auto kComunicacaoNesko = std::to_array<TIgual>({
    {"edtIP1", true},
    {"edtPorta1", true},
    {"chkModoDuplo", false},
    {"edtAPN1", true},
    {"edtLogin1", false},
    {"edtSenha1", false},
    {"edtPIN1", false},
    {"optFreq900_1800_1", false},
    {"edtAPN2", false},
    {"edtLogin2", false},
    {"edtSenha2", false},
    {"edtPIN2", false},
    {"optFreq900_1800_2", false},
});

// Standard model through the receiver: its SIM cards are not written.
constexpr auto kComunicacaoPadrao = std::to_array<TIgual>({
    {"edtIP1", true},
    {"edtPorta1", true},
    {"optFreq900_1800_1", false},
    {"optFreq900_1800_2", false},
});

// The row found by campo() is used without a null check, so each table name must exist in the
// field rows and have a twin. With edtAPN1 blank on both panels the texts match, yet naoVazio
// makes the result false; edtLogin1 blank on both gives true.
bool igualAoModulo(const TModeloModulo& m, const TIgual& i) {
    const TCampo* c = campo(i.campo);
    const QString gemeo = qtexto(c->gemeo);
    if (c->tipo != Tipo::Texto) return m.marcado(i.campo) == m.marcado(gemeo);
    return m.texto(i.campo) == m.texto(gemeo) && !(i.naoVazio && m.texto(i.campo).isEmpty());
}

// A template because the two tables, of 13 and 4 rows, are std::array types of different sizes.
template <class Lista>
bool todosIguais(const TModeloModulo& m, const Lista& lista) {
    for (const TIgual& i : lista)
        if (!igualAoModulo(m, i)) return false;
    return true;
}

// Nothing is put between the entries, so any separator has to come from the row's own texto.
QString camposFaltando(const TModeloModulo& m) {
    QString lista;
    for (const TCampoObrigatorio& o : camposObrigatorios())
        if (m.texto(qtexto(o.nome)).isEmpty()) lista += qtexto(o.texto);
    return lista;
}

// A login longer than the layout takes (a programming file's, of the longer
// layout) is cut to the layout's width once the user agrees; false: No.
bool cortaLogins(TModeloModulo& m, const std::function<bool(const QString&)>& pergunta) {
    if (m.simCardsBloqueados()) return true;  // the module's own logins go back
    const int largura = m.larguraLogin();
    for (const int sim : {1, 2}) {
        const QString campo = "edtLogin" + QString::number(sim);
        // A login of exactly the width passes: with a width of 20, 20 characters stay untouched
        // and 23 lead to the question and then to the first 20.
        if (m.texto(campo).size() <= largura) continue;
        if (!pergunta(textoLoginCortado(sim, largura))) return false;
        m.defineTexto(campo, m.texto(campo).left(largura));
    }
    return true;
}

}  // namespace

QString textoLoginCortado(int sim, int largura) {
    return QStringLiteral(
               "O login do SIM card %1 tem mais de %2 caracteres, o máximo que este módulo aceita. Deseja enviar a "
               "programação com o login cortado em %2 caracteres?")
        .arg(sim)
        .arg(largura);
}

std::optional<TRecusaEnvio> verificaEnvio(TModeloModulo& m, const std::function<bool(const QString&)>& pergunta) {
    using F = TRecusaEnvio::Forma;
    m.Verifica_Campos_Diferentes(true);
    const auto& modo = m.modo();
    if (!modo.serial) {
        const bool iguais = modo.nesko ? todosIguais(m, kComunicacaoNesko) : todosIguais(m, kComunicacaoPadrao);
        if (!iguais && !pergunta(kPerguntaComunicacao)) return TRecusaEnvio{F::Desistencia, {}, {}};
        // Either field being filled is enough to pass. The question above comes first, so a user
        // who answers No never sees this warning.
        if (!modo.nesko && m.texto("edtSenha2_Mod").isEmpty() && m.texto("edtAPN1").isEmpty())
            return TRecusaEnvio{
                F::Aviso, "Para enviar a programação, primeiro é necessário receber a programação!", {}};
    } else if (const QString faltando = camposFaltando(m); !faltando.isEmpty()) {
        return TRecusaEnvio{
            F::Aviso,
            "Não foi informado:" + faltando + ".\nÉ necessário preencher esse(s) campo(s) para enviar a programação.",
            {}};
    }
    // Both the address and the port must match, compared as text, for a refusal; the same port on
    // two different addresses passes.
    if (m.marcado("chkModoDuplo") && modo.nesko && m.texto("edtIP1") == m.texto("edtIP2") &&
        m.texto("edtPorta1") == m.texto("edtPorta2"))
        return TRecusaEnvio{F::Balao,
                            "Em modo duplo de operação é necessário programar uma porta diferente para um dos IPs.",
                            "edtPorta2"};
    // Kept last because it changes the model: a refusal by an earlier check leaves the logins as
    // typed.
    if (!cortaLogins(m, pergunta)) return TRecusaEnvio{F::Desistencia, {}, {}};
    return std::nullopt;
}

}  // namespace t520
