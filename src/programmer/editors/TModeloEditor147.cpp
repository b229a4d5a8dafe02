/*
 * Shows the display image through the field engine and keeps, beside the values, the set of
 * controls that the rules disable. Page displays and whole loads both end in mostra, which applies
 * the gates, sets the password width, fills the fields and then runs the rules; each step relies
 * on the one before. User edits reach the zone rule through the engine, which calls it by its
 * registered name. The SIM boxes have no stored value here: at each display their ticks are worked
 * out from whether the APN and the PIN hold text.
 */
#include "programmer/editors/TModeloEditor147.h"

#include <algorithm>
#include <array>

#include "campos/Enderecos.h"
#include "campos/Numeros.h"
#include "link/Conversoes.h"

namespace programador {

using namespace campos;

namespace {

// The unformatted text is itself the name of the table row that the constructor looks up;
// formatted, zone 7 gives "cmbAtributosZ07".
constexpr const char* kTipoZona = "cmbAtributosZ%02d";
constexpr const char* kApnSim1 = "edtAPN1";

// The SIM's blocks that "Não detectar operadora automaticamente" erases and
// the fields they hold.
struct TSim {
    std::array<int, 3> blocos;
    // The first entry must stay the APN, since exibeRegras tests campos[0] to decide the tick.
    std::array<const char*, 3> campos;
    const char* pin;
};
constexpr std::array kSims = {
    TSim{{46, 47, 7}, {"edtAPN1", "edtLogin1", "edtSenhaSimCard1"}, "edtPIN1"},
    TSim{{2, 3, 8}, {"edtAPN2", "edtLogin2", "edtSenhaSimCard2"}, "edtPIN2"},
};

// Points into the table behind the span, so the result is valid only while that table lives; null
// when no row has the name.
const TCampo* Linha(std::span<const TCampo> tabela, const char* nome) {
    const auto linha = std::ranges::find_if(tabela, [nome](const TCampo& c) { return qstrcmp(c.nome, nome) == 0; });
    return linha == tabela.end() ? nullptr : &*linha;
}

}  // namespace

const QString TModeloEditor147::kMensagemConta = QStringLiteral("É necessário informar os 4 dígitos do código!");

// Members are initialised in the order the header declares them. m_posicaoVersao must stay
// declared before m_motor, which receives it as an argument.
TModeloEditor147::TModeloEditor147(const TMembro147& membro, std::span<const TCampo> tabela,
                                   const TArmazenamento147& armazenamento, int produto,
                                   enlace::TEstadoProgramacao& estado, QObject* parent)
    : QObject(parent),
      m_estado(estado),
      m_membro(membro),
      m_armazenamento(armazenamento),
      m_produto(produto),
      m_posicaoVersao(Posicao(enlace::kBlocoVersao, enlace::kOffsetVersao)),
      m_quadro(membro, estado),
      m_motor(tabela, TAreaImagem(estado.MatrizPC), TAreaImagem(estado.MatrizTela), produto, m_posicaoVersao) {
    // The zones' and the SIMs' pages are where the table places their fields.
    if (const TCampo* tipo = Linha(tabela, kTipoZona)) {
        m_paginaZonas = tipo->pagina;
        // The row's last item is the highest zone number; without the row it stays 0 and the zone
        // loop in exibeRegras does nothing.
        m_zonas = tipo->ultimo;
    }
    if (const TCampo* apn = Linha(tabela, kApnSim1)) m_paginaSims = apn->pagina;
    registraRegra("TipoZona", [this](const QString& campo) { aplicaTipoZona(campo); });
    // No enabling changes here: the signal makes the window ask again for rotuloAutoTeste, whose
    // text follows the unit.
    registraRegra("UnidadeAutoTeste", [this](const QString&) { emit aparenciaMudou(); });
    connect(&m_quadro, &TEditor147::exibir, this, &TModeloEditor147::exibe);
    m_quadro.PreparaEnvio = [this] {
        ajustaRings();
        return true;
    };
}

void TModeloEditor147::registraRegra(const char* nome, std::function<void(const QString& campo)> acao) {
    m_motor.registraRegra(nome, [acao = std::move(acao)](TMotorCampos&, const QString& campo) { acao(campo); });
}

// Group "gboxZONA_Atrib_Z03" and bit 5 give "gboxZONA_Atrib_Z03/5", the key used in
// m_desabilitados.
QString TModeloEditor147::NomeDaCaixa(const QString& grupo, int bit) { return grupo + '/' + QString::number(bit); }

void TModeloEditor147::desabilita(const QString& nome, bool desabilitar) {
    if (desabilitar)
        m_desabilitados.insert(nome);
    else
        m_desabilitados.remove(nome);
}

void TModeloEditor147::exibe(int pagina) { mostra(pagina, EMotivo::Leitura); }

void TModeloEditor147::carrega(EMotivo motivo) { mostra(TEditor147::kTodasPaginas, motivo); }

void TModeloEditor147::mostra(int pagina, EMotivo motivo) {
    // The version byte is read again at each display, so the gates follow the image just loaded.
    m_motor.aplicaPortoes(m_produto, enlace::VersaoEfetiva(m_estado.MatrizTela[m_posicaoVersao], m_produto), m_produto);
    const TArmazenamento147& a = m_armazenamento;
    // 0xFF in this byte means four digits; any other value means six.
    const bool seis = m_estado.MatrizTela[Posicao(a.digitosSenha.bloco, a.digitosSenha.offset)] != 0xFF;
    // The passwords are read and written back in the digit mode of the image shown.
    if (NaPagina(pagina, a.paginaUsuarios)) m_motor.defineLargura(ECodec::Senha, seis ? 6 : 4);
    // The frame's marker for all pages is translated to the engine's own constant.
    m_motor.exibe(pagina == TEditor147::kTodasPaginas ? kTodasPaginas : pagina, motivo);
    // "Senhas de 6 dígitos" shows the digit mode in force; only a user's
    // tick writes its bit.
    if (NaPagina(pagina, a.paginaUsuarios) || NaPagina(pagina, a.paginaOpcoes)) {
        // Only this bit changes: with bit 3 and options 0x05, six digits show 0x0D and four digits
        // show 0x05.
        const int bit = 1 << a.bitSeisDigitos;
        const int opcoes = m_motor.valor(a.opcoesGerais).toInt();
        m_motor.mostraValor(a.opcoesGerais, seis ? opcoes | bit : opcoes & ~bit);
    }
    exibeRegras(pagina);
    emit aparenciaMudou();
}

void TModeloEditor147::exibeRegras(int pagina) {
    if (NaPagina(pagina, m_paginaZonas))
        for (int n = 1; n <= m_zonas; ++n) aplicaTipoZona(QString::asprintf(kTipoZona, n));
    if (NaPagina(pagina, m_paginaSims))
        for (int sim = 1; sim <= 2; ++sim) {
            const TSim& s = kSims[sim - 1];
            // An empty APN takes the unticking path, which also fills the SIM's blocks in MatrizPC
            // with 0xFF, so a display can write to the working image.
            defineNaoDetectarOperadora(sim, !m_motor.valor(s.campos[0]).toString().isEmpty());
            defineConfigurarPIN(sim, !m_motor.valor(s.pin).toString().isEmpty());
        }
    // The member's rules come last, so they can override the enabling decided above.
    exibeRegrasDoMembro(pagina);
}

void TModeloEditor147::aplicaTipoZona(const QString& combo) {
    if (!m_motor.presente(combo)) return;
    const QVariant tipo = m_motor.valor(combo);
    if (!tipo.isValid()) return;  // an unknown code keeps the boxes as they are
    const int n = m_motor.item(combo);
    const QString grupo = QStringLiteral("gboxZONA_Atrib_Z%1").arg(n, 2, 10, QChar('0'));
    const TAparenciaZona a = AparenciaZona(m_membro.aparenciasZona, tipo.toInt());
    // Every box is set both ways, so a new type also frees what the old one disabled: a mask of
    // 0x0005 disables boxes 0 and 2 and enables the other fourteen.
    for (int bit = 0; bit < 16; ++bit) desabilita(NomeDaCaixa(grupo, bit), a.desabilitados & (1u << bit));
    desabilita(QStringLiteral("cbbSensorSemFioZ%1").arg(n, 2, 10, QChar('0')), !a.sensibilidade);
    emit aparenciaMudou();
}

void TModeloEditor147::defineNaoDetectarOperadora(int sim, bool marcado) {
    // Other numbers would index outside kSims.
    if (sim < 1 || sim > 2) return;
    const TSim& s = kSims[sim - 1];
    if (marcado) {
        m_naoDetectar.insert(sim);
    } else {
        m_naoDetectar.remove(sim);
        // Whole blocks are erased in the working image, block 46 starting at 46 *
        // kOffsetsPorBloco; the fields are then emptied through the engine so that their values
        // agree with it.
        for (int bloco : s.blocos)
            std::fill_n(m_estado.MatrizPC.begin() + bloco * kOffsetsPorBloco, kOffsetsPorBloco, 0xFF);
        for (const char* campo : s.campos) m_motor.altera(campo, QString());
    }
    for (const char* campo : s.campos) desabilita(campo, !marcado);
    emit aparenciaMudou();
}

void TModeloEditor147::defineConfigurarPIN(int sim, bool marcado) {
    if (sim < 1 || sim > 2) return;
    const char* pin = kSims[sim - 1].pin;
    if (marcado)
        m_configurarPIN.insert(sim);
    else {
        m_configurarPIN.remove(sim);
        m_motor.altera(pin, QString());
    }
    desabilita(pin, !marcado);
    emit aparenciaMudou();
}

void TModeloEditor147::ajustaRings() {
    // Only a value of exactly 1 is corrected; an empty field reads as 0 and stays.
    if (m_motor.valor("edtNumRings").toInt() == 1) m_motor.altera("edtNumRings", 2);
}

void TModeloEditor147::deixouTempoPGM(const QString& nome, const QString& texto) {
    if (!texto.isEmpty()) return;
    // The unit flag is kept and only the amount is replaced, so an emptied time in the smaller
    // unit becomes 2 of that unit.
    const auto tempo = m_motor.valor(nome).value<TTempoDuasUnidades>();
    m_motor.altera(nome, QVariant::fromValue(TTempoDuasUnidades{2, tempo.unidadeMenor}));
}

// The width is set for the whole password codec, so the installer's field answers for all of them.
int TModeloEditor147::digitosSenha() const { return m_motor.vista(m_armazenamento.senhaInstalador).largura; }

QString TModeloEditor147::rotuloAutoTeste() const {
    const bool minutos = m_motor.valor("edtTempGeraisAutoTeste").value<TTempoDuasUnidades>().unidadeMenor;
    return QStringLiteral("Frequência de auto teste (%1):").arg(minutos ? "minutos" : "horas");
}

}  // namespace programador
