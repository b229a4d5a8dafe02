#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>
#include <span>
#include <string_view>

// The product catalogue: one row per model that a device can report, with
// everything the programs decide by the model. The receiver reads it to tell
// what an identification says a device is, how a device's key is made and
// how its state reports are laid out; the data layer to choose the state
// columns a device writes.
namespace protocolo {

// The product types, each with its keyword in CLIENTE.TIPO. A keyword outside
// the catalogue (a new model code stored as text) is Desconhecido.
enum class TTipoProduto {
    Desconhecido,
    Zentra20,
    Zentra20Orvel,
    Zentra8Orvel,
    Zentra20Ethernet,
    Zentra32Zolt,
    ZentraGrelm32,
    Zentra20Morv,
    Zentra100Morv,
    ZentraVorta,  // the event receiver
    Vorsano400,
    Vorsano200,
    T520,
    T520Orvel,
    T520Novo,
    T520Ethernet,
    T520Kesli,
    Dorvex,
    Selvura,
    Outro,           // any other module
    Veltracom20,     // the console
    VeltracomNesko,  // the replica client
    ProgramadorZentra20,
    ProgramadorT520,
    ProgramadorZentra100,
    AplicativoSmartphone,
};

// Families a model belongs to.
enum TFamilia : unsigned {
    FamiliaZentraOuVorsano = 1u << 0,  // the old-protocol panels, the event receiver and the T520 Ethernet module
    FamiliaT520 = 1u << 1,             // the modules that always use GPRS
    FamiliaSoftware = 1u << 2,         // the console, the replica client and the two old programmers
};

// What a device's key in CLIENTE.ID_PRODUTO is made of while its version does
// not make it the serial number.
enum class TChave {
    Imei6Digitos,  // the last six characters of a 15-character IMEI
    ImeiMac,       // the whole IMEI followed by the MAC address
    Palavra,       // the type keyword itself
};

// How an old-protocol device lays out its state: what the flags byte of its
// event blocks sets (read only for the Zentra and Vorsano family) and what its
// 0x93 report carries.
enum class TEstadoAntigo {
    Simples,           // flags: partitions A and B, problem, sirens A and B, partitioned;
                       // 0x93: signal, carrier, link, server address, SIM card and bands
    SimplesComSaidas,  // as Simples; 0x93 also PGM 1 and download
    UmaParticao,       // flags and 0x93: partition A, problem, siren A; 0x93 the account of A
    DuasParticoes,     // flags: partitions A and B, problem, siren A; 0x93 as QuatroParticoes
    QuatroParticoes,   // flags: partitions A to D, problem, siren A;
                       // 0x93: partitions and sirens A to D, problem, accounts A, C and D
};

// The status block of a new-protocol 0x93 frame.
enum class TBlocoNovo { Painel, Modulo };

// The state columns of CLIENTE a device writes when only its state changed.
enum class TColunasEstado {
    Nenhuma,     // none: no statement at all
    Modulo,      // the module's columns
    PainelAB,    // the four-partition panel's columns, those of partitions C and D written as unknown
    PainelABCD,  // the four-partition panel's columns
    Painel16,    // the sixteen-partition panel's columns
};

// Version thresholds: the version from which a rule applies, or one of these.
inline constexpr int Nunca = -1;  // the rule never applies
inline constexpr int Sempre = 0;  // the rule applies whatever the version, which is not read

// The new protocol's status blocks, positions from 1: a panel's accounts from
// byte 4, two bytes a partition, its state bytes from byte 37, one a
// partition; a module's block is signal, account, PGM 1 and 2, inputs 1 and 2
// and download.
inline constexpr int PosContasBlocoPainel = 4;
inline constexpr int PosEstadosBlocoPainel = 37;
inline constexpr int TamanhoBlocoModulo = 8;

// One model. A field left out of a row takes the default here, which is also
// what a model outside the catalogue gets.
struct TModelo {
    TTipoProduto tipo = TTipoProduto::Desconhecido;
    const char* palavra = "";
    unsigned familias = 0;

    // What the old protocol says the model is: a model byte of the 30-byte
    // panel identification; the first byte of a module's identification (its
    // six characters follow); the message by which an identified module
    // announces this type.
    std::string_view codigosAntigos = {};
    std::optional<char> identificacaoModulo = {};
    std::optional<quint8> anuncioModulo = {};
    // What the new protocol says: the model byte of an identification frame
    // whose command is quadroNovo ('!' panel, '*' module); for a software
    // client, the inner command of its relay frames.
    std::optional<char> quadroNovo = {};
    quint8 codigoNovo = 0;
    std::optional<char> comandoRepasse = {};

    TChave chave = TChave::Imei6Digitos;
    int chaveSerieDesde = Nunca;                    // major version from which the key is the serial number
    int protocoloNovoDesde = Nunca;                 // major version from which the panel speaks the new frames
    int v3Desde = Nunca;                            // version number (3.1 is 31) from which the panel is a V3
    const char* versaoSemPedidoDeEstado = nullptr;  // released in this version, it is not asked its state

    TEstadoAntigo estadoAntigo = TEstadoAntigo::Simples;  // before V3; a V3 reports two partitions
    TBlocoNovo blocoNovo = TBlocoNovo::Painel;
    int particoes = 2;  // partitions a panel's new-protocol status block carries
    TColunasEstado colunasEstado = TColunasEstado::Nenhuma;

    QString Palavra() const { return QLatin1String(palavra); }
    bool TemFamilia(TFamilia familia) const { return (familias & familia) != 0; }

    // The version rules. A major version is the first character of the
    // version; a version number its first and third characters read together
    // ("3.1" is 31). A version without a digit where a rule reads one does
    // not reach the rule's threshold.
    bool ChaveDeSerie(QStringView versao) const;
    bool ProtocoloNovo(QStringView versao) const;
    bool V3(QStringView versao) const;
    bool PedeEstadoAoLiberar(QStringView versao) const;
    TEstadoAntigo EstadoAntigo(QStringView versao) const;

    // The length of a panel's new-protocol status block, up to the state
    // byte of its last partition.
    int TamanhoBlocoPainel() const { return PosEstadosBlocoPainel - 1 + particoes; }
};

// Every model of the catalogue, in the order of TTipoProduto (Desconhecido left out).
std::span<const TModelo> Modelos();
// The row of a type; for Desconhecido the defaults.
const TModelo& Modelo(TTipoProduto tipo);

// Look-ups, exact and case-sensitive; Desconhecido where nothing matches.
TTipoProduto TipoDaPalavra(QStringView palavra);
QString Palavra(TTipoProduto tipo);
// The model byte of the old panel identification: any code outside the catalogue is a ZENTRA20.
TTipoProduto TipoDoCodigoAntigo(quint8 codigo);
TTipoProduto TipoDoModuloAntigo(char primeiroByte);
TTipoProduto TipoDoAnuncio(quint8 tipoDaMensagem);
TTipoProduto TipoDoCodigoNovo(char quadro, quint8 codigo);
TTipoProduto TipoDoRepasse(char comandoInterno);

}  // namespace protocolo
