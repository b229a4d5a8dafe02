/*
 * Turns a connection error code into what the program shows and does: the kind of box, the text
 * and an effect to carry out. ErroConexao looks the code up in one constant table and builds a
 * TErroConexao from its row, or a general warning when there is none. The effect is only named
 * here; the caller has to act on it. falhaLink answers from the code alone and does not look at
 * the table.
 */
#include "link/ErrosConexao.h"

namespace enlace {

namespace {

using C = TCaixaErro;
using E = TEfeitoErro;

// The rows below fill these fields by position, so a new field or another order touches every row.
struct TLinhaErro {
    int codigo;
    C caixa;
    const char* texto;
    E efeito;
    bool socket;  // the text is followed by the code's number
};

// Each code has one row. Codes with the same text are kept apart because their effects differ: 18,
// 22 and 24 all say the device does not answer, but each asks for another effect. Code 25 has no
// box and no text, only its effect. The socket texts end in a space so that the number can follow
// directly.
const TLinhaErro kErros[] = {
    {3, C::Nota, "Sem portadora!", E::Nenhum, false},
    {4, C::Nota, "Erro ao comunicar! Tente novamente.", E::Nenhum, false},
    {6, C::Nota, "Não foi detectado tom de linha telefônica para discar!", E::Nenhum, false},
    {7, C::Nota, "O telefone chamado está ocupado.", E::Nenhum, false},
    {8, C::Nota, "Dispositivo não responde.", E::Terminar147Antes, false},
    {11, C::Nota, "Senha do PC/Painel incorreta.", E::Nenhum, false},
    {12, C::Aviso, "Painel de alarme incompatível com o cadastrado.\rA conexão será cancelada!", E::Nenhum, false},
    {13, C::Nota, "break respos OK", E::Nenhum, false},
    {14, C::Aviso, "Modem não responde!\rVerifique se o modem está conectado ao computador ou reinicie o modem.",
     E::Nenhum, false},
    {16, C::Nota,
     "Dispositivo não possui telefone de retorno para callback!\rSoftware conectado em modo normal (sem callback)!",
     E::Nenhum, false},
    {17, C::Nota, "clicar em ok para colocar no gancho", E::Nenhum, false},
    {18, C::Aviso, "Dispositivo não responde!", E::DesconectarTodos, false},
    {19, C::Aviso,
     "Software não recebeu a chamada do painel.\rVerifique se o telefone para callback está programado corretamente!",
     E::Nenhum, false},
    {20, C::Aviso, "Senha mestre não confere com a do módulo!\rA comunicação será cancelada!", E::Nenhum, false},
    {21, C::Nota, "Teste ok!", E::Nenhum, false},
    {22, C::Aviso, "Dispositivo não responde!", E::FecharProgressoAntes, false},
    {23, C::Aviso, "Versão do painel de alarme incompatível com o software programador!\rA conexão será cancelada.",
     E::Nenhum, false},
    {24, C::Aviso, "Dispositivo não responde!", E::FrenteEDesconectarTodos, false},
    {25, C::Nenhuma, "", E::DesconectarSem70, false},
    {10049, C::Aviso, "Endereço IP ou porta não válida. O endereço IP não está digitado corretamente. ", E::Nenhum,
     true},
    {10053, C::Aviso,
     "Conexão abortada pelo Software. O programador abortou a conexão devido a central não responder os comandos. ",
     E::Nenhum, true},
    {10054, C::Aviso, "A conexão foi fechada pelo dispositivo remoto. A conexão foi fechada pela central. ", E::Nenhum,
     true},
    {10060, C::Aviso,
     "Tempo limite esgotado. A conexão falhou porque o tempo limite foi esgotado. Certifique-se que há internet no "
     "computador e que as portas de saída estejam liberadas pelo firewall. ",
     E::Nenhum, true},
    {10061, C::Aviso,
     "A conexão foi recusada. A porta de destino pode estar fechada, o firewall bloqueou a conexão ou o modo servidor "
     "da central pode estar desabilitado. ",
     E::Nenhum, true},
    {10065, C::Aviso, "Sem rota para o dispositivo remoto. Verifique se o IP de destino está programado corretamente. ",
     E::Nenhum, true},
    {11001, C::Aviso, "Sem rota para o dispositivo remoto. Verifique se o IP de destino está programado corretamente. ",
     E::Nenhum, true},
    {11004, C::Aviso,
     "O domínio não foi encontrado. Verifique suas configurações de DNS e Certifique-se que há rede no computador. ",
     E::Nenhum, true},
};

}  // namespace

// This list is separate from the table, so a new code that counts as a link failure must be added
// here too. Code 22 has the text of 18 and 24 but does not count as one.
bool TErroConexao::falhaLink() const { return codigo == 18 || codigo == 24 || codigo == 25; }

TErroConexao ErroConexao(int codigo) {
    // The search stops at the first row with the code, so a second row for it would not be
    // reached.
    for (const TLinhaErro& l : kErros) {
        if (l.codigo != codigo) continue;
        // The table holds accented letters as UTF-8 bytes, which are decoded here before the text
        // is shown.
        QString texto = QString::fromUtf8(l.texto);
        // For 10061 the text ends in "desabilitado. 10061".
        if (l.socket) texto += QString::number(codigo);
        return {codigo, l.caixa, texto, l.efeito};
    }
    // A code without a row still gives a visible message: 5 becomes "Falha na conexão: 5", as a
    // warning with no effect.
    return {codigo, C::Aviso, QStringLiteral("Falha na conexão: ") + QString::number(codigo), E::Nenhum};
}

}  // namespace enlace
