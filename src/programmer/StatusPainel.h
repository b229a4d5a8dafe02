#pragma once

#include <QString>
#include <QtGlobal>

namespace programador {

// The decoded status of a 70-block panel (products 4, 5, 6, 30 and 43), one
// letter per item as the monitor paints it.
struct StatusPainel {
    QString Zonas;             // 20: 'A' open, 'F' closed, 'I' bypassed
    QString ZonasInibiveis;    // 20: 'T' may be bypassed, 'F' not
    QString ZonasHabilitadas;  // 20: 'T' enabled, 'F' disabled
    QString BitsParticoes;     // 4: bits 0-3 of the partition byte, 'F' set, 'A' clear
    int EstadoParticaoA = 0;   // 0 disarmed, 1 armed, 3 armed stay
    int EstadoParticaoB = 0;
    QString PGMs;             // 4: 'F' on, 'A' off
    QString PGMsHabilitadas;  // 4: 'T' enabled, 'F' not
    QChar ParticaoBAtiva;     // 'T' in use, 'F' not
    QChar SireneBAtiva;
    QString Problemas;       // 16, trouble 1 first: 'P' trouble, 'O' none; 11 is never set
    QString Conexoes;        // 2: 'P' up, 'O' down
    QString Sirenes;         // 2: 'P' sounding, 'O' silent
    QChar SenhaSeisDigitos;  // 'P' 6 digits, 'O' 4
    QChar ProblemaModuloCelular;
    quint8 NivelBateria = 0;
    quint8 NivelSinal = 0;
    QString DataHoraPainel;  // "dd/mm/20yy hh:mm:ss"

    // The values a monitor window starts from: 'D' letters, zero readings.
    static StatusPainel Inicial();

    // Trouble n (1-16) is set.
    bool Problema(int n) const { return Problemas.at(n - 1) == u'P'; }
};

inline StatusPainel StatusPainel::Inicial() {
    StatusPainel s;
    s.Zonas = s.ZonasInibiveis = s.ZonasHabilitadas = QString(20, u'D');
    s.BitsParticoes = s.PGMs = s.PGMsHabilitadas = QString(4, u'D');
    s.ParticaoBAtiva = s.SireneBAtiva = s.SenhaSeisDigitos = s.ProblemaModuloCelular = u'D';
    s.Problemas = QString(16, u'D');
    s.Conexoes = s.Sirenes = QString(2, u'D');
    return s;
}

}  // namespace programador
