/*
 * Translates a decoded 147-block status into the state of a window's named controls. ExibeStatusV3
 * starts from an empty TEstadoJanela and hands it to one helper per group (zones, partitions,
 * PGMs, troubles), each writing under its own control names. The window's facts decide which
 * groups and items are written. EstadoCriacaoV3 supplies the state before any status arrives, and
 * no state is kept between calls.
 */
#include "programmer/ModeloStatusV3.h"

#include "programmer/DecodificaStatus.h"
#include "programmer/FigurasStatus.h"
#include "programmer/MedidorBateria.h"

namespace programador {

namespace {

constexpr int kEletrificador = 9;
constexpr quint8 kUltimaVersaoSemEletrificador = 0x34;
constexpr quint8 kEletrificadorComandavel = 2;
// Caps the partition loop; the fence, number 9, is handled apart from it.
constexpr int kMaxParticoes = 4;

// Partition state byte, bits 0-6.
constexpr int kDesarmada = 1;
constexpr int kArmadaStay = 3;
constexpr int kNaoUsada = 4;

// The pictures of the states 1-3, and whether arming (else disarming) is the
// command they offer.
struct TEstadoParticaoV3 {
    const char* figura;
    bool armar;
};
// Indexed by state code minus 1, so the rows must stay in the order of codes 1, 2, 3. Code 4 never
// reaches the table.
constexpr TEstadoParticaoV3 kEstadosParticao[] = {
    {"PARTICAO_DESARMADA", true},
    {"PARTICAO_ARMADA", false},
    {"PARTICAO_ARMADA_STAY", false},
};

// The trouble pictures by trouble byte (1-4) and bit; bit 5 of byte 3 has none.
struct TProblemaV3 {
    int byte;
    int bit;
    const char* controle;
    bool soZentra32;
};
// Both the painter and ImagensProblemasV3 walk this table, so a row added here appears in both,
// and the row order is the order of the returned names.
constexpr TProblemaV3 kProblemas[] = {
    {1, 7, "ImgProbSMS", false},
    {1, 6, "ImgProbModulo_GSM", false},
    {1, 5, "ImgProbCabo_Ethernet", false},
    {1, 4, "ImgProbDHCP", false},
    {1, 3, "ImgProbTamper", false},
    {1, 2, "ImgProbSaida_Auxiliar", false},
    {1, 1, "ImgProbSupervisao_Sensor_Sem_Fio", true},
    {1, 0, "ImgProbBateria_Baixa_TX", false},
    {2, 7, "ImgProbAC", false},
    {2, 6, "ImgProbBateria", false},
    {2, 5, "ImgProbSirene", false},
    {2, 4, "ImgProbTeclado", false},
    {2, 3, "ImgProbSensor", false},
    {2, 2, "ImgProbLinha_Telefonica", false},
    {2, 1, "ImgProbGPRS", false},
    {2, 0, "ImgProbEthernet", false},
    {3, 7, "ImgProbAutentificacaoWiFi", false},
    {3, 6, "ImgProbSenhaWiFi", false},
    {3, 4, "ImgProbRedeACTeclado", true},
    {3, 3, "ImgProbServidorDNS", false},
    {3, 2, "ImgProbIPDestino1", false},
    {3, 1, "ImgProbIPDestino2", false},
    {3, 0, "ImgProbBatCurtoInvertida", false},
    {4, 7, "ImgProbChipCelular", false},
    {4, 6, "ImgProbNivelSinalOperadora", false},
    {4, 5, "ImgProbModuloEthernet", false},
    {4, 4, "ImgProbNotificacao", false},
    {4, 3, "ImgProbDDNS", false},
    {4, 2, "ImgEMAIL", false},
    {4, 1, "ImgProbConflitoIP", false},
    {4, 0, "ImgProbSSIDNEncontrado", false},
};
// Trouble byte 2: battery (bit 6) and mains (bit 7).
constexpr int kByteEnergia = 2;
// These bits are read twice: for their own trouble pictures and for the battery gauge, which needs
// both flags.
constexpr int kBitBateria = 6;
constexpr int kBitRede = 7;

// The fence's controls, made with the window.
const char* const kControlesEletrificador[] = {"lblStatusPart9", "imgStatusPart9", "imgSirenePart9", "btn1ArmarPart9",
                                               "btn1DesarmarPart9"};

// Bit 7 of the state decides between the bypass box and the image that takes its place; the lower
// bits choose the zone picture. State 0x87 shows an enabled box and ZONA_ABERTA, 0x07 the image
// and the same picture. EstadoZonas must hold at least `quantas` entries.
void zonas(const StatusPainelV3& s, int quantas, TEstadoJanela& e) {
    for (int n = 1; n <= quantas; ++n) {
        const quint8 estado = s.EstadoZonas[n - 1];
        const bool inibivel = estado & 0x80;
        // The box name takes a two-digit number and the zone picture a plain one: ChkBoxInbZona07
        // but ImgZona7.
        const QString caixa = "ChkBoxInbZona" + DoisDigitos(n);
        e[caixa].habilitado = inibivel;
        e[caixa].visivel = inibivel;
        e["img" + caixa].visivel = !inibivel;
        // A code without a picture writes no figure, so the zone picture is not replaced.
        if (const auto figura = FiguraZonaV3(estado)) e["ImgZona" + QString::number(n)].figura = *figura;
    }
}

void particoes(const StatusPainelV3& s, TJanelaMonitor janela, quint8 versao, TEstadoJanela& e) {
    // A panel reporting more than four partitions is cut to four, and those beyond the reported
    // count get no entry from this loop.
    for (int n = 1; n <= std::min<int>(s.QtdParticoes, kMaxParticoes); ++n)
        PintaParticaoV3(e, n, s.EstadoParticoes[n - 1], s, versao);
    if (!FatosJanela(janela).particoes.contains(kEletrificador)) return;
    // With a fence present, its state byte goes through the same painter as the partitions. The
    // lines below are for a window with fence controls whose panel reports none: buttons off,
    // pictures hidden.
    if (s.EletrificadorPresente != 0) return PintaParticaoV3(e, kEletrificador, s.EstadoEletrificador, s, versao);
    e["btn1ArmarPart9"].habilitado = false;
    e["btn1DesarmarPart9"].habilitado = false;
    e["imgStatusPart9"].habilitado = false;
    e["imgStatusPart9"].visivel = false;
    e["imgSirenePart9"].visivel = false;
}

// The low four bits say which PGMs are on, the high four which may be commanded. With 0x31, PGM 1
// is on and can be switched off, PGM 2 is off and can be switched on, and PGMs 3 and 4 have both
// buttons disabled.
void pgms(const StatusPainelV3& s, TEstadoJanela& e) {
    for (int n = 1; n <= 4; ++n) {
        const bool ligada = (s.PGMs >> (n - 1)) & 1;
        const bool comandavel = (s.PGMs >> (n + 3)) & 1;
        const QString numero = QString::number(n);
        e["ImgPGM" + numero].figura = FiguraConexao(ligada);
        e["btn1DesacionaPGM" + numero].habilitado = comandavel && ligada;
        e["btn1AcionaPGM" + numero].habilitado = comandavel && !ligada;
    }
}

// Shared by the painter and the name list, so both leave out the same rows on windows without
// those troubles.
bool temProblema(const TProblemaV3& p, TJanelaMonitor janela) {
    return !p.soZentra32 || FatosJanela(janela).problemasZentra32;
}

void problemas(const StatusPainelV3& s, TJanelaMonitor janela, TEstadoJanela& e) {
    for (const TProblemaV3& p : kProblemas)
        if (temProblema(p, janela)) e[p.controle].figura = FiguraProblema(s.Problema(p.byte, p.bit));
}

}  // namespace

// Bit 7 is the siren and bits 0-6 the state code, so 0x83 is armed stay with the siren sounding.
// At most one of the two buttons ends up enabled, the one the state offers.
void PintaParticaoV3(TEstadoJanela& e, int n, quint8 estado, const StatusPainelV3& s, quint8 versao) {
    const int codigo = estado & 0x7F;
    if (codigo < kDesarmada || codigo > kNaoUsada) return;  // other values change nothing
    const QString numero = QString::number(n);
    // These references are held while later lookups may add entries, so TEstadoJanela has to be a
    // container that does not move its elements on insertion.
    TEstadoControle& figura = e["imgStatusPart" + numero];
    TEstadoControle& sirene = e["imgSirenePart" + numero];
    TEstadoControle& armar = e["btn1ArmarPart" + numero];
    TEstadoControle& desarmar = e["btn1DesarmarPart" + numero];
    sirene.figura = estado & 0x80 ? "SIRENE_TOCANDO" : "SIRENE_PARADA";
    // An unused partition loses its picture and both buttons but keeps the siren picture visible.
    // It must return here, since the table has no row for code 4.
    if (codigo == kNaoUsada) {
        figura.habilitado = false;
        figura.visivel = false;
        sirene.visivel = true;
        armar.habilitado = desarmar.habilitado = false;
        return;
    }
    const TEstadoParticaoV3& p = kEstadosParticao[codigo - kDesarmada];
    // Partitions 1-4 pass on the first test; the others concern the fence. At version 0x35 with
    // four partitions, presence 1 blocks the command and presence 2 allows it. In armed stay this
    // result is not used, so that same fence cannot be disarmed even with presence 2.
    const bool permitida = n != kEletrificador || s.QtdParticoes >= n || versao <= kUltimaVersaoSemEletrificador ||
                           s.EletrificadorPresente == kEletrificadorComandavel;
    // Armed stay is disarmed only within the partitions in use.
    const bool comando = codigo == kArmadaStay ? s.QtdParticoes >= n : permitida;
    figura.figura = p.figura;
    figura.visivel = true;
    armar.habilitado = p.armar && comando;
    desarmar.habilitado = !p.armar && comando;
}

// The order of the helpers is free, as each writes different controls. Controls that the window's
// facts exclude, such as PGMs on Zentra8v3, are skipped.
TEstadoJanela ExibeStatusV3(const StatusPainelV3& s, TJanelaMonitor janela, quint8 versao) {
    TEstadoJanela e;
    const TFatosJanela& fatos = FatosJanela(janela);
    zonas(s, fatos.zonas, e);
    particoes(s, janela, versao, e);
    e["lblNivelGPRS"].texto = TextoSinal(s.NivelSinal);
    e["imgGPRS"].figura = FiguraSinal(s.NivelSinal);
    if (fatos.pgms) pgms(s, e);
    problemas(s, janela, e);
    // Product 0 is enough because only the Zentra20 window looks at the product; the other windows
    // use 147-182 in volts.
    const TLeituraBateria b = LeBateria(s.NivelBateria, janela, FaixaBateria(janela, 0, versao),
                                        s.Problema(kByteEnergia, kBitBateria), s.Problema(kByteEnergia, kBitRede));
    e["ImgNivelBat"].altura = b.altura;
    // The caption control is named by the reading itself, so the text follows the unit chosen for
    // the window.
    e[b.rotulo].texto = b.texto;
    // A connection type without a text leaves the label without a new value.
    if (const auto texto = TextoTipoConexao(s.TipoConexaoIP1)) e["lblTipoDaConexaoIP1"].texto = *texto;
    if (const auto texto = TextoTipoConexao(s.TipoConexaoIP2)) e["lblTipoConexaoIP2"].texto = *texto;
    e["lblDataHoraPainel"].texto = s.DataHoraPainel;
    return e;
}

QStringList ImagensProblemasV3(TJanelaMonitor janela) {
    QStringList nomes;
    for (const TProblemaV3& p : kProblemas)
        if (temProblema(p, janela)) nomes << p.controle;
    return nomes;
}

// A window without a fence gets only the gauge entry. On the others, all five fence controls are
// switched together, the label included, and a later status decides the buttons and pictures.
TEstadoJanela EstadoCriacaoV3(TJanelaMonitor janela, bool versaoComEletrificador) {
    TEstadoJanela e;
    e["ImgNivelBat"].altura = -2;
    if (!FatosJanela(janela).particoes.contains(kEletrificador)) return e;
    for (const char* nome : kControlesEletrificador) {
        e[nome].visivel = versaoComEletrificador;
        e[nome].habilitado = versaoComEletrificador;
    }
    return e;
}

}  // namespace programador
