/*
 * Decodes a 70-block panel's working image into two column maps, one for the panel and one for its
 * users. The version is settled in estado first, then estado is asked which layouts apply, and
 * those answers and the product steer the later branches. Fixed columns come from the tables, and
 * a TLeitor pairs the image with the map it fills. Along the way the editor is told which zone
 * names and options address to use. Columns that do not apply are left out, so a key may be
 * absent.
 */
#include "link/ImagemParaRegistro.h"

#include "link/CodificacaoImagem.h"
#include "link/Conversoes.h"
#include "link/NomesZonas.h"

namespace enlace {

namespace {

struct TCampoByte {
    const char* coluna;
    int bloco, offset;
};

// Columns that take one image byte as it stands.
const TCampoByte kBytes[] = {
    {"COM_NUMERO_RING", 51, 5},         {"TEMP_ENTRADA_A", 34, 0},          {"TEMP_SAIDA_A", 34, 2},
    {"TEMP_DISPARO_A", 34, 3},          {"TEMP_AUTO_ARME_A", 34, 5},        {"TEMP_ENTRADA_B", 34, 15},
    {"TEMP_SAIDA_B", 34, 17},           {"TEMP_DISPARO_B", 34, 18},         {"TEMP_AUTO_ARME_B", 34, 20},
    {"TEMP_ACIONA_PGM1", 35, 0},        {"TEMP_ACIONA_PGM2", 35, 2},        {"TEMP_ACIONA_PGM3", 35, 3},
    {"TEMP_ACIONA_PGM4", 35, 5},        {"TEMP_ZONA_INTELIGENTE", 35, 6},   {"TEMP_FALTA_AC", 35, 8},
    {"TEMP_AUTO_TESTE", 35, 9},         {"TEMP_SENHA_TEMPORARIA1", 35, 12}, {"TEMP_SENHA_TEMPORARIA2", 35, 14},
    {"TEMP_SENHA_TEMPORARIA3", 35, 15}, {"OPCOES_LINHA_TELEFONICA", 49, 3}, {"OPCOES_PANICO", 49, 8},
    {"OPCOES_EVENTOS_REPORTE", 49, 5},  {"OPCOES_P_TECLADO1", 49, 17},      {"OPCOES_P_TECLADO2", 49, 18},
    {"OPCOES_P_TECLADO3", 49, 20},      {"OPCOES_P_TECLADO4", 49, 21},
};

// The hours of the panels that have programmed PGM and auto-arm times.
const TCampoByte kHoras[] = {
    {"HORA_ACIONA_PGM1", 37, 0},     {"HORA_ACIONA_PGM2", 37, 3},     {"HORA_ACIONA_PGM3", 37, 6},
    {"HORA_ACIONA_PGM4", 37, 9},     {"HORA_DESACIONA_PGM1", 37, 12}, {"HORA_DESACIONA_PGM2", 37, 15},
    {"HORA_DESACIONA_PGM3", 37, 18}, {"HORA_DESACIONA_PGM4", 37, 21}, {"HORA_AUTO_TESTE", 36, 0},
    {"HORA_AUTO_ARME_A", 36, 3},     {"HORA_AUTO_ARME_B", 36, 6},
};

// Ports and PINs: four hexadecimal digits without "F".
const TCampoByte kHexas[] = {
    {"COM_PORTA_IP1", 51, 9},       {"COM_PIN1", 51, 3}, {"COM_PORTA_IP2", 51, 12}, {"COM_PIN2", 51, 6},
    {"COM_PORTA_ETHERNET", 51, 15},
};

struct TCampoTexto {
    const char* coluna;
    int bloco, offset, tamanho;
};

// These fields run across block ends and are packed without gaps: 18 bytes from block 53, offset
// 18 end at block 54, offset 11, and the next field starts at offset 12. Changing one length means
// moving its neighbours.
const TCampoTexto kTextosOperadora[] = {
    {"COM_APN2", 6, 0, 48},
    {"COM_USER_OPERADORA1", 53, 0, 18},
    {"COM_USER_OPERADORA2", 54, 12, 18},
    {"COM_SENHA_OPERADORA1", 53, 18, 18},
    {"COM_SENHA_OPERADORA2", 55, 6, 18},
};

// The data module's phone fields (the 70-block editor's edits hold the same).
const TCampoByte kTelefones[] = {
    {"COM_TELEFONE1_P_REPORT", 48, 0},       {"COM_TELEFONE2_P_REPORT", 48, 12},
    {"COM_TELEFONE_P_CALL_BACK", 43, 12},    {"COM_TELEFONE1_DO_DISCADOR_A", 44, 0},
    {"COM_TELEFONE2_DO_DISCADOR_A", 44, 12}, {"COM_TELEFONE1_DO_DISCADOR_B", 45, 0},
    {"COM_TELEFONE2_DO_DISCADOR_B", 45, 12}, {"COM_TELEFONE1_P_SMS_A", 46, 0},
    {"COM_TELEFONE2_P_SMS_A", 46, 12},       {"COM_TELEFONE1_P_SMS_B", 47, 0},
    {"COM_TELEFONE2_P_SMS_B", 47, 12},
};

QString dois(int n) { return QString::number(n).rightJustified(2, '0'); }

// Reads one image and writes one column map. It keeps references to both, so they must outlive it;
// storing a column twice keeps the last value.
class TLeitor {
public:
    TLeitor(const TImagem& imagem, QVariantMap& colunas) : m_imagem(imagem), m_colunas(colunas) {}

    int byte(int bloco, int offset) const { return m_imagem[Posicao(bloco, offset)]; }
    void poe(const QString& coluna, const QVariant& valor) { m_colunas.insert(coluna, valor); }
    void poeByte(const TCampoByte& c) { poe(c.coluna, byte(c.bloco, c.offset)); }
    void poeHora(const QString& coluna, int bloco, int offset) {
        const auto hora = LeHora(m_imagem, bloco, offset);
        // Without a valid hour the column is still stored, as a null value of type QTime, so the
        // key exists and keeps its type.
        poe(coluna, hora ? QVariant(*hora) : QVariant(QMetaType(QMetaType::QTime)));
    }
    void poeTextoCampo(const QString& coluna, int bloco, int offset, int tamanho) {
        poe(coluna, LeTextoCampo(m_imagem, bloco * 256 + offset, tamanho));
    }

private:
    const TImagem& m_imagem;
    QVariantMap& m_colunas;
};

// For these products the hour columns and, in the v11 layout, the PGM attribute columns are left
// out altogether rather than stored empty.
bool semHorasDePgm(int produto) { return produto == 30 || produto == 43; }

// The duress digit as one hexadecimal digit, "F" for none.
QString digitoCoacao(int valor) { return valor <= 9 ? QString::number(valor) : "F"; }

}  // namespace

TColunasRegistro ImagemParaRegistro(TEstadoProgramacao& estado, IJanelasProgramador& janelas) {
    const TImagem& img = estado.MatrizPC;
    const int produto = estado.Produto;
    const quint8 versao = VersaoDaImagem(img);
    // Replaces an unset version before estado is asked for its layouts, and before the value is
    // passed on for the zone names and the version text. Using the raw versao further down would
    // bring 0xFF back.
    estado.VersaoParametro = versao == 0xFF ? 0x10 : versao;
    const bool v11 = estado.UsaLayoutV11();
    const bool opcoesV2 = estado.UsaOpcoesV2Registro();

    TColunasRegistro r;
    TLeitor p(img, r.painel);
    p.poe("ID_GRUPO", 3);
    p.poe("PRODUTO", produto);
    p.poe("CAD_CODIGO_PC", LeCodigo(img, 50, 9));
    p.poe("CAD_CODIGO_PAINEL", LeCodigo(img, 50, 6));
    p.poe("CAD_CHK_ENGANA_SEC_ELETRONICA", "F");
    p.poe("CAD_TEMPO_ENGANA_SEC_SOFTWARE", 0);
    p.poe("CAD_NUM_DIG_COACAO", digitoCoacao(p.byte(49, 15)));
    p.poe("COM_CONTA_PARTICAO_A", LeCodigo(img, 50, 0));
    p.poe("COM_CONTA_PARTICAO_B", LeCodigo(img, 50, 3));
    for (const TCampoByte& c : kBytes) p.poeByte(c);
    p.poe("TEMP_ENGANA_SECRETARIA", 0);
    p.poe("LIXEIRA", "F");

    const int zonas = produto == 4 || produto == 30 || produto == 43 ? 12 : 20;
    // Each attribute takes a three-byte step, eight to a block: zone 12 is at block 11 / 8 = 1,
    // offset 3 * (11 % 8) = 9.
    for (int n = 1; n <= zonas; ++n) p.poe("ZONA_ATRIB_Z" + dois(n), LeAtributo(img, (n - 1) / 8, 3 * ((n - 1) % 8)));

    // Zone names and LCD messages are read only in the v11 layout and while no 147-block editor
    // exists; otherwise their columns are missing from the map.
    if (!janelas.ExisteEditor147() && v11) {
        janelas.AjustaNomesZonas(estado.VersaoParametro, produto);
        const int nomes = produto == 30 || produto == 43 ? 12 : 20;
        for (int n = 1; n <= nomes; ++n) {
            const auto lugar = LugarNomeZona(n, estado.VersaoParametro, produto);
            p.poe("ZONA" + dois(n) + "_NOME", LeTextoCampo(img, lugar->tag, lugar->tamanho));
        }
        for (int n = 1; n <= 2; ++n) {
            const auto lugar = LugarMensagemLcd(n);
            p.poe("LCD_MENSAGEM" + QString::number(n), LeTextoCampo(img, lugar->tag, lugar->tamanho));
        }
    }

    // Exactly one of the two option columns is stored, and the editor gets the matching tag:
    // 0x3100 is block 49, offset 0, and 0x3102 is offset 2. In the V2 form the byte at offset 0 is
    // the low one, so 0x34 followed by 0x12 gives 0x1234.
    if (opcoesV2) {
        janelas.DefineTagOpcoesGerais(0x3100);
        p.poe("OPCOES_GERAIS_V2_0", p.byte(49, 1) * 256 + p.byte(49, 0));
    } else {
        janelas.DefineTagOpcoesGerais(0x3102);
        p.poe("OPCOES_GERAIS", p.byte(49, 2));
    }
    if (v11)
        p.poe("OPCOES_ZONAS_SIRENE_V11", p.byte(49, 7) * 256 + p.byte(49, 6));
    else
        p.poe("OPCOES_ZONAS_SIRENE", p.byte(49, 6));

    if (!semHorasDePgm(produto))
        for (const TCampoByte& c : kHoras) p.poeHora(c.coluna, c.bloco, c.offset);
    for (const TCampoByte& c : kHexas) p.poe(c.coluna, LeHexa(img, c.bloco * 256 + c.offset));

    // The two layouts keep the same columns in different places, so they cannot be mixed. In v11
    // the 48 bytes of COM_APN1 fill blocks 4 and 5, while the other layout reads its PGM
    // attributes from block 5 and COM_APN1 from block 60.
    if (v11) {
        if (!semHorasDePgm(produto)) {
            const int pgm[] = {9, 11, 12, 14};
            for (int i = 0; i < 4; ++i) p.poe("OPCOES_ATRIB_PGM" + QString::number(i + 1), p.byte(49, pgm[i]));
        }
        p.poe("VERSAO_DO_PRODUTO", VersaoParaTexto(estado.VersaoParametro, produto));
        // The 36-byte addresses share block 39: the first ends at its offset 11 and the second
        // starts at offset 12.
        p.poeTextoCampo("COM_IP_DESTINO1", 38, 0, 36);
        p.poeTextoCampo("COM_IP_DESTINO2", 39, 12, 36);
        p.poeTextoCampo("COM_APN1", 4, 0, 48);
        p.poe("COM_CABECALHO_SMS", LeTexto(img, 43 * 256, 9));
        p.poe("COM_HABILITACAO_REPORTE", p.byte(62, 0));
        p.poeHora("HORA_RONDA_INICIO", 36, 9);
        p.poeHora("HORA_RONDA_TERMINO", 36, 12);
        p.poe("TEMP_RONDA_INTERVALO", p.byte(35, 17));
        p.poe("TEMP_RONDA_DURACAO", p.byte(35, 18));
    } else {
        p.poeTextoCampo("COM_IP_DESTINO1", 56, 0, 48);
        p.poeTextoCampo("COM_IP_DESTINO2", 58, 0, 48);
        p.poeTextoCampo("COM_APN1", 60, 0, 48);
        p.poe("COM_CABECALHO_SMS", LeTexto(img, 42 * 256, 24));
        p.poe("COM_HABILITACAO_REPORTE", p.byte(41, 0));
        const int pgm[] = {18, 20, 21, 23};
        for (int i = 0; i < 4; ++i) p.poe("OPCOES_ATRIB_PGM" + QString::number(i + 1), p.byte(5, pgm[i]));
    }

    if (opcoesV2) {
        p.poe("TEMP_TESTE_MEIO_SECUNDARIO", p.byte(35, 20));
        p.poe("TEMP_FALTA_LT", p.byte(35, 11));
        p.poeHora("HORA_NAO_MOVIM_AUTOARME_INICIO", 36, 15);
        p.poeHora("HORA_NAO_MOVIM_AUTOARME_TERMINO", 36, 18);
    }

    for (const TCampoTexto& c : kTextosOperadora) p.poeTextoCampo(c.coluna, c.bloco, c.offset, c.tamanho);
    for (const TCampoByte& c : kTelefones) p.poe(c.coluna, LeTelefone(img, c.bloco * 16 + c.offset));

    TLeitor u(img, r.usuarios);
    // Password slots are three bytes apart from block 8 on, so slot 100 is at block 20, offset 9.
    // The first and last slots go to the panel's map; slots 2 to 99 become SENHA01 to SENHA98, one
    // number lower than the slot.
    for (int i = 1; i <= 100; ++i) {
        const QString senha = LeSenha(img, 8 + (i - 1) / 8, 3 * ((i - 1) % 8));
        if (i == 1)
            p.poe("USU_SENHA_MESTRE", senha);
        else if (i == 100)
            p.poe("USU_SENHA_INSTALADOR", senha);
        else
            u.poe("SENHA" + dois(i - 1), senha);
    }
    // User attributes use the same three-byte spacing from block 21, without the shift by one:
    // ATRIBUTOS98 is at block 33, offset 3.
    for (int k = 1; k <= 98; ++k) u.poe("ATRIBUTOS" + dois(k), LeAtributo(img, 21 + (k - 1) / 8, 3 * ((k - 1) % 8)));
    return r;
}

}  // namespace enlace
