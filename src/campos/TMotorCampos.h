#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <span>

#include "campos/CodecCampo.h"
#include "campos/TAreaImagem.h"
#include "campos/TCampo.h"

namespace campos {

// Why the editor shows an image: identity fields (MAC, serial) are copied from
// the display image into the working image only when it came from the device
// or the database, never from a file or a default programming.
enum class EMotivo { Leitura, Banco, Arquivo, Padrao };

inline constexpr int kTodasPaginas = -1;

// The binding engine: the values of an editor's fields live here, without
// widgets, bound to the working image (what is saved and sent) and the display
// image (what was loaded) by the rows of a field table.
//
// - exibe decodes each field in force from the display image, keeps the value
//   and writes its normalised bytes into the working image. A coded value that
//   the field's (gated) list does not hold keeps its bytes, and the list shows
//   no item. Bytes no field covers are never touched.
// - altera caps, encodes and writes one field, then runs its named rule.
// - aplicaPortoes decides which fields, list items and check boxes are present
//   and which width is in force; carrega applies them from the loaded image's
//   version byte before it shows, at every load.
class TMotorCampos : public QObject {
    Q_OBJECT
public:
    using TRegra = std::function<void(TMotorCampos&, const QString& nome)>;

    // Throws std::invalid_argument when a row lies outside the image.
    // `posicaoVersao` is the byte index of the firmware version byte (-1: the
    // image has none, its gates see version 0).
    TMotorCampos(std::span<const TCampo> tabela, TAreaImagem trabalho, TAreaImagem tela, int produto,
                 int posicaoVersao = -1, QObject* parent = nullptr);

    void registraRegra(const QString& regra, TRegra acao);
    void defineProdutoArmazenado(int produto);

    void aplicaPortoes(int produto, int versao, int produtoArmazenado);
    // Every field of `codec` takes `largura` in place of its row's (the
    // passwords' four or six digits); the widgets follow as after a gate change.
    void defineLargura(ECodec codec, int largura);
    void carrega(EMotivo motivo);
    void exibe(int pagina, EMotivo motivo);
    // The value as it now stands (invalid when the field refused it).
    QVariant altera(const QString& nome, const QVariant& valor);
    // The widgets show `valor`; the images keep their bytes until the field
    // is changed.
    void mostraValor(const QString& nome, const QVariant& valor) { guarda(nome, valor); }

    QVariant valor(const QString& nome) const { return m_valores.value(nome); }
    QString texto(const QString& nome) const;
    bool presente(const QString& nome) const;
    QStringList nomes() const { return m_ordem; }
    const TCampo* campo(const QString& nome) const;
    // The item number of a repeated field's instance (0 for a single field).
    int item(const QString& nome) const { return m_instancias.value(nome).n; }
    // The field item after the gates: width in force, present items and boxes.
    TVistaCampo vista(const QString& nome) const;
    const TEstadoPortoes& portoes() const { return m_portoes; }

signals:
    void valorMudou(const QString& nome);
    void portoesMudaram();

private:
    struct TInstancia {
        const TCampo* campo = nullptr;
        int n = 0;
    };
    void exibeItem(const QString& nome, EMotivo motivo);
    void copiaIdentidade(const TVistaCampo& vista);
    void guarda(const QString& nome, const QVariant& valor);

    std::span<const TCampo> m_tabela;
    TAreaImagem m_trabalho;
    TAreaImagem m_tela;
    int m_posicaoVersao;
    TEstadoPortoes m_portoes;
    QStringList m_ordem;
    QHash<QString, TInstancia> m_instancias;
    QHash<QString, QVariant> m_valores;
    QHash<QString, TRegra> m_regras;
    QHash<int, int> m_larguras;  // by codec
};

}  // namespace campos
