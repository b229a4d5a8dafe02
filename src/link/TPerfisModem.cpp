/*
 * Keeps the modem profiles in MODEMS and the dialling settings in CONFIG, and edits the command
 * strings the profiles hold. The free functions work on text of blank-separated commands and touch
 * no data; the methods read and write rows through m_acesso. Grava joins the two: it stores an
 * edit, then rewrites the speaker and pause commands of the default profile. DefinePadrao and
 * Grava take the default mark off the other profiles when they set it, and Apaga refuses to delete
 * the profile that has it.
 */
#include "link/TPerfisModem.h"

namespace enlace {

namespace {

struct TPerfilFabrica {
    const char* nome;
    const char* configuracao;
};
constexpr TPerfilFabrica kPerfisFabrica[] = {
    {"U.S.Robotics Bell103", "V0 E0 X3 S7=120 S10=255 &N1 M1 L2 S8=2"},
    {"U.S.Robotics USB Bell103", "V0 E0 X3 S7=120 S10=255 M1 L2 S8=2 +MS=B103"},
    {"U.S.Robotics USB-MINI(USR5637) Bell103", "V0 E0 X3 S7=120 S10=255 M1 L2 S8=2 +MS=BELL103"},
    {"Trellis Bell103", "V0 E0 X3 S7=120 S10=255 M1 L2 S8=2"},
};
// The third and fourth factory profiles are not listed, so their names do not keep them from being
// deleted.
const QStringList kNomesFixos{"U.S.Robotics", "U.S.Robotics USB", "U.S.Robotics Bell103", "U.S.Robotics USB Bell103"};
const QString kBell103 = QStringLiteral("U.S.Robotics Bell103");
constexpr int kIdsFixos = 2;  // profiles 1 and 2 are never deleted

// Looks only at the first occurrence of the letter, in the case given. A missing letter, a letter
// at the end of the text, or a next character outside 0 to 3 gives 0.
int digitoApos(const QString& texto, QChar letra) {
    const qsizetype p = texto.indexOf(letra);
    if (p < 0 || p + 1 >= texto.size()) return 0;
    const int d = texto[p + 1].digitValue();
    return d >= 0 && d <= 3 ? d : 0;
}

// Refuses empty text, signs and blanks. The limits Grava passes, 15 and 3 digits, also keep its
// later conversions to a 64-bit number and an int from overflowing.
bool soDigitos(const QString& texto, int maximo) {
    if (texto.isEmpty() || texto.size() > maximo) return false;
    for (QChar c : texto)
        if (!c.isDigit()) return false;
    return true;
}

// The conversion failure the window shows for an edit that is not a number.
QString naoNumero(const QString& texto) { return QStringLiteral("'%1' is not a valid integer value").arg(texto); }

}  // namespace

QStringList PecasConfiguracao(const QString& texto) { return texto.split(' ', Qt::SkipEmptyParts); }

TModemPadrao ModemPadraoDe(const QString& nome, const QString& texto) {
    TModemPadrao m;
    m.configuracao = PecasConfiguracao(texto);
    // Upper case serves only the tests below; the pieces keep the case they were stored in.
    const QString t = texto.toUpper();
    m.perfilBell103 = nome == kBell103;
    // Outside the Bell103 profile only S27=1 without +MS turns this off: "V0 S27=1" gives false,
    // "V0 S27=1 +MS=B103" gives true.
    m.discaComPontoEVirgula = !m.perfilBell103 && (!t.contains("S27=1") || t.contains("+MS"));
    return m;
}

// The command is passed with its leading blank, which keeps " M" from being found inside "+MS" and
// " L" inside "BELL". The result is in upper case whether or not anything was added.
QString AcrescentaComando(const QString& texto, const QString& comando) {
    const QString t = texto.toUpper();
    if (t.contains(comando)) return t;
    return t.endsWith(' ') ? t + comando.mid(1) : t + comando;  // one blank between commands
}

// With "V0 M1 L2", " M" and "3", the value starts at index 4 and its separator ends at 6, giving
// "V0 M3 L2". A value at the end of the text gains a trailing blank, which AcrescentaComando
// allows for.
QString TrocaValorComando(const QString& texto, const QString& comando, const QString& valor) {
    const QString t = texto.toUpper();
    const qsizetype p = t.indexOf(comando);
    if (p < 0) return t;
    const qsizetype inicio = p + comando.size();
    qsizetype fim = t.indexOf(' ', inicio);
    fim = fim < 0 ? t.size() : fim + 1;  // the value and its separator
    return t.left(inicio) + valor + ' ' + t.mid(fim);
}

QString AplicaAltoFalante(const QString& texto, TAltoFalante a, const QString& segundosPausa) {
    const std::pair<QString, QString> comandos[] = {
        {" M", QString::number(a.altoFalante)}, {" L", QString::number(a.volume)}, {" S8=", segundosPausa}};
    QString t = texto;
    // Each command is added if missing and then given its value, so the replacement always finds
    // it. From "E0" with 1, 2 and a pause of 2 the text grows to "E0 M1 ", "E0 M1 L2 " and "E0 M1
    // L2 S8=2 "; PecasConfiguracao skips the last blank.
    for (const auto& [comando, valor] : comandos) t = TrocaValorComando(AcrescentaComando(t, comando), comando, valor);
    return t;
}

TAltoFalante LeAltoFalante(const QString& texto) { return {digitoApos(texto, 'M'), digitoApos(texto, 'L')}; }

QList<TPerfilModem> TPerfisModem::Perfis() {
    const dados::TClientDataSet l =
        m_acesso.ExecutaLeitura("select ID_MODEM, NOME_MODEM, PADRAO, STRING_CONFIG from MODEMS order by ID_MODEM");
    QList<TPerfilModem> perfis;
    for (int i = 0; i < l.RecordCount(); ++i)
        perfis << TPerfilModem{l.Valor(i, "ID_MODEM").toInt(), l.Valor(i, "NOME_MODEM").toString(),
                               l.Valor(i, "PADRAO").toString().toUpper() == "S",
                               l.Valor(i, "STRING_CONFIG").toString()};
    return perfis;
}

TConfigDiscagem TPerfisModem::LeConfig() {
    const dados::TClientDataSet l = m_acesso.ExecutaLeitura(
        "select PORTA_SERIAL, MODO_DISCAGEM, CHECKPAUSATEL, DIGITOLIGACAOEXTERNA, SEGUNDOSPAUSA from CONFIG");
    if (l.IsEmpty()) return {};
    // Only the exact text ATDT reads as false here; an empty or other value gives true.
    return {l.Valor(0, "PORTA_SERIAL").toInt(), l.Valor(0, "MODO_DISCAGEM").toString() != "ATDT",
            l.Valor(0, "CHECKPAUSATEL").toString() == "T", l.Valor(0, "DIGITOLIGACAOEXTERNA").toString(),
            l.Valor(0, "SEGUNDOSPAUSA").toString()};
}

// CONFIG is treated as a table of one row: the update has no condition, and without a row it
// changes nothing.
void TPerfisModem::GravaPorta(int numero) { m_acesso.ExecutaSQL("update CONFIG set PORTA_SERIAL = ?", {numero}); }

bool TPerfisModem::NomeFixo(const QString& nome) { return kNomesFixos.contains(nome); }

void TPerfisModem::InsereModensFabrica() {
    for (const TPerfilFabrica& p : kPerfisFabrica) InsereModem(p.nome, p.configuracao);
}

void TPerfisModem::InsereModem(const QString& nome, const QString& configuracao) {
    const int n = m_acesso.ExecutaLeitura("select count(*) QTDE from MODEMS where NOME_MODEM = ?", {nome})
                      .Valor(0, "QTDE")
                      .toInt();
    // A profile already stored under this name keeps its configuration, so the factory profiles
    // can be inserted again without undoing edits.
    if (n > 0) return;
    m_acesso.ExecutaSQL(
        "insert into MODEMS (ID_MODEM, NOME_MODEM, PADRAO, STRING_CONFIG) values (gen_id(GEN_MODEMS_ID, 1), ?, 'N', ?)",
        {nome, configuracao});
}

TModemPadrao TPerfisModem::CarregaModemPadrao() {
    // Should several rows carry the mark, the lowest ID_MODEM is taken.
    const dados::TClientDataSet linhas = m_acesso.ExecutaLeitura(
        "select NOME_MODEM, STRING_CONFIG from MODEMS where PADRAO = ? order by ID_MODEM", {"S"});
    if (linhas.IsEmpty()) return {{}, false, true};
    return ModemPadraoDe(linhas.Valor(0, "NOME_MODEM").toString(), linhas.Valor(0, "STRING_CONFIG").toString());
}

void TPerfisModem::DefinePadrao(int idModem) {
    m_acesso.EmTransacao([&] {
        // One statement sets the mark and clears the others. The id must exist, since an unknown
        // one leaves every profile at 'N'.
        m_acesso.ExecutaSQL("update MODEMS set PADRAO = case when ID_MODEM = ? then 'S' else 'N' end", {idModem});
    });
}

// Fills motivo only when the profile is the default; a missing row or a fixed profile returns
// false and leaves it untouched. motivo may be null.
bool TPerfisModem::Apaga(int idModem, QString* motivo) {
    const dados::TClientDataSet linha =
        m_acesso.ExecutaLeitura("select NOME_MODEM, PADRAO from MODEMS where ID_MODEM = ?", {idModem});
    if (linha.IsEmpty()) return false;
    if (linha.Valor(0, "PADRAO").toString() == "S") {
        if (motivo)
            *motivo = QStringLiteral(
                "Não é permitido deletar um modem padrão!\rPara deletar esse modem defina um outro como padrão.");
        return false;
    }
    // The name is checked as well as the id, because InsereModem takes ids from a generator and a
    // fixed name may stand under a higher one.
    if (idModem <= kIdsFixos || NomeFixo(linha.Valor(0, "NOME_MODEM").toString())) return false;
    m_acesso.ExecutaSQL("delete from MODEMS where ID_MODEM = ?", {idModem});
    return true;
}

// Returns an empty text on success, otherwise the message for the first edit that failed its
// check.
QString TPerfisModem::Grava(const TEdicaoModem& e) {
    // Every edit is checked before anything is written.
    if (!soDigitos(e.digitoExterno, 15)) return naoNumero(e.digitoExterno);
    if (!soDigitos(e.segundosPausa, 3)) return naoNumero(e.segundosPausa);
    m_acesso.EmTransacao([&] {
        const QString padrao = e.padrao ? "S" : "N";
        QVariant id = e.idModem ? QVariant(*e.idModem) : QVariant();
        if (!id.isValid()) {
            // The id is drawn before the row is made, so that the update below serves new and
            // existing profiles alike.
            id = m_acesso.ExecutaLeitura("select gen_id(GEN_MODEMS_ID, 1) ID from RDB$DATABASE").Valor(0, "ID");
            m_acesso.ExecutaSQL("insert into MODEMS (ID_MODEM) values (?)", {id});
        }
        m_acesso.ExecutaSQL("update MODEMS set NOME_MODEM = ?, STRING_CONFIG = ?, PADRAO = ? where ID_MODEM = ?",
                            {e.nome, e.configuracao, padrao, id});
        if (e.padrao) m_acesso.ExecutaSQL("update MODEMS set PADRAO = 'N' where ID_MODEM <> ?", {id});
        // Read after the update, so a profile just made default is rewritten from its new text.
        // When the edited profile is not the default, the speaker and pause values go to the one
        // that is.
        const dados::TClientDataSet padroes =
            m_acesso.ExecutaLeitura("select ID_MODEM, STRING_CONFIG from MODEMS where PADRAO = 'S'");
        for (int i = 0; i < padroes.RecordCount(); ++i)
            m_acesso.ExecutaSQL(
                "update MODEMS set STRING_CONFIG = ? where ID_MODEM = ?",
                {AplicaAltoFalante(padroes.Valor(i, "STRING_CONFIG").toString(), e.altoFalante, e.segundosPausa),
                 padroes.Valor(i, "ID_MODEM")});
        m_acesso.ExecutaSQL(
            "update CONFIG set MODO_DISCAGEM = ?, CHECKPAUSATEL = ?, DIGITOLIGACAOEXTERNA = ?, SEGUNDOSPAUSA = ?",
            {e.pulso ? "ATDP" : "ATDT", e.pausa ? "T" : "F", e.digitoExterno.toLongLong(), e.segundosPausa.toInt()});
    });
    return {};
}

}  // namespace enlace
