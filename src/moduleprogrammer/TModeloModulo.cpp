/*
 * Holds the state of the editor's fields and of their twins in the module panel, and applies the
 * rules that tie fields together. Public changes open a TMudanca and work through aplicaTexto and
 * aplicaMarca, so that however many fields one action touches, the enabling rules and the mudou
 * notice run once at its end. Data flows from the panel to the editor through copia. After a
 * write, iniciaEscrita arms a comparison that Verifica_Campos_Diferentes carries out once, marking
 * where the two sides differ.
 */
#include "moduleprogrammer/TModeloModulo.h"

#include "moduleprogrammer/Operadoras.h"
#include "moduleprogrammer/RegrasDeCampo.h"

namespace t520 {

namespace {

const QString kFaltaLT = QStringLiteral("edtFaltaLT");
const QString kChkFaltaLT = QStringLiteral("chkTempParaReportarFaltaDeLinhaTelef");
const QString kModoDuplo = QStringLiteral("chkModoDuplo");
const QString kModoDuploMod = QStringLiteral("chkModoDuplo_Mod");
// The module panel's supervision interval keeps the same limit as the editor's.
const QString kIntervSuperMod = QStringLiteral("edtIntervSuper_Mod");

bool ehLogin(const QString& nome) { return nome.startsWith(QLatin1String("edtLogin"), Qt::CaseInsensitive); }

// The SIM card's fields that a carrier preset fills and locks.
QStringList camposDaOperadora(int sim) {
    const QString n = QString::number(sim);
    return {"edtAPN" + n, "edtLogin" + n, "edtSenha" + n, "edtPIN" + n, "optFreq900_1800_" + n, "optFreq850_1900_" + n};
}

}  // namespace

// Runs a change: the enabling rules and the notice follow once the outermost change ends.
class TMudanca {
public:
    // The counter belongs to the model and is shared by nested changes: when the constructor calls
    // cmbPais1Change it goes 1, 2, 1, and only the step back to 0 calls mudanca().
    explicit TMudanca(TModeloModulo& m, int& aninhamento) : m_modelo(m), m_aninhamento(aninhamento) { ++aninhamento; }
    ~TMudanca() {
        if (--m_aninhamento == 0) m_modelo.mudanca();
    }

private:
    TModeloModulo& m_modelo;
    int& m_aninhamento;
};

TModeloModulo::TModeloModulo(TModo modo, QObject* parent) : QObject(parent), m_modo(modo) {
    TMudanca mudanca(*this, m_aninhamento);
    for (const TCampo& c : campos()) {
        for (const std::string_view nome : {c.nome, c.gemeo}) {
            if (nome.empty()) continue;
            // State is keyed by the lower-case name, so every lookup must lower the name too, as
            // estado and estadoDe do.
            TEstado& e = m_estado[qtexto(nome).toLower()];
            e.marcado = c.inicial;
            e.habilitado = nome == c.nome;  // the module panel is read only
        }
    }
    estado(kFaltaLT).texto = QStringLiteral("0");
    if (simCardsBloqueados()) {
        DesabilitaSimCard(1);
        DesabilitaSimCard(2);
    }
    cmbPais1Change(1, 0);
    cmbPais1Change(2, 0);
    // Leaving the client field while it is empty is what puts the grey placeholder in it.
    saiCliente();
}

// Creates the entry when the name is new; the const estadoDe only looks, so that a query for an
// unknown name adds nothing.
TModeloModulo::TEstado& TModeloModulo::estado(const QString& nome) { return m_estado[nome.toLower()]; }

const TModeloModulo::TEstado* TModeloModulo::estadoDe(const QString& nome) const {
    const auto it = m_estado.constFind(nome.toLower());
    return it == m_estado.constEnd() ? nullptr : &*it;
}

// campo() can find a field by its twin's name as well, so the name is compared with the editor's
// own to tell the sides apart.
bool TModeloModulo::ehEditor(const QString& nome) const {
    const TCampo* c = campo(nome);
    return c && nome.compare(qtexto(c->nome), Qt::CaseInsensitive) == 0;
}

QString TModeloModulo::texto(const QString& nome) const {
    const TEstado* e = estadoDe(nome);
    return e ? e->texto : QString();
}

bool TModeloModulo::marcado(const QString& nome) const {
    const TEstado* e = estadoDe(nome);
    return e && e->marcado;
}

bool TModeloModulo::habilitado(const QString& nome) const {
    const TEstado* e = estadoDe(nome);
    return e && e->habilitado;
}

bool TModeloModulo::vermelho(const QString& nome) const { return m_vermelhos.contains(nome.toLower()); }

int TModeloModulo::tamanho(const QString& nome) const {
    // Long logins switched on by defineLoginsLongos widen the editor's fields alone; the twins
    // follow the model's width.
    if (ehLogin(nome)) return m_loginsLongos && ehEditor(nome) ? kLoginLongo : larguraLogin();
    const TCampo* c = campo(nome);
    return c ? c->tamanho : 0;
}

bool TModeloModulo::visivel(const QString& nome) const {
    const bool modoDuplo =
        nome.compare(kModoDuplo, Qt::CaseInsensitive) == 0 || nome.compare(kModoDuploMod, Qt::CaseInsensitive) == 0;
    // Every other name counts as visible, even one that is not a field.
    return !modoDuplo || m_modo.nesko;
}

void TModeloModulo::defineModelo(bool nesko, bool versao13) {
    TMudanca mudanca(*this, m_aninhamento);
    m_modo.nesko = nesko;
    m_modo.versao13 = versao13;
}

int TModeloModulo::larguraLogin() const { return m_modo.nesko || m_modo.versao13 ? kLoginLongo : kLoginCurto; }

void TModeloModulo::defineLoginsLongos(bool longos) {
    TMudanca mudanca(*this, m_aninhamento);
    m_loginsLongos = longos;
}

// Opens no TMudanca itself; the constructor, which calls it, already has one open.
void TModeloModulo::DesabilitaSimCard(int sim) {
    const Painel p = sim == 1 ? Painel::SimCard1 : Painel::SimCard2;
    for (const TCampo& c : campos())
        if (c.painel == p) estado(qtexto(c.nome)).habilitado = false;
    if (sim == 1) {
        estado(kModoDuplo).habilitado = false;
        estado(kModoDuploMod).habilitado = false;
    }
}

void TModeloModulo::defineTexto(const QString& nome, const QString& valor) {
    TMudanca mudanca(*this, m_aninhamento);
    aplicaTexto(nome, valor);
}

void TModeloModulo::aplicaTexto(const QString& nome, const QString& valor) {
    const TCampo* c = campo(nome);
    if (!c || c->tipo != Tipo::Texto) return;
    const bool editor = ehEditor(nome);
    QString t = editor && c->filtro == Filtro::Conta ? valor.toUpper() : valor;
    // The twins keep the module's text as it came, except the supervision interval, which is
    // limited on both sides so that a later comparison sees equal values.
    if (editor || nome.compare(kIntervSuperMod, Qt::CaseInsensitive) == 0) t = limita(c->limite, t);
    // The text is stored before the box follows it: after "5" the ticking finds no "0" to turn
    // into "1", and after "0" the unticking writes the same "0" again. An empty text leaves the
    // box alone.
    estado(nome).texto = t;
    // A line-failure time ticks its box exactly when it is above zero.
    if (editor && nome.compare(kFaltaLT, Qt::CaseInsensitive) == 0 && !t.isEmpty())
        aplicaMarca(kChkFaltaLT, t.toInt() > 0);
}

void TModeloModulo::marca(const QString& nome, bool valor) {
    TMudanca mudanca(*this, m_aninhamento);
    aplicaMarca(nome, valor);
}

void TModeloModulo::aplicaMarca(const QString& nome, bool valor) {
    const TCampo* c = campo(nome);
    if (!c || (c->tipo != Tipo::Opcao && c->tipo != Tipo::Marcacao)) return;
    TEstado& e = estado(nome);
    // Setting the box to the value it already has must not rewrite the time, so the rule at the
    // end looks for a real change.
    const bool mudou = e.marcado != valor;
    e.marcado = valor;
    // Switching an option on clears the others of its group on the same side only, editor or
    // panel. Switching one off selects no other, so a group can be left with none.
    if (c->tipo == Tipo::Opcao && valor) {
        const bool editor = ehEditor(nome);
        for (const TCampo& outro : campos()) {
            const std::string_view outroNome = editor ? outro.nome : outro.gemeo;
            if (outro.grupo == c->grupo && &outro != c && !outroNome.empty()) estado(qtexto(outroNome)).marcado = false;
        }
    }
    // Ticking the line-failure box turns a "0" into "1"; unticking sets "0".
    if (mudou && nome.compare(kChkFaltaLT, Qt::CaseInsensitive) == 0) {
        if (!valor)
            estado(kFaltaLT).texto = QStringLiteral("0");
        else if (texto(kFaltaLT) == QLatin1String("0"))
            estado(kFaltaLT).texto = QStringLiteral("1");
    }
}

void TModeloModulo::saiDoCampo(const QString& nome) {
    TMudanca mudanca(*this, m_aninhamento);
    // Only the red of this field goes; its marker stays until Verifica_Campos_Diferentes clears
    // it.
    m_vermelhos.remove(nome.toLower());
}

// The rules that follow the option buttons: the retention choice only for
// command by software, the retention time only without retention, the
// supervision interval only for panel supervision, the line-failure time only
// while its box is ticked.
void TModeloModulo::aplicaRegrasDeHabilitacao() {
    for (const QString& n : {QStringLiteral("1"), QStringLiteral("2")}) {
        // The time depends on both conditions: with semRet marked but command by software off, it
        // stays disabled.
        const bool software = marcado("optPGM" + n + "_SW");
        estado("optPGM" + n + "comRet").habilitado = software;
        estado("optPGM" + n + "semRet").habilitado = software;
        estado("edtTempPGM" + n).habilitado = software && marcado("optPGM" + n + "semRet");
    }
    estado("edtIntervSuper").habilitado = marcado("optPGM1_TT");
    estado(kFaltaLT).habilitado = marcado(kChkFaltaLT);
}

void TModeloModulo::mudanca() {
    // The rules run before the signal, so listeners see the enabled states already settled.
    aplicaRegrasDeHabilitacao();
    emit mudou();
}

void TModeloModulo::cmbPais1Change(int sim, int item) {
    TMudanca mudanca(*this, m_aninhamento);
    TSimCard& s = m_sim[indice(sim)];
    s.pais = item;
    // Another country keeps the carrier list and the choice as they were. The constructor picks
    // item 0, "BRASIL", so both SIM cards start with a filled list and no carrier chosen.
    if (paises().value(item) == QLatin1String("BRASIL")) {
        s.operadoras = operadorasDoBrasil();
        s.operadora = -1;
    }
}

void TModeloModulo::cmbOperadora1Change(int sim, int item) {
    TMudanca mudanca(*this, m_aninhamento);
    TSimCard& s = m_sim[indice(sim)];
    s.operadora = item;
    // An index outside the list, such as -1, gives an empty name: the fields are locked and their
    // values stay.
    const QString nome = s.operadoras.value(item);
    // Values typed by hand are open only over the serial cable or for the nesko model; elsewhere
    // even "PERSONALIZADO" leaves the fields locked.
    const bool livre = nome.toUpper() == qtexto(kPersonalizado) && (m_modo.serial || m_modo.nesko);
    for (const QString& c : camposDaOperadora(sim)) estado(c).habilitado = livre;
    // The qualified name is needed because the class's own operadora(sim) hides the function.
    const std::optional<TOperadora> preset = t520::operadora(nome);
    if (!preset) return;
    const QString n = QString::number(sim);
    // aplicaTexto does not look at the enabled state, so the preset reaches the fields just
    // locked.
    aplicaTexto("edtAPN" + n, qtexto(preset->apn));
    aplicaTexto("edtLogin" + n, qtexto(preset->login));
    aplicaTexto("edtSenha" + n, qtexto(preset->senha));
    aplicaTexto("edtPIN" + n, qtexto(preset->pin));
    aplicaMarca((preset->banda == Banda::F850_1900 ? "optFreq850_1900_" : "optFreq900_1800_") + n, true);
}

// Moves only the carrier choice to match an APN. It neither fills nor locks fields; that needs
// cmbOperadora1Change afterwards.
void TModeloModulo::SelecionaOperadoraPorAPN(const QString& nomeCampo, const QString& apn) {
    TMudanca mudanca(*this, m_aninhamento);
    // The SIM card is taken from the last character: "edtAPN2" is card 2, any other ending is card
    // 1.
    const int sim = nomeCampo.endsWith('2') ? 2 : 1;
    QString escolhida = qtexto(kPersonalizado);
    for (const TOperadora& o : operadoras())
        if (qtexto(o.apn) == apn) escolhida = qtexto(o.nome);
    TSimCard& s = m_sim[indice(sim)];
    s.operadora = int(s.operadoras.indexOf(escolhida));
}

void TModeloModulo::defineCliente(const QString& nome) {
    TMudanca mudanca(*this, m_aninhamento);
    m_cliente = nome;
    m_clienteCinza = false;
}

void TModeloModulo::entraCliente() {
    TMudanca mudanca(*this, m_aninhamento);
    // The grey flag, not the text, tells the placeholder from a name, so a typed name is never
    // wiped on entry.
    if (m_clienteCinza) m_cliente.clear();
    m_clienteCinza = false;
}

void TModeloModulo::saiCliente() {
    TMudanca mudanca(*this, m_aninhamento);
    if (!m_cliente.isEmpty()) return;
    m_cliente = kPlaceholderCliente;
    m_clienteCinza = true;
}

void TModeloModulo::defineImei(const QString& imei) {
    TMudanca mudanca(*this, m_aninhamento);
    m_imei = imei;
}

void TModeloModulo::Verifica_Campos_Diferentes(bool limpar) {
    // Clearing is always allowed, but a comparison runs only after iniciaEscrita has armed it, so
    // an ordinary read marks nothing.
    if (!limpar && !m_compararAposReceber) return;
    TMudanca mudanca(*this, m_aninhamento);
    for (const TCampo& c : campos()) {
        if (c.gemeo.empty()) continue;
        // Outside serial mode the SIM card panels are passed over, both in comparing and in
        // clearing.
        if (!m_modo.serial && qtexto(painel(c.painel).modulo).contains(QLatin1String("SIMCARD"), Qt::CaseInsensitive))
            continue;
        const QString gemeo = qtexto(c.gemeo);
        // Lowered because vermelho() and saiDoCampo look the name up in lower case.
        const QString editor = nomeDoGemeo(gemeo).toLower();
        const QString marcador = qtexto(c.marcador);
        if (limpar) {
            m_vermelhos.remove(editor);
            m_marcadores.remove(marcador);
            continue;
        }
        bool diferente = false;
        switch (c.tipo) {
            case Tipo::Texto:
                diferente = texto(gemeo) != texto(editor);
                if (diferente) m_vermelhos.insert(editor);
                break;
            // Only the option chosen in the editor can differ. If the editor has A and the module
            // B, A reports the difference and B does not, so the group counts once.
            case Tipo::Opcao: diferente = marcado(editor) && !marcado(gemeo); break;
            case Tipo::Marcacao: diferente = marcado(editor) != marcado(gemeo); break;
            case Tipo::Lista: break;
        }
        if (diferente && !marcador.isEmpty()) m_marcadores.insert(marcador);
        // One difference is enough, and it is remembered even when the field has no marker.
        // Clearing leaves this flag as it is; iniciaEscrita resets it.
        m_diferencaEncontrada = m_diferencaEncontrada || diferente;
    }
    // Disarmed after one pass, so the next comparison needs a new iniciaEscrita.
    m_compararAposReceber = false;
}

void TModeloModulo::iniciaEscrita() {
    TMudanca mudanca(*this, m_aninhamento);
    m_diferencaEncontrada = false;
    m_compararAposReceber = true;
}

// Copies the panel's twins into the editor through the same setters as typing, so limits and the
// line-failure rule apply to the copied values. Callers must hold a TMudanca, as it opens none.
void TModeloModulo::copia(bool soSubconjunto) {
    for (const TCampo& c : campos()) {
        if (c.gemeo.empty() || (soSubconjunto && !c.subconjunto)) continue;
        const QString gemeo = qtexto(c.gemeo);
        const QString editor = nomeDoGemeo(gemeo);
        if (c.tipo == Tipo::Texto) {
            aplicaTexto(editor, texto(gemeo));
            if (!soSubconjunto && editor.startsWith(QLatin1String("edtAPN")))
                SelecionaOperadoraPorAPN(editor, texto(gemeo));
        } else {
            // A Lista field also arrives here, and aplicaMarca ignores it.
            aplicaMarca(editor, marcado(gemeo));
        }
    }
}

void TModeloModulo::btnModuloComputadorClick() {
    TMudanca mudanca(*this, m_aninhamento);
    copia(false);
    // The copy has only moved the carrier choice; running the choice again locks or frees the
    // fields. A known carrier also puts its preset over the copied values: an APN of "tim.br"
    // selects TIM, and the PIN becomes "3636" whatever the module held.
    cmbOperadora1Change(1, operadora(1));
    cmbOperadora1Change(2, operadora(2));
}

void TModeloModulo::copiaSubconjunto() {
    TMudanca mudanca(*this, m_aninhamento);
    // The subset copy leaves the carrier choice and the locks untouched, even when it carries an
    // APN.
    copia(true);
}

}  // namespace t520
