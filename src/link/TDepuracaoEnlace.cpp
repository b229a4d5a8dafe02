/*
 * Counts the events of a link and turns its traffic into log lines, masking passwords before any
 * text is built. Sent and received bytes each pass through their own masking function, then become
 * one Latin-1 line and one hexadecimal line, which are both emitted by signal and returned to the
 * caller. The stop flag silences the log lines but not the counting, and the methods that change
 * counters announce it by a separate signal.
 */
#include "link/TDepuracaoEnlace.h"

namespace enlace {

namespace {
constexpr quint8 kInicioQuadro = 0xB3;
constexpr quint8 kIdentificacao = 0x74;
constexpr int kInicioSenha = 2;
constexpr int kBytesSenha = 3;
constexpr char kMascara = '*';

// The LK70's greeting answer: "KRV", its model byte and the two bytes of its
// master password.
constexpr int kRespostaSaudacaoLK70 = 6;
constexpr int kInicioSenhaLK70 = 4;

// The exact size comes first, so index 3 is in range, and so are the two offsets that
// RecebidoMascarado overwrites.
bool ehSaudacaoLK70(const QByteArray& r) {
    return r.size() == kRespostaSaudacaoLK70 && r.startsWith("KRV") && (quint8(r[3]) == 0xBB || quint8(r[3]) == 0x13);
}

bool ehIdentificacao(const QByteArray& q) {
    return q.size() > 1 && quint8(q[0]) == kInicioQuadro && quint8(q[1]) == kIdentificacao;
}
}  // namespace

QByteArray TDepuracaoEnlace::Mascarado(const QByteArray& quadro) {
    if (!ehIdentificacao(quadro)) return quadro;
    QByteArray m = quadro;
    // Offsets 2, 3 and 4 are masked as far as the frame reaches. An 8-byte frame loses 2, 3, 4 and
    // its last byte, 7, while 5 and 6 stay readable; a 4-byte frame loses only 2 and 3.
    for (int i = kInicioSenha; i < kInicioSenha + kBytesSenha && i < m.size(); ++i) m[i] = kMascara;
    if (m.size() > kInicioSenha + kBytesSenha) m[m.size() - 1] = kMascara;  // the check byte would tell them
    return m;
}

QString TDepuracaoEnlace::Hexadecimal(const QByteArray& bytes) {
    QString s;
    // The cast keeps bytes from 0x80 up from being taken as negative where char is signed. 0x0A
    // gives "[0A] ", with the padding zero and the trailing blank.
    for (char c : bytes) s += QStringLiteral("[%1] ").arg(quint8(c), 2, 16, QChar('0')).toUpper();
    return s;
}

void TDepuracaoEnlace::registra(bool envio, const QStringList& linhas) {
    if (!linhas.isEmpty()) emit Registro(envio, linhas);
}

// Counting comes before the stop test, so a send made while logging is stopped still enters the
// total that Percentual divides by. Both lines are built from the masked copy.
QStringList TDepuracaoEnlace::Enviado(const QByteArray& texto, bool pular) {
    if (!pular) {
        ++Enviados;
        emit ContadoresMudaram();
    }
    if (PararDeReceber) return {};
    const QByteArray m = Mascarado(texto);
    const QStringList linhas{QStringLiteral("Comando Enviado: ") + QString::fromLatin1(m),
                             QStringLiteral("Comd. TX: ") + Hexadecimal(m)};
    registra(true, linhas);
    return linhas;
}

QByteArray TDepuracaoEnlace::RecebidoMascarado(const QByteArray& resposta) {
    if (!ehSaudacaoLK70(resposta)) return resposta;
    QByteArray m = resposta;
    m[kInicioSenhaLK70] = m[kInicioSenhaLK70 + 1] = kMascara;
    return m;
}

QStringList TDepuracaoEnlace::Recebido(const QByteArray& texto) {
    if (PararDeReceber) return {};
    const QByteArray m = RecebidoMascarado(texto);
    const QStringList linhas{QStringLiteral("RX: ") + QString::fromLatin1(m),
                             QStringLiteral("Comd. rx: ") + Hexadecimal(m)};
    registra(false, linhas);
    return linhas;
}

void TDepuracaoEnlace::RespostaModem(int codigo) {
    if (!PararDeReceber) registra(false, {QStringLiteral("RX modem: %1").arg(codigo)});
}

void TDepuracaoEnlace::Conta(TOcorrenciaEnvio ocorrencia) {
    switch (ocorrencia) {
        case TOcorrenciaEnvio::RespostaCorreta: ++RxCorreto; break;
        case TOcorrenciaEnvio::TempoEsgotado: ++ErroTimeout; break;
        case TOcorrenciaEnvio::CheckErrado: ++ErroCheckSum; break;
        case TOcorrenciaEnvio::Ocupado: ++ErroTX; break;
    }
    emit ContadoresMudaram();
}

// The junk moves 0xB3 away from offset 0, and Mascarado recognises a frame only there, so pass the
// plain frame to Enviado, not this result. With "AB" as junk, B3 74 becomes 41 42 B3 74.
QByteArray TDepuracaoEnlace::ComLixo(const QByteArray& quadro) const {
    if (!JanelaVisivel || quadro.isEmpty() || quint8(quadro[0]) != kInicioQuadro) return quadro;
    return LixoTX.toLatin1() + quadro;
}

void TDepuracaoEnlace::FimTransferencia() {
    // Nothing is emitted unless a start was marked. The mark is kept, so a second call measures
    // from the same start: marked at 1000, calls at 4500 and 5000 give 3500 and 4000.
    if (m_inicioTransferencia) emit TempoTransferencia(m_clock.elapsedMs() - *m_inicioTransferencia);
}

void TDepuracaoEnlace::ZeraEnviados() {
    Enviados = RxCorreto = ErroTimeout = ErroTX = ErroCheckSum = 0;
    emit ContadoresMudaram();
}

void TDepuracaoEnlace::Zera(TContadorDepuracao contador) {
    switch (contador) {
        // Returns instead of breaking because ZeraEnviados already emits the signal. The other
        // counts are cleared too, as they are shown as shares of the sent count.
        case TContadorDepuracao::Enviados: return ZeraEnviados();
        case TContadorDepuracao::RxCorreto: RxCorreto = 0; break;
        case TContadorDepuracao::ErroTimeout: ErroTimeout = 0; break;
        case TContadorDepuracao::ErroTX: ErroTX = 0; break;
        case TContadorDepuracao::ErroCheckSum: ErroCheckSum = 0; break;
    }
    emit ContadoresMudaram();
}

}  // namespace enlace
