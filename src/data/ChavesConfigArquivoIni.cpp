/*
 * Fills, reads, writes and checks the settings of config.ini from one table, kChaves, whose rows
 * tie a section and key to a member of TConfigArquivoIni. Filling, reading and writing walk the
 * rows and hand them to a helper, which visits the member pointer to choose the handling of a
 * text, an integer or a port map. A missing key falls back to what cfg already holds, so
 * AplicaPadroes has to run before LeChaves for the table's defaults to count. AvisosDeLeitura
 * changes no setting; it goes back to the file's raw values to report what the reading passes over
 * in silence.
 */
#include "data/ChavesConfigArquivoIni.h"

#include <variant>

#include "platform/EnvironmentVariables.h"
#include "platform/PortasSeriaisIni.h"

namespace dados {

namespace {

using Texto = QString TConfigArquivoIni::*;
using Inteiro = int TConfigArquivoIni::*;
using Portas = platform::MapaDePortas TConfigArquivoIni::*;

// SoLe rows are read but skipped by GravaChaves, so a value found there is not written back from
// cfg.
enum class Gravacao { Grava, SoLe };

struct Chave {
    // A reference, not a copy: the string named in a row must live as long as the table.
    const QString& secao;
    const char* chave;
    const char* padrao;  // nullptr: given to the constructor
    // The alternative held here chooses the conversion in each visit, and also which rows
    // AvisosDeLeitura tests as numbers.
    std::variant<Texto, Inteiro, Portas> membro;
    Gravacao gravacao;
    const platform::env::Variable* ambiente = nullptr;  // wins over the file when set
};

const QString kSecao = QString::fromUtf8("CONFIGURAÇÕES");

// Every key of config.ini, in the order a new file is written.
const Chave kChaves[] = {
    {kSecao, "DB_IP", "127.0.0.1", &TConfigArquivoIni::DB_IP, Gravacao::Grava},
    {kSecao, "DB_Porta", "3051", &TConfigArquivoIni::DB_Porta, Gravacao::Grava},
    {kSecao, "PATH_DB", nullptr, &TConfigArquivoIni::DB_Path, Gravacao::Grava},  // the constructor's folder
    {kSecao, "Num_Eventos", "100", &TConfigArquivoIni::NumEventoExibir, Gravacao::Grava},
    {kSecao, "Som_Evento", kSomEventoPadrao, &TConfigArquivoIni::PathSomEvento, Gravacao::Grava},
    {kSecao, "Som_Falha", kSomFalhaPadrao, &TConfigArquivoIni::PathSomFalha, Gravacao::Grava},
    {kSecao, "PORTA_PROGRAMADOR", "", &TConfigArquivoIni::PortaProgramador, Gravacao::Grava},
    {kSecao, "ENDERECOS_SOFTWARE", "", &TConfigArquivoIni::EnderecosSoftware, Gravacao::SoLe},
    {kSecao, "TEMPO_IDENTIFICACAO", "60", &TConfigArquivoIni::TempoIdentificacao, Gravacao::SoLe},
    {kSecao, "TEMPO_REINICIO_SERVIDOR", "60", &TConfigArquivoIni::TempoReinicioServidor, Gravacao::SoLe},
    {kSecao, "VERSAO_FIREBIRD", "3.0", &TConfigArquivoIni::VersaoFirebird, Gravacao::SoLe},
    {kSecao, "DIAS_LOGS", "90", &TConfigArquivoIni::DiasLogs, Gravacao::SoLe},
    {kSecao, "CAMINHO_GBAK", "gbak", &TConfigArquivoIni::CaminhoGbak, Gravacao::SoLe},
    {kSecao, "HOST_IP_PUBLICO", "", &TConfigArquivoIni::HostIpPublico, Gravacao::SoLe},
    {kSecao, "DB_USUARIO", "SYSDBA", &TConfigArquivoIni::DB_Usuario, Gravacao::SoLe, &platform::env::kDbUser},
    {kSecao, "DB_SENHA", "plonudiva", &TConfigArquivoIni::DB_Senha, Gravacao::SoLe, &platform::env::kDbPassword},
    // The keys COM1 to COM256, read by leMapaDePortas.
    {platform::kSecaoPortasSeriais, "COMn", "", &TConfigArquivoIni::PortasSeriais, Gravacao::SoLe},
};

// Joins several lambdas into one object with all their call operators, so std::visit picks by
// type. A type added to the variant without its lambda fails to compile instead of being skipped.
template <class... Casos>
struct Sobrecarga : Casos... {
    using Casos::operator()...;
};
template <class... Casos>
Sobrecarga(Casos...) -> Sobrecarga<Casos...>;

void aplicaPadrao(const Chave& c, TConfigArquivoIni& cfg) {
    // PATH_DB has no default in the table, so the folder the constructor received stays in place.
    if (!c.padrao) return;
    std::visit(Sobrecarga{
                   [&](Texto m) { cfg.*m = QString::fromUtf8(c.padrao); },
                   [&](Inteiro m) { cfg.*m = QByteArray(c.padrao).toInt(); },
                   [&](Portas m) { (cfg.*m).clear(); },
               },
               c.membro);
}

void le(const platform::IniFile& ini, const Chave& c, TConfigArquivoIni& cfg) {
    // The current value of the setting is passed as the fallback. With DIAS_LOGS at 90, a file
    // that says 30 gives 30, and a file without the key leaves 90.
    std::visit(Sobrecarga{
                   [&](Texto m) { cfg.*m = ini.readString(c.secao, c.chave, cfg.*m); },
                   [&](Inteiro m) { cfg.*m = ini.readInteger(c.secao, c.chave, cfg.*m); },
                   [&](Portas m) { (cfg.*m).insert(platform::leMapaDePortas(ini)); },
               },
               c.membro);
    // The environment comes after the file so that it has the last word. A variable set to an
    // empty text counts as not set.
    if (!c.ambiente) return;
    const QString doAmbiente = c.ambiente->value();
    // std::get throws when the member is not a text, so only Texto rows may name an environment
    // variable.
    if (!doAmbiente.isEmpty()) cfg.*std::get<Texto>(c.membro) = doAmbiente;
}

void grava(platform::IniFile& ini, const Chave& c, const TConfigArquivoIni& cfg) {
    std::visit(Sobrecarga{
                   [&](Texto m) { ini.writeString(c.secao, c.chave, cfg.*m); },
                   [&](Inteiro m) { ini.writeString(c.secao, c.chave, QString::number(cfg.*m)); },
                   [&](Portas) {},  // read only
               },
               c.membro);
}

}  // namespace

void AplicaPadroes(TConfigArquivoIni& cfg) {
    for (const Chave& c : kChaves) aplicaPadrao(c, cfg);
}

void LeChaves(const platform::IniFile& ini, TConfigArquivoIni& cfg) {
    for (const Chave& c : kChaves) le(ini, c, cfg);
}

void GravaChaves(platform::IniFile& ini, const TConfigArquivoIni& cfg) {
    // Only the IniFile object is handed the values here; saving it is left to the caller.
    for (const Chave& c : kChaves)
        if (c.gravacao == Gravacao::Grava) grava(ini, c, cfg);
}

QStringList AvisosDeLeitura(const platform::IniFile& ini, const QString& caminho) {
    QStringList invalidos;
    if (!ini.hasSection(kSecao)) {
        // Looks for the name as it appears when UTF-8 bytes are read as Latin-1: Ç and Õ take two
        // bytes each, so the 13 letters show up as 15 characters.
        const bool emUtf8 = ini.hasSection(QString::fromLatin1(kSecao.toUtf8()));
        invalidos << QString("%1 não tem a seção [%2]%3; usados os valores padrão de todas as suas chaves.")
                         .arg(caminho, kSecao,
                              emUtf8 ? QString(": ela foi gravada em UTF-8; grave o arquivo em ISO-8859-1 (Latin-1)")
                                     : QString());
    }
    for (const Chave& c : kChaves) {
        if (!std::holds_alternative<Inteiro>(c.membro)) continue;
        const std::optional<QString> valor = ini.value(c.secao, c.chave);
        bool ok = false;
        // The comma runs toInt for its effect on ok, then tests ok. A missing key or a value such
        // as 200 is passed over; "12a" or an empty value is reported.
        if (!valor || (valor->toInt(&ok), ok)) continue;
        // The four texts go in a single arg call, so a "%1" inside the file's value is not taken
        // for a placeholder. The default is quoted too, so an integer row needs one.
        invalidos << QString("%1 de %2 vale \"%3\", que não é um número inteiro; usado %4.")
                         .arg(c.chave, caminho, *valor, c.padrao);
    }
    return invalidos;
}

}  // namespace dados
