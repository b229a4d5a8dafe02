/*
 * Turns a panel status into the control changes of the 70-block window. Many fields are compared
 * letter by letter with a copy from the previous call, and a control enters the result only on a
 * difference, so the map holds changes and not the whole window. Reinicia fills the copies with
 * kInvalida to have everything shown again, while InvalidaCopias does so for a part. The status
 * strings must have their full lengths, since they are indexed without a test. usoDeB has to run
 * before particoes, whose copies it may reset.
 */
#include "programmer/TModeloStatus70.h"

#include <utility>

#include "programmer/FigurasStatus.h"
#include "programmer/MedidorBateria.h"

namespace programador {

namespace {

constexpr int kZonas = 20;
constexpr int kProblemas = 16;
// Counted from 1 like the control names, so it is index 10 of the trouble string.
constexpr int kSemControle = 11;  // trouble 11 has no picture

// Partition state as the 70-block window shows it; state 2 has none.
struct TFiguraParticao {
    int estado;
    const char* figura;
    const char* texto;
    bool armar;  // the arm button is the enabled one
};
constexpr TFiguraParticao kParticoes[] = {
    {0, "PARTICAO_DESARMADA", "     Desarmada", true},
    {1, "PARTICAO_ARMADA", "       Armada", false},
    {3, "PARTICAO_ARMADA", "   Armada Stay", false},
};

// The refresh track bar's minimum while connection 1 or 2 is up.
constexpr int kMinimoAtualizacao[] = {6, 3};

// Trouble 2 is the battery's, trouble 1 the mains'.
constexpr int kProblemaBateria = 2;
constexpr int kProblemaRede = 1;

// The two tests are not opposites: for a letter other than T or F both are false.
bool sim(QChar letra) { return letra.toUpper() == u'T'; }
bool nao(QChar letra) { return letra.toUpper() == u'F'; }

// A 'P'/'O' letter (trouble, connection up, siren sounding) as set or clear;
// other letters (the start values) leave the control as it is.
std::optional<bool> letraPO(QChar letra) {
    if (letra == u'P') return true;
    if (letra == u'O') return false;
    return std::nullopt;
}

void pintaParticao(TEstadoJanela& e, int n, int estado) {
    // A state without a row, such as 2, leaves picture, caption and buttons as they were. State 3
    // for partition 2 writes "Armada Stay" to LblStatusPart2 and enables only the disarm button of
    // B.
    for (const TFiguraParticao& p : kParticoes) {
        if (p.estado != estado) continue;
        const QString letra = n == 1 ? "A" : "B";
        e["ImgStatusPart" + QString::number(n)].figura = p.figura;
        e["LblStatusPart" + QString::number(n)].texto = p.texto;
        e["pngbtnArmarPart" + letra].habilitado = p.armar;
        e["pngbtnDesarmarPart" + letra].habilitado = !p.armar;
    }
}

}  // namespace

void TModeloStatus70::Reinicia() {
    m_zonas = m_inibiveis = m_habilitadas = QString(kZonas, kInvalida);
    m_bitsParticoes = m_pgms = m_pgmsHabilitadas = QString(4, kInvalida);
    m_problemas = QString(kProblemas, kInvalida);
    m_conexoes = m_sirenes = QString(2, kInvalida);
    m_moduloCelular = QString(1, kInvalida);
    // An empty value differs from every level, so the next reading is shown even when it is 0.
    m_bateria.reset();
    m_sinal.reset();
}

void TModeloStatus70::InvalidaCopias() {
    m_zonas = m_inibiveis = m_habilitadas = QString(kZonas, kInvalida);
    m_pgms = m_pgmsHabilitadas = QString(4, kInvalida);
    // Indexes 0 to 7 and 11 to 15 are invalidated. Troubles 9 to 11 keep their copies, as do
    // connections, sirens, the cellular module and the partition bits, so those wait for a real
    // change.
    m_problemas.replace(0, 8, QString(8, kInvalida));
    m_problemas.replace(11, 5, QString(5, kInvalida));
    m_bateria.reset();
    m_sinal.reset();
}

// The test also stores the new letter, so it may be asked only once per letter and status: a
// second call would answer false.
bool TModeloStatus70::mudou(const QString& atual, QString& copia, int i) {
    if (atual.at(i) == copia.at(i)) return false;
    copia[i] = atual.at(i);
    return true;
}

TEstadoJanela TModeloStatus70::Exibe(const StatusPainel& s, int produto, quint8 versao) {
    TEstadoJanela e;
    caixasEPaineis(s, e);
    usoDeB(s, e);
    leituras(s, produto, versao, e);
    for (int i = 0; i < kZonas; ++i)
        if (mudou(s.Zonas, m_zonas, i)) e["ImgZona" + DoisDigitos(i + 1)].figura = FiguraZona70(s.Zonas.at(i));
    problemas(s, e);
    pgms(s, e);
    particoes(s, e);
    // Has no copy to compare with, so it is in every result.
    e["lblDataHoraPainel"].texto = s.DataHoraPainel;
    return e;
}

void TModeloStatus70::caixasEPaineis(const StatusPainel& s, TEstadoJanela& e) {
    for (int i = 0; i < kZonas; ++i) {
        const QString n = DoisDigitos(i + 1);
        if (mudou(s.ZonasInibiveis, m_inibiveis, i)) {
            const bool inibivel = sim(s.ZonasInibiveis.at(i));
            e["ChkBoxInbZona" + n].habilitado = inibivel;
            e["ChkBoxInbZona" + n].visivel = inibivel;
            // Check box and picture take turns: T shows the box, F the picture, and another letter
            // hides both.
            e["imgChkBoxInbZona" + n].visivel = nao(s.ZonasInibiveis.at(i));
        }
        if (mudou(s.ZonasHabilitadas, m_habilitadas, i)) e["pnlImgZona" + n].visivel = nao(s.ZonasHabilitadas.at(i));
    }
}

void TModeloStatus70::usoDeB(const StatusPainel& s, TEstadoJanela& e) {
    const bool particaoB = sim(s.ParticaoBAtiva);
    if (!particaoB) {
        e["pngbtnArmarPartB"].habilitado = false;
        e["pngbtnDesarmarPartB"].habilitado = false;
    } else {
        // While B is in use its copies never match, so the buttons disabled above during disuse
        // get their proper state back from particoes.
        m_bitsParticoes = QString(4, kInvalida);  // both partitions are applied again
    }
    e["LblParticao2"].habilitado = particaoB;
    e["ImgStatusPart2"].visivel = particaoB;
    e["LblStatusPart2"].visivel = particaoB;
    const bool sireneB = sim(s.SireneBAtiva);
    e["LblSireneB"].habilitado = sireneB;
    e["ImgStatusSir2"].visivel = sireneB;
    e["LblStatusSir2"].visivel = sireneB;
}

void TModeloStatus70::leituras(const StatusPainel& s, int produto, quint8 versao, TEstadoJanela& e) {
    if (m_bateria != s.NivelBateria) {
        m_bateria = s.NivelBateria;
        const auto janela = TJanelaMonitor::Zentra20;
        const TLeituraBateria b = LeBateria(s.NivelBateria, janela, FaixaBateria(janela, produto, versao),
                                            s.Problema(kProblemaBateria), s.Problema(kProblemaRede));
        e["ImgNivelBat"].altura = b.altura;
        // LeBateria also chooses which label receives the text, so the control's name comes from
        // its result.
        e[b.rotulo].texto = b.texto;
    }
    if (m_sinal != s.NivelSinal) {
        m_sinal = s.NivelSinal;
        e["LblNivelGPRS"].texto = TextoSinal(s.NivelSinal);
        e["ImgNivelGPRS"].figura = FiguraSinal(s.NivelSinal);
    }
}

void TModeloStatus70::problemas(const StatusPainel& s, TEstadoJanela& e) {
    // mudou stores a letter before letraPO judges it. A letter other than P or O is thus
    // remembered without touching the control, and a P after it is painted again.
    for (int i = 0; i < kProblemas; ++i)
        if (i + 1 != kSemControle && mudou(s.Problemas, m_problemas, i))
            if (const auto p = letraPO(s.Problemas.at(i)))
                e["ImgProb" + QString::number(i + 1)].figura = FiguraProblema(*p);
    for (int i = 0; i < 2; ++i) {
        const QString n = QString::number(i + 1);
        if (mudou(s.Conexoes, m_conexoes, i))
            if (const auto ativa = letraPO(s.Conexoes.at(i))) {
                e["ImgConex" + n].figura = FiguraConexao(*ativa);
                e["LblConex" + n].texto = *ativa ? "   Ativada" : "Desativada";
                // Only a connection coming up sets the minimum, 6 for the first and 3 for the
                // second. When both come up in one status the second is written last and 3 stands;
                // one going down leaves the value alone.
                if (*ativa) e["TrkBarAtualizacao"].minimo = kMinimoAtualizacao[i];
            }
        if (mudou(s.Sirenes, m_sirenes, i))
            if (const auto tocando = letraPO(s.Sirenes.at(i))) {
                e["ImgStatusSir" + n].figura = FiguraProblema(*tocando);
                e["LblStatusSir" + n].texto = *tocando ? "  Acionada" : "Desacionada";
            }
    }
    // The single letter is wrapped in a string of length one so that mudou can compare it.
    if (mudou(QString(s.ProblemaModuloCelular), m_moduloCelular, 0))
        if (const auto p = letraPO(s.ProblemaModuloCelular)) e["ImgProbModCel"].figura = FiguraProblema(*p);
}

void TModeloStatus70::pgms(const StatusPainel& s, TEstadoJanela& e) {
    for (int i = 0; i < 4; ++i) {
        // Both tests run before the condition so that both copies are updated. Joined by a
        // short-circuit they would leave the second copy stale and repaint the output once more on
        // the next call.
        const bool mudouLigada = mudou(s.PGMs, m_pgms, i);
        const bool mudouHabilitada = mudou(s.PGMsHabilitadas, m_pgmsHabilitadas, i);
        if (!mudouLigada && !mudouHabilitada) continue;
        const QString n = QString::number(i + 1);
        // QMap does not move its entries on insertion, so these references stay valid while the
        // following ones are added.
        TEstadoControle& figura = e["ImgPGM" + n];
        TEstadoControle& texto = e["LblPGM" + n];
        TEstadoControle& aciona = e["pngbtnAcionaPGM" + n];
        TEstadoControle& desaciona = e["pngbtnDesacionaPGM" + n];
        // An output that is not enabled ignores its on/off letter: no picture, and both buttons
        // disabled.
        if (!sim(s.PGMsHabilitadas.at(i))) {
            figura.visivel = false;
            texto.texto = "Desabilitada";
            aciona.habilitado = desaciona.habilitado = false;
            continue;
        }
        figura.visivel = true;
        // A is off and F is on here, unlike the F that nao tests. Another letter leaves caption
        // and buttons alone and only makes the picture visible.
        if (s.PGMs.at(i) == u'A') {
            figura.figura = FiguraConexao(false);
            texto.texto = "Desligada";
            aciona.habilitado = true;
            desaciona.habilitado = false;
        } else if (s.PGMs.at(i) == u'F') {
            figura.figura = FiguraConexao(true);
            texto.texto = "   Ligada";
            aciona.habilitado = false;
            desaciona.habilitado = true;
        }
    }
}

void TModeloStatus70::particoes(const StatusPainel& s, TEstadoJanela& e) {
    // Letters 1-2 are partition A's bits, 3-4 partition B's.
    bool a = false, b = false;
    for (int i = 0; i < 4; ++i) {
        if (i >= 2 && !sim(s.ParticaoBAtiva)) continue;
        // One changed letter of a pair is enough to repaint its partition, from the decoded state
        // and not from the letters.
        if (mudou(s.BitsParticoes, m_bitsParticoes, i)) (i < 2 ? a : b) = true;
    }
    if (a) pintaParticao(e, 1, s.EstadoParticaoA);
    if (b) pintaParticao(e, 2, s.EstadoParticaoB);
}

bool TModeloStatus70::PedeDataHora(const QString& dataHoraPainel, const QDate& hoje) {
    // Only the first call compares; later ones return false whatever the date. Reinicia does not
    // clear this mark.
    if (std::exchange(m_dataConferida, true)) return false;
    const QString pc = hoje.toString(QStringLiteral("dd/MM/yyyy"));
    // Day, month and year are compared by position and the time is ignored. An empty panel text
    // differs in each piece, so it yields true.
    return dataHoraPainel.mid(0, 2) != pc.mid(0, 2) || dataHoraPainel.mid(3, 2) != pc.mid(3, 2) ||
           dataHoraPainel.mid(6, 4) != pc.mid(6, 4);
}

TEstadoJanela TModeloStatus70::EstadoAoMostrar(int produto, quint8 versaoPainel, quint8 versaoParametro,
                                               bool modoMonitor) {
    TEstadoJanela e;
    e["ImgNivelBat"].altura = 2;
    e["PngBtnEnvDataHora"].habilitado = modoMonitor;
    // For product 5 either version reaching 0x20 is enough: 0x1F and 0x20 give true, 0x1F twice
    // gives false. Products 30 and 43 need no version. Exactly one of the two battery labels is
    // shown.
    const bool volts =
        (produto == 5 && (versaoPainel >= 0x20 || versaoParametro >= 0x20)) || produto == 30 || produto == 43;
    e["lblTensaoBat"].visivel = volts;
    e["LblNivelBateria"].visivel = !volts;
    e["LblNivelBateria"].texto = "---";
    return e;
}

}  // namespace programador
