/*
 * Turns the result code of a learn, edit or channel command into what the dialog must do. The
 * messages come from a table with one row per command; the flags are worked out from the code and
 * the command.
 */
#include "link/ResultadosAprender.h"

namespace enlace {

namespace {

// The texts are decoded with fromUtf8, so this source must stay in UTF-8 or the accents are lost.
const char* const kNaoEnviou = "Não foi possível enviar a programação.\rEnvie a programação novamente.";
const char* const kSensorJa = "Este sensor já esta programado.\rNão é possível programá-lo novamente.";
const char* const kSensores32 = "A central já possui 32 sensores programados.\rNão é possível programar mais sensores";
const char* const kControleJa = "Este controle remoto já esta programado.\rNão é possível programá-lo novamente.";
const char* const kControles32 =
    "A central já possui 32 controles remotos programados.\rNão é possível programar mais controles.";
const char* const kUsuarioJa = "Este usuário já possui um controle remoto programado.\rSelecione outro usuário.";
const char* const kTecladoJa = "Este teclado já esta programado.\rNão é possível programá-lo novamente.";
const char* const kTeclados4 = "A central já possui 4 teclados programados.\rNão é possível programar mais teclados";

// One row per command: the messages of result codes 0, 2, 3 and 4 (null:
// none). Code 1 is the device accepted; 2 and 3 close the dialog.
struct TLinha {
    quint8 comando;
    // Indexed directly by the result code; slot 1 stays null because success shows no message.
    const char* mensagens[5];
};
const TLinha kLinhas[] = {
    {0x80, {kNaoEnviou, nullptr, kSensorJa, kSensores32, nullptr}},
    {0x86, {kNaoEnviou, nullptr, kSensorJa, kSensores32, nullptr}},
    {0x90, {"Não foi possível editar sensor.\rEnvie a programação novamente.", nullptr, nullptr, nullptr, nullptr}},
    {0x83, {kNaoEnviou, nullptr, kControleJa, kControles32, kUsuarioJa}},
    {0x87, {kNaoEnviou, nullptr, kControleJa, kControles32, kUsuarioJa}},
    {0x91, {"Não foi possível editar o controle remoto.\rEnvie a programação novamente.", nullptr, kUsuarioJa,
            nullptr, nullptr}},
    {0x96, {kNaoEnviou, nullptr, kTecladoJa, kTeclados4, nullptr}},
    {0xA2, {kNaoEnviou, nullptr, kTecladoJa, kTeclados4, nullptr}},
    {0xA5, {"Não foi possível editar o teclado remoto.\rEnvie a programação novamente.", nullptr,
            "Este endereço já possui um teclado programado.\rSelecione outro endereço.", nullptr, nullptr}},
    {0x89, {kNaoEnviou, nullptr,
            "Já existe outro equipamento trabalhando nesta frequência.\rNão é possível programar este canal de "
            "comunicação.\rEscolha outro canal de comunicação.",
            nullptr, nullptr}},
};

}  // namespace

TResultadoAprender ResultadoAprender(quint8 comando, quint8 codigo) {
    TResultadoAprender r;
    for (const TLinha& linha : kLinhas) {
        // The limit on the code also guards the index into the five messages. Without a matching
        // row the result keeps its defaults: no message, nothing stored, dialog open.
        if (linha.comando != comando || codigo > 4) continue;
        if (linha.mensagens[codigo]) r.mensagem = QString::fromUtf8(linha.mensagens[codigo]);
        r.armazena = codigo == 1;
        // The edit commands' code 2 leaves the dialog open for another choice.
        const bool editar = comando == 0x91 || comando == 0xA5;
        // For 0x80, code 2 shows its message and closes the dialog. For 0x83, code 4 (the user
        // already has a control) leaves it open, as code 2 does for 0x91. For 0x89, code 2 leaves
        // it open so that another channel can be chosen.
        r.fechaDialogo = codigo == 1 || ((codigo == 2 || codigo == 3) && !editar && comando != 0x89);
        // The message for code 0 is still set, so the caller gets both the text and the request to
        // send again.
        r.repete = comando == 0x89 && codigo == 0;
    }
    return r;
}

}  // namespace enlace
