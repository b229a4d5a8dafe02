#include "programmer/editors/TEditorZentra32.h"

#include <array>

#include "campos/Enderecos.h"
#include "campos/Identidade.h"
#include "campos/Numeros.h"
#include "programmer/editors/AparenciaZona.h"
#include "programmer/editors/ArmazenamentoZentra32.h"
#include "programmer/editors/MembroZentra32.h"
#include "programmer/editors/TabelaZentra32.h"

namespace programador {

using namespace campos;

namespace {

constexpr int kProduto = 160;
constexpr int kPaginaZonas = 1;
constexpr int kPaginaUsuarios = 2;
constexpr int kPaginaTempos = 3;
constexpr int kPaginaComunicacao = 6;
constexpr int kPaginaSemFio = 7;
constexpr int kPaginaOpcoes = 8;
constexpr int kZonas = 32;

constexpr const char* kOpcoesSemFio = "gboxOpcoesSensorSemFio";
constexpr int kBitInibe = 3;
constexpr int kBitSimula = 4;
constexpr int kSupervisaoSemInibir = 30;

// The SIM's blocks that "Não detectar operadora automaticamente" erases and
// the fields they hold.
struct TSim {
    std::array<int, 3> blocos;
    std::array<const char*, 3> campos;
    const char* pin;
};
constexpr std::array kSims = {
    TSim{{46, 47, 7}, {"edtAPN1", "edtLogin1", "edtSenhaSimCard1"}, "edtPIN1"},
    TSim{{2, 3, 8}, {"edtAPN2", "edtLogin2", "edtSenhaSimCard2"}, "edtPIN2"},
};

// The version byte 0 stands for the panel's newest layout.
int VersaoEfetiva(quint8 versao) { return versao == 0 ? 0x40 : versao; }

// The rules the table's rows name, run after each change of their field.
struct TRegraNomeada {
    const char* nome;
    void (*acao)(TEditorZentra32&, const QString& campo);
};

}  // namespace

const QString TEditorZentra32::kMensagemSono =
    QStringLiteral("Ocorreu um erro no valor recebido no tempo do sensor sem fio.Receba novamente a programação.");
const QString TEditorZentra32::kMensagemConta = QStringLiteral("É necessário informar os 4 dígitos do código!");

TEditorZentra32::TEditorZentra32(enlace::TEstadoProgramacao& estado, QObject* parent)
    : QObject(parent),
      m_estado(estado),
      m_quadro(MembroZentra32(), estado),
      m_motor(TabelaZentra32(), TAreaImagem(estado.MatrizPC), TAreaImagem(estado.MatrizTela), kProduto,
              PosicaoVersaoZentra32()) {
    static const std::array<TRegraNomeada, 4> kRegras = {{
        {"TipoZona", [](TEditorZentra32& e, const QString& campo) { e.aplicaTipoZona(campo); }},
        {"Supervisao", [](TEditorZentra32& e, const QString&) { e.aplicaSemFio(); }},
        {"OpcoesSemFio", [](TEditorZentra32& e, const QString&) { e.aplicaSemFio(); }},
        {"UnidadeAutoTeste", [](TEditorZentra32& e, const QString&) { emit e.aparenciaMudou(); }},
    }};
    for (const TRegraNomeada& r : kRegras)
        m_motor.registraRegra(r.nome,
                              [this, acao = r.acao](TMotorCampos&, const QString& campo) { acao(*this, campo); });
    connect(&m_quadro, &TEditor147::exibir, this, &TEditorZentra32::exibe);
    m_quadro.PreparaEnvio = [this] {
        ajustaRings();
        return true;
    };
}

QString TEditorZentra32::NomeDaCaixa(const QString& grupo, int bit) { return grupo + '/' + QString::number(bit); }

void TEditorZentra32::desabilita(const QString& nome, bool desabilitar) {
    if (desabilitar)
        m_desabilitados.insert(nome);
    else
        m_desabilitados.remove(nome);
}

void TEditorZentra32::exibe(int pagina) { mostra(pagina, EMotivo::Leitura); }

void TEditorZentra32::carrega(EMotivo motivo) { mostra(TEditor147::kTodasPaginas, motivo); }

void TEditorZentra32::mostra(int pagina, EMotivo motivo) {
    m_motor.aplicaPortoes(kProduto, VersaoEfetiva(m_estado.MatrizTela[PosicaoVersaoZentra32()]), kProduto);
    const TArmazenamento147& a = ArmazenamentoZentra32();
    const bool seis = m_estado.MatrizTela[Posicao(a.digitosSenha.bloco, a.digitosSenha.offset)] != 0xFF;
    const auto na = [pagina](int p) { return pagina == TEditor147::kTodasPaginas || pagina == p; };
    // The passwords are read and written back in the digit mode of the image shown.
    if (na(kPaginaUsuarios)) m_motor.defineLargura(ECodec::Senha, seis ? 6 : 4);
    m_motor.exibe(pagina == TEditor147::kTodasPaginas ? kTodasPaginas : pagina, motivo);
    // "Senhas de 6 dígitos" shows the digit mode in force; only a user's
    // tick writes its bit.
    if (na(kPaginaUsuarios) || na(kPaginaOpcoes)) {
        const int bit = 1 << a.bitSeisDigitos;
        const int opcoes = m_motor.valor(a.opcoesGerais).toInt();
        m_motor.mostraValor(a.opcoesGerais, seis ? opcoes | bit : opcoes & ~bit);
    }
    exibeRegras(pagina);
    emit aparenciaMudou();
}

void TEditorZentra32::exibeRegras(int pagina) {
    const auto na = [pagina](int p) { return pagina == TEditor147::kTodasPaginas || pagina == p; };
    if (na(kPaginaZonas))
        for (int n = 1; n <= kZonas; ++n) aplicaTipoZona(QStringLiteral("cmbAtributosZ%1").arg(n, 2, 10, QChar('0')));
    if (na(kPaginaComunicacao))
        for (int sim = 1; sim <= 2; ++sim) {
            const TSim& s = kSims[sim - 1];
            defineNaoDetectarOperadora(sim, !m_motor.valor(s.campos[0]).toString().isEmpty());
            defineConfigurarPIN(sim, !m_motor.valor(s.pin).toString().isEmpty());
        }
    if (na(kPaginaSemFio)) {
        if (!m_motor.valor("cbbTempoSensorSemFioDorme").isValid()) emit mensagem(kMensagemSono);
        if (m_quadro.DetectandoCanal)
            m_motor.altera("cbbCanalDeComunicacao",
                           MelhorCanal(m_motor.valor("chtEficienciaDeSinal").value<QList<int>>()));
        aplicaSemFio();
    }
}

void TEditorZentra32::aplicaTipoZona(const QString& combo) {
    const QVariant tipo = m_motor.valor(combo);
    if (!tipo.isValid()) return;  // an unknown code keeps the boxes as they are
    const int n = m_motor.item(combo);
    const QString grupo = QStringLiteral("gboxZONA_Atrib_Z%1").arg(n, 2, 10, QChar('0'));
    const TAparenciaZona a = AparenciaZona(tipo.toInt());
    for (int bit = 0; bit < 16; ++bit) desabilita(NomeDaCaixa(grupo, bit), a.desabilitados & (1u << bit));
    desabilita(QStringLiteral("cbbSensorSemFioZ%1").arg(n, 2, 10, QChar('0')), !a.sensibilidade);
    emit aparenciaMudou();
}

void TEditorZentra32::aplicaSemFio() {
    const int supervisao = m_motor.valor("cbbTempoDeSupervisao").toInt();
    int opcoes = m_motor.valor(kOpcoesSemFio).toInt();
    const bool semInibir = supervisao == kSupervisaoSemInibir;
    if (semInibir && (opcoes & ((1 << kBitInibe) | (1 << kBitSimula)))) {
        opcoes &= ~((1 << kBitInibe) | (1 << kBitSimula));
        m_motor.altera(kOpcoesSemFio, opcoes);  // runs this rule again, now with both unticked
        return;
    }
    desabilita(NomeDaCaixa(kOpcoesSemFio, kBitInibe), semInibir);
    desabilita(NomeDaCaixa(kOpcoesSemFio, kBitSimula), semInibir || !(opcoes & (1 << kBitInibe)));
    emit aparenciaMudou();
}

void TEditorZentra32::defineNaoDetectarOperadora(int sim, bool marcado) {
    if (sim < 1 || sim > 2) return;
    const TSim& s = kSims[sim - 1];
    if (marcado) {
        m_naoDetectar.insert(sim);
    } else {
        m_naoDetectar.remove(sim);
        for (int bloco : s.blocos)
            std::fill_n(m_estado.MatrizPC.begin() + bloco * kOffsetsPorBloco, kOffsetsPorBloco, 0xFF);
        for (const char* campo : s.campos) m_motor.altera(campo, QString());
    }
    for (const char* campo : s.campos) desabilita(campo, !marcado);
    emit aparenciaMudou();
}

void TEditorZentra32::defineConfigurarPIN(int sim, bool marcado) {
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

void TEditorZentra32::ajustaRings() {
    if (m_motor.valor("edtNumRings").toInt() == 1) m_motor.altera("edtNumRings", 2);
}

void TEditorZentra32::deixouTempoPGM(const QString& nome, const QString& texto) {
    if (!texto.isEmpty()) return;
    const auto tempo = m_motor.valor(nome).value<TTempoDuasUnidades>();
    m_motor.altera(nome, QVariant::fromValue(TTempoDuasUnidades{2, tempo.unidadeMenor}));
}

int TEditorZentra32::digitosSenha() const { return m_motor.vista("edtSenhaComumInstalador").largura; }

QString TEditorZentra32::rotuloAutoTeste() const {
    const bool minutos = m_motor.valor("edtTempGeraisAutoTeste").value<TTempoDuasUnidades>().unidadeMenor;
    return QStringLiteral("Frequência de auto teste (%1):").arg(minutos ? "minutos" : "horas");
}

}  // namespace programador
