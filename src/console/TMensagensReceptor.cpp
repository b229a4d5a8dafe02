#include "console/TMensagensReceptor.h"

#include <utility>

namespace console {

namespace {

const QByteArray Etiqueta = "KRV";

// How many bytes at the end of texto may begin a "KRV" tag cut by the read.
qsizetype InicioDeEtiqueta(const QByteArray& texto) {
    for (qsizetype n = qMin(texto.size(), Etiqueta.size() - 1); n > 0; --n)
        if (texto.endsWith(Etiqueta.first(n))) return n;
    return 0;
}

// Whether texto begins with the tag, or is a beginning of it.
bool ComecaComEtiqueta(const QByteArray& texto) { return texto.startsWith(Etiqueta) || Etiqueta.startsWith(texto); }

}  // namespace

QList<QByteArray> TMensagensReceptor::Recebe(const QByteArray& leitura) {
    QList<QByteArray> mensagens;
    QByteArray texto = std::exchange(m_pendente, {});
    if (!texto.isEmpty() && !ComecaComEtiqueta(texto + leitura.first(qMin(leitura.size(), Etiqueta.size())))) {
        mensagens << texto;  // no tag after all: a message of its own
        texto.clear();
    }
    texto += leitura;
    const qsizetype inicioEtiqueta = InicioDeEtiqueta(texto);
    m_pendente = texto.right(inicioEtiqueta);
    texto.chop(inicioEtiqueta);

    qsizetype inicio = 0;
    while (inicio < texto.size()) {
        qsizetype fim = texto.indexOf(Etiqueta, inicio + 1);
        if (fim < 0) fim = texto.size();
        mensagens << texto.sliced(inicio, fim - inicio);
        inicio = fim;
    }
    return mensagens;
}

QByteArray TMensagensReceptor::Silencio() { return std::exchange(m_pendente, {}); }

}  // namespace console
