#pragma once

#include <QByteArray>
#include <QList>

#include "link/ConfereResposta.h"
#include "link/TTemposEnlace.h"

namespace enlace {

// What one read from the receiving program's programmer port brought.
struct TLeituraRelay {
    QList<QByteArray> respostas;   // whole replies of our device, "KRV" first, identifier removed
    bool atividade = false;        // text other than "@" from our device or the receiving program
    bool vinculado = false;        // the greeting was accepted with this read
    bool onLine = false;           // the device came on line with this read
    QByteArray listaDispositivos;  // "KRV" 0xDD and the device list
};

// Reads the relay stream: the keep-alive "@", the receiving program's own
// answers ("KRV" with 0xC7, 0xE6, 0xD5 or 0xDD) and device messages ("KRV",
// the device identifier, the reply). Only messages that carry exactly our
// identifier are taken; the identifier is removed and the reply cut whole by
// its length. Other devices' messages are dropped. A "KRV" 0xC7 accepts the
// greeting, and after that means "on line" only once the on-line query went
// out. Device replies before the device is on line are dropped.
class TLeitorRelay {
public:
    TLeitorRelay(QByteArray identificador, qint64 parcialMaximoMs)
        : m_identificador(std::move(identificador)), m_parcialMaximoMs(parcialMaximoMs) {}

    void defineContexto(TContextoResposta contexto) { m_contexto = contexto; }
    void consultaEnviada() { m_consultaEnviada = true; }
    // A frame goes out: what was not cut is dropped.
    void limpa() { m_buffer.clear(); }
    // The link was dropped or the editor disconnected.
    void desvincula();

    TLeituraRelay recebe(const QByteArray& bytes, qint64 agoraMs);

    bool Vinculado() const { return m_vinculado; }
    bool DispositivoOnLine() const { return m_onLine; }

private:
    // One step of the cut; false when more bytes are needed.
    bool cortaUm(TLeituraRelay& leitura);
    void respostaDoReceptor(quint8 resposta, TLeituraRelay& leitura);

    QByteArray m_identificador;
    qint64 m_parcialMaximoMs;
    TContextoResposta m_contexto;
    QByteArray m_buffer;
    qint64 m_inicioParcialMs = 0;
    bool m_vinculado = false;
    bool m_consultaEnviada = false;
    bool m_onLine = false;
};

}  // namespace enlace
