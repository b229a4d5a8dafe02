#include "sim/SimModem.h"

#include "sim/Bytes.h"

namespace sim {

namespace {
const QByteArray kOK("0\r");
const QByteArray kConnect("1\r");
}  // namespace

QList<QByteArray> SimModem::recebe(const QByteArray& bytes) {
    if (mudo) return {};
    m_buffer += bytes;
    if (m_dados) return dados();
    return linhas();
}

// Command mode: each line up to its CR is one command.
QList<QByteArray> SimModem::linhas() {
    QList<QByteArray> saida;
    qsizetype fim;
    while ((fim = m_buffer.indexOf('\r')) >= 0) {
        const QByteArray linha = m_buffer.left(fim).trimmed();
        m_buffer.remove(0, fim + 1);
        saida += comando(linha);
    }
    // "+++" with no CR in command mode is answered too (the line was already down).
    if (m_buffer == "+++") {
        m_buffer.clear();
        saida << kOK;
    }
    return saida;
}

// A command starts at its "AT": what comes before it on the line is not
// read (a "+++" sent in command mode, say). A dial with ";" stays in command
// mode (OK); a plain dial waits for the test.
QList<QByteArray> SimModem::comando(const QByteArray& linha) {
    const qsizetype inicio = linha.toUpper().indexOf("AT");
    if (inicio < 0) return {};
    comandos << linha.mid(inicio);
    const QByteArray c = comandos.last().toUpper();
    if (c.startsWith("ATD") && !c.endsWith(';')) return {};
    if (c == "ATA") return {};
    return {kOK};
}

QByteArray SimModem::conecta() {
    m_dados = true;
    m_buffer.clear();
    return kConnect;
}

// Data mode: "+++" goes back to command mode, where the rest is read;
// frames go to the panel.
QList<QByteArray> SimModem::dados() {
    QList<QByteArray> saida;
    if (m_buffer.startsWith("+++")) {
        m_dados = false;
        m_buffer.remove(0, 3);
        return QList<QByteArray>{kOK} + linhas();
    }
    if (m_lk70) {
        saida += m_lk70->recebe(m_buffer);
        m_buffer.clear();
        return saida;
    }
    while (m_buffer.size() >= 2) {
        const int n = byteEm(m_buffer, 0) == 0xB3 ? SimPainelProgramacao::tamanhoQuadro(byteEm(m_buffer, 1)) : 1;
        if (m_buffer.size() < n) break;
        saida += m_painel->recebe(m_buffer.left(n)).escritas;
        m_buffer.remove(0, n);
    }
    return saida;
}

}  // namespace sim
