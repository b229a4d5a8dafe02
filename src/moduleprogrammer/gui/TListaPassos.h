#pragma once

#include <QListWidget>

#include "moduleprogrammer/TTesteAutomatico.h"

namespace t520 {

// The step list of a jig test: each line cleared, current, done or failed.
class TListaPassos : public QListWidget {
    Q_OBJECT
public:
    explicit TListaPassos(const QStringList& linhas, QWidget* parent = nullptr);

    void mostra(const TTesteAutomatico& teste);
};

}  // namespace t520
