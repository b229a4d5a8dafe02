/*
 * Saves an editor model to an INI file and loads it back, with kChaves driving both directions: an
 * entry's position in that table is its key name. Button states travel packed in two integers,
 * built by flagsOpcoes and flagsBandas and unpacked by aplicaOpcoes and aplicaFlags. Loading first
 * decides the login length, then applies the keys in ascending order, so a later key can override
 * an earlier one. The module bytes without a field go through salvaOcultos and abreOcultos, after
 * the numbered keys.
 */
#include "moduleprogrammer/ArquivoProgramacao.h"

#include <algorithm>
#include <array>

#include "moduleprogrammer/LayoutsImagem.h"
#include "moduleprogrammer/TModeloModulo.h"
#include "platform/IniFile.h"

namespace t520 {

namespace {

// Where a key's value comes from: a named text field, one of the two packed integers, or the
// client name or IMEI, which have accessors of their own.
enum class Valor { Campo, Opcoes, Bandas, Cliente, Imei };

struct TChave {
    Valor valor;
    const char* campo = nullptr;  // for Valor::Campo
};

// Keys "0" to "29" in order.
constexpr auto kChaves = std::to_array<TChave>({
    {Valor::Campo, "edtIP1"},
    {Valor::Campo, "edtIP2"},
    {Valor::Campo, "edtAPN1"},
    {Valor::Campo, "edtAPN2"},
    {Valor::Campo, "edtLogin1"},
    {Valor::Campo, "edtSenha1"},
    {Valor::Campo, "edtLogin2"},
    {Valor::Campo, "edtSenha2"},
    {Valor::Campo, "edtPorta1"},
    {Valor::Campo, "edtPorta2"},
    {Valor::Campo, "edtPIN1"},
    {Valor::Campo, "edtPIN2"},
    {Valor::Opcoes},
    {Valor::Campo, "edtKeepAlive"},
    {Valor::Campo, "edtEnvioEvento"},
    {Valor::Campo, "edtFaltaLT"},
    {Valor::Campo, "edtDownload"},
    {Valor::Campo, "edtIntervSuper"},
    {Valor::Campo, "edtEventoLT"},
    {Valor::Campo, "edtConta"},
    {Valor::Campo, "edtEnvioEvento"},
    {Valor::Campo, "edtEventoEnt1"},
    {Valor::Campo, "edtEventoEnt2"},
    {Valor::Campo, "edtEventoFalhaLT"},
    {Valor::Campo, "edtEventoSupAlarme"},
    {Valor::Campo, "edtTempPGM1"},
    {Valor::Campo, "EdtTempPGM2"},
    {Valor::Cliente},
    {Valor::Imei},
    {Valor::Bandas},
});

// A bit of a flag key: the button selected when it is set, and when it is clear.
struct TBit {
    int mascara;
    const char* ligado;
    const char* desligado;  // nullptr: the check box is unticked
};

// Bits 0-1 are left to kModosPGM1. These masks belong to the file only: retention is inverted and
// dual mode sits elsewhere in the module's own option block, so the two tables cannot be shared.
constexpr auto kBitsOpcoes = std::to_array<TBit>({
    {0x04, "optPGM2_SW", "optPGM2_Online"},
    {0x08, "optArmazenarBuffer", "optNaoArmazenarBuffer"},
    {0x10, "optEnviarContaPainel", "optEnviarContaModulo"},
    {0x20, "optPGM1comRet", "optPGM1semRet"},
    {0x40, "optPGM2comRet", "optPGM2semRet"},
    {0x80, "chkModoDuplo", nullptr},
});

constexpr auto kBitsBandas = std::to_array<TBit>({
    {0x01, "optFreq850_1900_1", "optFreq900_1800_1"},
    {0x02, "optFreq850_1900_2", "optFreq900_1800_2"},
});

// Bits 0-1: PGM 1 with the telephone line (0), by software (1), panel supervision (2).
constexpr auto kModosPGM1 = std::to_array<const char*>({"optPGM1_LT", "optPGM1_SW", "optPGM1_TT"});

// Only the "set" button is consulted: with optPGM2_SW and chkModoDuplo marked, the options give
// 0x04 | 0x80 = 132.
template <class Bits>
int flags(const TModeloModulo& m, const Bits& bits) {
    int f = 0;
    for (const TBit& b : bits)
        if (m.marcado(b.ligado)) f |= b.mascara;
    return f;
}

template <class Bits>
void aplicaFlags(TModeloModulo& m, const Bits& bits, int f) {
    for (const TBit& b : bits) {
        // A clear bit of a button pair has to mark the opposite button; a check box has no
        // opposite, so it takes the bit itself, ticked or unticked.
        if (b.desligado && !(f & b.mascara))
            m.marca(b.desligado);
        else
            m.marca(b.ligado, f & b.mascara);
    }
}

// For example 134 (0x86) selects optPGM1_TT, optPGM2_SW and chkModoDuplo, and the "clear" button
// of the four other pairs.
void aplicaOpcoes(TModeloModulo& m, int f) {
    // Bit 1 means supervision, else bit 0 command by software, else the telephone line.
    m.marca(kModosPGM1[(f & 0x02) ? 2 : (f & 0x01) ? 1 : 0]);
    aplicaFlags(m, kBitsOpcoes, f);
}

// The positions of edtLogin1 and edtLogin2 in kChaves; they must follow that table.
constexpr auto kChavesLogin = std::to_array<const char*>({"4", "6"});

platform::IniFile arquivo(const QString& caminho) {
    return platform::IniFile(caminho, platform::IniFile::CodePage::Windows1252);
}

// The bytes no field shows, as the module last gave them: a section of their
// own, which readers of section "Prog" pass over.
const QString kSecaoOcultos = QStringLiteral("BytesModulo");
const QString kChaveLayout = QStringLiteral("Layout");
constexpr auto kNomesLayout = std::to_array<std::pair<TLayout, const char*>>(
    {{TLayout::Padrao, "Padrao"}, {TLayout::Versao13, "Versao13"}, {TLayout::Nesko, "Nesko"}});

// A layout without an entry gives an empty name, which abreOcultos matches to nothing.
QString nomeDoLayout(TLayout layout) {
    for (const auto& [l, nome] : kNomesLayout)
        if (l == layout) return QString::fromLatin1(nome);
    return {};
}

void salvaOcultos(const TBytesGuardados& guardados, platform::IniFile& ini) {
    const TLayout layout = guardados.layout();
    for (int b : blocosComOcultos(layout)) {
        // Blocks are numbered from 0 here and in the file, but the store is asked by write letter.
        const QByteArray dados = guardados.bloco(layout, char(kPrimeiraEscrita + b));
        if (dados.isEmpty()) continue;
        // Written only beside a block that has data, so a model that never got module bytes adds
        // no section. Repeating it for the next block writes the same value.
        ini.writeString(kSecaoOcultos, kChaveLayout, nomeDoLayout(layout));
        ini.writeString(kSecaoOcultos, QString::number(b), QString::fromLatin1(dados.toHex().toUpper()));
    }
}

void abreOcultos(TBytesGuardados& guardados, const platform::IniFile& ini) {
    const QString nome = ini.readString(kSecaoOcultos, kChaveLayout, {});
    for (const auto& [layout, nomeLayout] : kNomesLayout) {
        // A missing or unknown layout name matches no entry, and the stored bytes stay untouched.
        if (nome != QLatin1String(nomeLayout)) continue;
        for (int b : blocosComOcultos(layout)) {
            const QByteArray dados =
                QByteArray::fromHex(ini.readString(kSecaoOcultos, QString::number(b), {}).toLatin1());
            // A missing key decodes to no bytes and must not replace a block already held.
            if (!dados.isEmpty()) guardados.defineBloco(layout, b, dados);
        }
    }
}

}  // namespace

bool nomeDeClienteValido(const TModeloModulo& m) {
    const QString nome = m.cliente();
    if (nome.isEmpty() || m.clienteCinza() || nome == TModeloModulo::kPlaceholderCliente) return false;
    const QChar c = nome.front();
    // Plain ASCII ranges: a name starting with an accented letter or a digit is refused.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

QString nomeComExtensao(const QString& nome) { return nome.contains(QLatin1String(".ini")) ? nome : nome + ".ini"; }

int flagsOpcoes(const TModeloModulo& m) {
    int f = 0;
    // The mode is a number, not a mask: it is assigned before the other bits are joined, and with
    // no button marked it stays 0.
    for (std::size_t modo = 0; modo < kModosPGM1.size(); ++modo)
        if (m.marcado(kModosPGM1[modo])) f = int(modo);
    return f | flags(m, kBitsOpcoes);
}

int flagsBandas(const TModeloModulo& m) { return flags(m, kBitsBandas); }

void salvaProgramacao(const TModeloModulo& m, const QString& caminho) {
    platform::IniFile ini = arquivo(caminho);
    // Keys "14" and "20" both hold edtEnvioEvento, so the same text is written twice.
    for (std::size_t chave = 0; chave < kChaves.size(); ++chave) {
        const TChave& k = kChaves[chave];
        QString valor;
        switch (k.valor) {
            case Valor::Campo: valor = m.texto(k.campo); break;
            case Valor::Opcoes: valor = QString::number(flagsOpcoes(m)); break;
            case Valor::Bandas: valor = QString::number(flagsBandas(m)); break;
            case Valor::Cliente: valor = m.cliente(); break;
            case Valor::Imei: valor = m.imei(); break;
        }
        ini.writeString(kSecaoProg, QString::number(chave), valor);
    }
    salvaOcultos(m.guardados(), ini);
    ini.save();
}

void abreProgramacao(TModeloModulo& m, const QString& caminho) {
    const platform::IniFile ini = arquivo(caminho);
    const bool bandas = m.modo().serial || m.modo().nesko;
    // A login longer than the standard layout's comes from a file of the longer
    // layout: the fields take it whole, and a write cuts it only where it must.
    m.defineLoginsLongos(std::ranges::any_of(kChavesLogin, [&](const char* chave) {
        // One long login is enough to widen both. This must come before the loop, which cuts each
        // text to the field's current size.
        return ini.readString(kSecaoProg, chave, {}).size() > TModeloModulo::kLoginCurto;
    }));
    for (std::size_t chave = 0; chave < kChaves.size(); ++chave) {
        const TChave& k = kChaves[chave];
        const QString nome = QString::number(chave);
        const QString valor = ini.readString(kSecaoProg, nome, {});
        switch (k.valor) {
            case Valor::Campo:
                m.defineTexto(k.campo, valor.left(m.tamanho(k.campo)));
                // The carrier is chosen from the text the field ended up with, after the cut and
                // the field's own rules, not from the raw file value.
                if (QLatin1String(k.campo).startsWith(QLatin1String("edtAPN")))
                    m.SelecionaOperadoraPorAPN(k.campo, m.texto(k.campo));
                break;
            case Valor::Opcoes: aplicaOpcoes(m, ini.readInteger(kSecaoProg, nome, 0)); break;
            case Valor::Bandas:
                // Otherwise the key is skipped and the bands in the editor stay as they are.
                if (bandas) aplicaFlags(m, kBitsBandas, ini.readInteger(kSecaoProg, nome, 0));
                break;
            case Valor::Cliente: m.defineCliente(valor); break;
            case Valor::Imei: m.defineImei(valor); break;
        }
    }
    abreOcultos(m.guardados(), ini);
}

}  // namespace t520
