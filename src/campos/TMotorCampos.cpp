/*
 * Moves field values between a display image, a working image and a store of values by name, as
 * the rows of a constant table direct. A load goes from carrega through the gates to exibeItem,
 * which decodes from the display image and may encode into the working one. An edit goes through
 * altera, which encodes into the working image alone. Both paths end in guarda, whose signal tells
 * listeners to read the value again. Gates and widths are looked up at each call, so a change to
 * them counts from the next one.
 */
#include "campos/TMotorCampos.h"

#include <QTime>
#include <stdexcept>

#include "campos/ConfereTabela.h"
#include "campos/Numeros.h"

namespace campos {

TMotorCampos::TMotorCampos(std::span<const TCampo> tabela, TAreaImagem trabalho, TAreaImagem tela, int produto,
                           int posicaoVersao, QObject* parent)
    : QObject(parent), m_tabela(tabela), m_trabalho(trabalho), m_tela(tela), m_posicaoVersao(posicaoVersao) {
    // Checked against the smaller image, because a field is read from one and written to the other
    // at the same index.
    const QStringList fora = ConfereLugares(tabela, std::min(trabalho.tamanho(), tela.tamanho()));
    if (!fora.isEmpty()) throw std::invalid_argument(fora.join('\n').toStdString());
    // Until the real values are given, gates see version 0 and a stored product equal to the
    // edited one.
    m_portoes = {produto, 0, produto};
    for (const TCampo& c : m_tabela)
        for (int n = c.primeiro; n < c.primeiro + c.quantidade(); ++n) {
            // A row with primeiro 1 and ultimo 3 gives three instances, n = 1, 2 and 3. Each
            // instance points into the table, which must outlive the engine.
            const QString nome = NomeDoItem(c, n);
            m_ordem << nome;
            m_instancias.insert(nome, {&c, n});
        }
}

void TMotorCampos::registraRegra(const QString& regra, TRegra acao) { m_regras.insert(regra, std::move(acao)); }

// Emits nothing: the gates see the new product at once, but listeners hear of it only at the next
// portoesMudaram.
void TMotorCampos::defineProdutoArmazenado(int produto) { m_portoes.produtoArmazenado = produto; }

void TMotorCampos::aplicaPortoes(int produto, int versao, int produtoArmazenado) {
    m_portoes = {produto, versao, produtoArmazenado};
    emit portoesMudaram();
}

void TMotorCampos::defineLargura(ECodec codec, int largura) {
    m_larguras.insert(static_cast<int>(codec), largura);
    emit portoesMudaram();
}

void TMotorCampos::carrega(EMotivo motivo) {
    const int versao = m_posicaoVersao >= 0 ? m_tela.byte(m_posicaoVersao) : 0;
    aplicaPortoes(m_portoes.produto, versao, m_portoes.produtoArmazenado);
    exibe(kTodasPaginas, motivo);
}

void TMotorCampos::exibe(int pagina, EMotivo motivo) {
    // Fields behind closed gates are skipped, so their bytes in the working image stay as they
    // were.
    for (const QString& nome : m_ordem) {
        const TCampo& c = *m_instancias[nome].campo;
        if ((pagina == kTodasPaginas || c.pagina == pagina) && presente(nome)) exibeItem(nome, motivo);
    }
}

void TMotorCampos::exibeItem(const QString& nome, EMotivo motivo) {
    const TVistaCampo v = vista(nome);
    if (v.posicao < 0 || v.campo->codec == ECodec::SomenteBanco) return;
    if (SomenteLeitura(v.campo->codec)) {
        const bool deArquivo = motivo == EMotivo::Arquivo || motivo == EMotivo::Padrao;
        if (v.campo->identidade && deArquivo) return;  // the label keeps what it shows
        if (v.campo->identidade) copiaIdentidade(v);
        guarda(nome, Decodifica(v, m_tela));
        return;
    }
    const QVariant lido = Decodifica(v, m_tela);
    if (v.campo->codec == ECodec::Lista && (!lido.isValid() || v.campo->bitMaisAlto)) {
        guarda(nome, lido);  // an unknown code shows no item; either way its bytes stay
        return;
    }
    const QVariant normal = Codifica(v, m_trabalho, lido);
    guarda(nome, normal.isValid() ? normal : lido);
}

// The label's own byte and every byte it shows: the working image holds the
// panel's identity, so a write of its block carries it back unchanged.
void TMotorCampos::copiaIdentidade(const TVistaCampo& vista) {
    const auto copia = [this](int posicao) { m_trabalho.poe(posicao, m_tela.byte(posicao)); };
    copia(vista.posicao);
    for (const TByteCoberto& b : Cobertura(vista)) copia(b.posicao);
}

QVariant TMotorCampos::altera(const QString& nome, const QVariant& valor) {
    const TVistaCampo v = vista(nome);
    if (!v.campo || v.posicao < 0 || SomenteLeitura(v.campo->codec)) {
        // With nowhere to write, the value is kept as given, and no rule runs.
        if (v.campo) guarda(nome, valor);
        return valor;
    }
    // An emptied edit of a field with a value for empty writes that value and
    // stays empty.
    const bool vazio = v.campo->vazio && valor.typeId() == QMetaType::QString && valor.toString().isEmpty();
    QVariant normal = Codifica(v, m_trabalho, vazio ? QVariant(QString::fromUtf8(v.campo->vazio)) : valor);
    if (vazio && normal.isValid()) normal = QString();
    // A refused value is not stored and emits nothing, so valor still returns the earlier one.
    if (normal.isValid()) guarda(nome, normal);
    // The rule runs after guarda, so it reads the new value. A rule that alters its own field runs
    // again.
    if (normal.isValid() && v.campo->regra) {
        const auto regra = m_regras.constFind(v.campo->regra);
        if (regra != m_regras.constEnd()) (*regra)(*this, nome);
    }
    return normal;
}

void TMotorCampos::guarda(const QString& nome, const QVariant& valor) {
    m_valores.insert(nome, valor);
    emit valorMudou(nome);
}

QString TMotorCampos::texto(const QString& nome) const {
    const QVariant v = valor(nome);
    const TCampo* c = campo(nome);
    if (!c) return {};
    switch (c->codec) {
        case ECodec::Lista: {
            const TVistaCampo vi = vista(nome);
            const int i = IndiceDoCodigo(vi, v);
            return i >= 0 ? QString::fromUtf8(vi.itens[i]->texto) : QString();
        }
        case ECodec::Hora:
        case ECodec::Hora70: return v.toTime().toString(QStringLiteral("hh:mm"));
        case ECodec::Tempo: return QString::number(v.value<TTempoDuasUnidades>().valor);
        default: return v.toString();
    }
}

const TCampo* TMotorCampos::campo(const QString& nome) const {
    const auto i = m_instancias.constFind(nome);
    return i == m_instancias.constEnd() ? nullptr : i->campo;
}

bool TMotorCampos::presente(const QString& nome) const {
    const TCampo* c = campo(nome);
    return c && Aberto(c->portoes, m_portoes);
}

TVistaCampo TMotorCampos::vista(const QString& nome) const {
    const auto i = m_instancias.constFind(nome);
    if (i == m_instancias.constEnd()) return {};
    const TCampo& c = *i->campo;
    // The -1 is passed on as it is: with passo 8, item 2 of a row starting at 1 would otherwise
    // get -1 + 8 = 7, which looks like a real byte.
    TVistaCampo v = VistaDe(c, c.posicao < 0 ? -1 : c.posicaoDe(i->n), m_portoes);
    v.largura = m_larguras.value(static_cast<int>(c.codec), v.largura);
    return v;
}

}  // namespace campos
