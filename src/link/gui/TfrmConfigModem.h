#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStandardItemModel>
#include <QWidget>

#include "link/TPerfisModem.h"
#include "platform/SerialPorts.h"
#include "widgets/ThemedDBGrid.h"

namespace enlace {

// The modem page of the settings: the serial port, the dialling mode and
// pause, and the modem profiles with the default one's speaker and volume.
// Every change goes through TPerfisModem.
class TfrmConfigModem : public QWidget {
    Q_OBJECT
public:
    TfrmConfigModem(TPerfisModem& perfis, const platform::MapaDePortas& mapa, QWidget* parent = nullptr);

    QComboBox cmbPortaSerial;
    QRadioButton rbTom, rbPulso;
    QCheckBox chkHabPausa;
    QLineEdit edtDigito, edtDuracao, edtNome, edtConfig;
    widgets::ThemedDBGrid DBGrdModens;
    QButtonGroup rgAltoFalante;
    QSlider tbVolume{Qt::Horizontal};
    QPushButton PNGBtnIncluir, PNGBtnEditar, PNGBtnGravar, PNGBtnCancelar, PngDefinirComoPadrao, PNGBtnApagar,
        PNGBtnFechar;

signals:
    // A message the window shows (also in a box): for tests.
    void Mensagem(const QString& texto);

private:
    void recarrega();
    void linhaAtual();
    int linhaCorrente() const { return DBGrdModens.currentIndex().row(); }
    void vaiParaLinha(int linha);
    // The profile current when an edit began; Cancelar and Gravar return to
    // it while it still exists.
    void guardaMarcador();
    void Retorna_BookMark();
    void AlternaEdicao(bool editando);
    void MostraAltoFalante();
    void gravar();
    void apagar();
    void mostra(const QString& texto, bool aviso);
    std::optional<TPerfilModem> perfilAtual() const;

    TPerfisModem& m_perfis;
    QList<TPerfilModem> m_lista;
    QStandardItemModel m_modelo;
    std::optional<int> m_marcador;
    bool m_novo = false;
    bool m_editando = false;
};

}  // namespace enlace
