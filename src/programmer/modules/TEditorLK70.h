#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "campos/TAreaImagem.h"
#include "campos/TMotorCampos.h"
#include "programmer/modules/TabelaLK70.h"

namespace programador {

// A field check's refusal: the page and field it points at, the balloon's
// text and how long it shows.
struct TRecusaLK70 {
    int pagina;
    QString campo;
    QString texto;
    int ms;
    bool operator==(const TRecusaLK70&) const = default;
};

// What the periodic-test choice sets: the text of both unit labels (empty
// when the test is disabled) and whether the auto-test fields are enabled.
struct TUnidadesTesteLK70 {
    QString unidade;
    bool habilitado;
    bool operator==(const TUnidadesTesteLK70&) const = default;
};
TUnidadesTesteLK70 UnidadesTesteLK70(const QString& item);

// The LK70 image and its fields, without widgets. Three images of 25 bytes
// (the standard model uses 23): the working image the fields build (saved,
// written and compared), the module's (last read or loaded; the fields show
// it) and the saved one (the basis of change detection). The model chooses the
// field table; switching it builds the engine again over the same images.
class TEditorLK70 : public QObject {
    Q_OBJECT
public:
    static const QString kSenhaCurta;
    static const QString kFoneInvalido;
    static constexpr int kBalaoMs = 5000;
    static constexpr int kBalaoFoneMs = 7000;
    static constexpr int kTamanhoMaximo = campos::kTamanhoLK70Kesli;

    explicit TEditorLK70(QObject* parent = nullptr);
    ~TEditorLK70() override;

    bool ModeloKesli() const { return m_kesli; }
    // Only the table and the fields change; the working image is rebuilt at
    // the next read.
    void DefineModelo(bool kesli);
    // From a greeting reply: byte 3 = 0x13 the Kesli model, any other the
    // standard one; an empty reply changes nothing.
    void ConfiguraModelo(const QByteArray& resposta);
    int Tamanho() const { return TamanhoLK70(m_kesli); }
    int BytesExtras() const { return BytesExtrasLK70(m_kesli); }
    const TIndicesLK70& Indices() const { return IndicesLK70(m_kesli); }

    campos::TMotorCampos& Motor() const { return *m_motor; }
    QString Texto(const QString& campo) const { return m_motor->texto(campo); }

    // The working image at the model's size.
    QByteArray Matriz() const;
    QByteArray MatrizModulo() const;
    // Up to 25 bytes into the module's image.
    void DefineMatrizModulo(const QByteArray& bytes);
    // Every field from the module's image.
    void ExibeMatriz();
    // Every field's change rule again, account first: the whole working image.
    void AtualizaMatriz();
    // The working image followed by the XOR of its bytes.
    QByteArray MontaQuadroEscrita() const;
    void GuardaMatrizSalva() { m_salva = m_trabalho; }
    bool MatrizAlterada() const { return m_salva != m_trabalho; }

    // The checks before a write (and a save) on the texts the fields show
    // (by default the engine's): a password of one to three digits, a
    // monitoring phone whose '*' or '#' does not open the number (the engine
    // keeps such a number out of the image).
    using TTextoMostrado = std::function<QString(const QString& campo)>;
    std::optional<TRecusaLK70> ConfereEscrita(const TTextoMostrado& mostrado = {}) const;
    TUnidadesTesteLK70 UnidadesTeste() const { return UnidadesTesteLK70(Texto(campolk70::kTestePeriodico)); }

signals:
    // The engine was built again for the other model: bind the widgets anew.
    void modeloMudou();
    void unidadesMudaram();

private:
    void criaMotor();

    using TImagem = std::array<quint8, kTamanhoMaximo>;
    bool m_kesli = false;
    TImagem m_trabalho{};
    TImagem m_modulo{};
    TImagem m_salva{};
    std::unique_ptr<campos::TMotorCampos> m_motor;
};

}  // namespace programador
