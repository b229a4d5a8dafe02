/*
 * Turns the data of wireless sensors, keypads and remote controls into rows of three in-memory
 * tables. Each public writer chooses the device kind, table and error text and supplies a lambda
 * that builds the row; the shared template asks for a grid update, runs the lambda and stores its
 * result, or reports the error text if an exception arises. Zone and user names are read from the
 * programmer's text controls at the moment of writing, so the row holds whatever those controls
 * give then.
 */
#include "link/TDispositivosSemFio.h"

#include "link/ModelosDispositivos.h"

namespace enlace {

namespace {

// Used for keypads as well as sensors. The accented letters are the reason both texts go through
// QString::fromUtf8.
const char kErroSensores[] =
    "Ocorreu um erro ao receber as informações.\rSe o problema continuar, entre em contato com o suporte técnico.";
const char kErroControles[] =
    "Pode ter ocorrido um erro no recebimento das informações.\rClique no botão atualizar para receber as "
    "informações novamente!";

}  // namespace

// These names are repeated as keys in the maps built by the writers, so a column must be renamed
// in both places. QVariantMap sorts by key, so the column order is given only here. The window
// interface is held by reference and must outlive this object.
TDispositivosSemFio::TDispositivosSemFio(IJanelasProgramador& janelas)
    : virtualTableSensor({"TIPO", "VERSAO", "NUM_SERIE_PK", "ESTADO", "BAT_FRACA", "ZONA", "NIVEL_SINAL", "NOME_ZONA",
                          "ID_PAINEL", "ARQUIVO_TXT", "DATAHORA"}),
      virtualTableTeclado({"TIPO", "VERSAO", "NUM_SERIE_PK", "BAT_FRACA", "ID_PAINEL", "ARQUIVO_TXT", "ESTADO",
                           "ENDERECO", "SINAL", "ULTIMA_TRANSMISSAO", "AC"}),
      virtualTableControle({"TIPO", "VERSAO", "NUM_SERIE_PK", "BAT_FRACA", "NOME_USUARIO", "ID_PAINEL", "USUARIO",
                            "TECLA1", "TECLA2", "TECLA3", "TECLA4", "ARQUIVO_TXT"}),
      m_janelas(janelas) {}

// The row comes as a callable so that its conversions run inside the try block; a finished map
// would have thrown in the caller, before the handler existed. When `linha` throws, Grava is not
// reached and no row is added. The grid update is requested first, whatever the outcome, and
// exceptions not derived from std::exception pass through to the caller.
template <class Linha>
void TDispositivosSemFio::grava(TTipoDispositivo tipo, TTabelaDispositivos& tabela, const QString& erro, Linha linha) {
    m_janelas.AtualizaGradeDispositivos(tipo);
    try {
        tabela.Grava(linha());
    } catch (const std::exception&) {
        m_janelas.MostraErroDispositivos(erro);
    }
}

void TDispositivosSemFio::GravaSensor(const TDadosSensor& d, const QVariant& idPainel) {
    const auto tipo = TTipoDispositivo::Sensor;
    // Capturing by reference works because grava calls the lambda before it returns; storing it
    // for later would leave dangling references. The zone name depends on a control called
    // "edtIdentificacao" plus the zone's digits, so those control names are part of the contract.
    grava(tipo, virtualTableSensor, QString::fromUtf8(kErroSensores), [&] {
        return QVariantMap{
            {"TIPO", ModeloPorSerie(tipo, d.serie)},
            {"VERSAO", VersaoDispositivo(d.versao)},
            {"NUM_SERIE_PK", d.serie},
            {"ESTADO", EstadoSensor(d.estado)},
            {"BAT_FRACA", BateriaFraca(tipo, d.bateria)},
            {"ZONA", d.zona},
            {"NIVEL_SINAL", NivelSinal(tipo, d.sinal)},
            {"NOME_ZONA", m_janelas.TextoControle("edtIdentificacao" + DoisDigitos(d.zona))},
            {"ID_PAINEL", idPainel},
            {"ARQUIVO_TXT", d.arquivo},
            {"DATAHORA", DataHoraDispositivo(d.dia, d.mes, d.ano, d.hora, d.minuto, d.segundo)},
        };
    });
}

void TDispositivosSemFio::GravaTeclado(const TDadosTeclado& d, const QVariant& idPainel) {
    const auto tipo = TTipoDispositivo::Teclado;
    // Signal and date use the same conversions as the sensor's, but are stored as SINAL and
    // ULTIMA_TRANSMISSAO instead of NIVEL_SINAL and DATAHORA.
    grava(tipo, virtualTableTeclado, QString::fromUtf8(kErroSensores), [&] {
        return QVariantMap{
            {"TIPO", ModeloPorSerie(tipo, d.serie)},
            {"VERSAO", VersaoDispositivo(d.versao)},
            {"NUM_SERIE_PK", d.serie},
            {"BAT_FRACA", BateriaFraca(tipo, d.bateria)},
            {"ID_PAINEL", idPainel},
            {"ARQUIVO_TXT", d.arquivo},
            {"ESTADO", EstadoTeclado(d.estado)},
            {"ENDERECO", EnderecoTeclado(d.endereco)},
            {"SINAL", NivelSinal(tipo, d.sinal)},
            {"ULTIMA_TRANSMISSAO", DataHoraDispositivo(d.dia, d.mes, d.ano, d.hora, d.minuto, d.segundo)},
            {"AC", AcTeclado(d.ac)},
        };
    });
}

void TDispositivosSemFio::GravaControle(const TDadosControle& d, const QVariant& idPainel) {
    const auto tipo = TTipoDispositivo::Controle;
    // The name lookup sits inside the lambda so that a failure there is also reported with the
    // text for controls.
    grava(tipo, virtualTableControle, QString::fromUtf8(kErroControles), [&] {
        const QString usuario = DoisDigitos(d.usuario);
        // User "00" is the master and has a control of its own; "05" reads "edtNomeUsuario05".
        const QString nome = usuario == "00" ? m_janelas.TextoControle("edtNomeMestre")
                                             : m_janelas.TextoControle("edtNomeUsuario" + usuario);
        return QVariantMap{
            {"TIPO", ModeloPorSerie(tipo, d.serie)},
            {"VERSAO", VersaoDispositivo(d.versao)},
            {"NUM_SERIE_PK", d.serie},
            {"BAT_FRACA", BateriaFraca(tipo, d.bateria)},
            {"NOME_USUARIO", nome},
            {"ID_PAINEL", idPainel},
            {"USUARIO", usuario},
            {"TECLA1", d.tecla1},
            {"TECLA2", d.tecla2},
            {"TECLA3", d.tecla3},
            {"TECLA4", d.tecla4},
            {"ARQUIVO_TXT", d.arquivo},
        };
    });
}

}  // namespace enlace
