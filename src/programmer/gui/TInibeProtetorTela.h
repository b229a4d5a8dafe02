#pragma once

#include <QObject>
#include <optional>

namespace programador {

// Keeps the desktop's screen saver from starting while the programmer runs,
// through the desktop's standard call (org.freedesktop.ScreenSaver on the
// session bus). Where no desktop answers it does nothing.
class TInibeProtetorTela : public QObject {
    Q_OBJECT
public:
    explicit TInibeProtetorTela(QObject* parent = nullptr);
    ~TInibeProtetorTela() override;

private:
    std::optional<uint> m_cookie;
};

}  // namespace programador
