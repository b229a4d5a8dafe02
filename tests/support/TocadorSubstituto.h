#pragma once

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

// A stand-in for the sound player in a folder of its own: each start writes
// its process id to "inicios"; it then either takes whatever it is given into
// "recebido" until it is ended, or fails at once as the player does on a
// machine without a sound device.
class TocadorSubstituto {
public:
    enum class Modo { Toca, SemDispositivo };

    explicit TocadorSubstituto(Modo modo) {
        QFile script(programa());
        script.open(QIODevice::WriteOnly);
        script.write("#!/bin/sh\necho $$ >> \"$(dirname \"$0\")/inicios\"\n");
        if (modo == Modo::Toca)
            script.write("exec cat > \"$(dirname \"$0\")/recebido\"\n");
        else
            script.write(
                "echo 'ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default' >&2\n"
                "echo 'aplay: main:831: audio open error: No such file or directory' >&2\nexit 1\n");
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
    }

    QString programa() const { return m_pasta.filePath("tocador"); }
    // The process ids of the starts, in order.
    QStringList inicios() const { return ler("inicios").split('\n', Qt::SkipEmptyParts); }
    QByteArray recebido() const { return ler("recebido").toLatin1(); }

private:
    QString ler(const QString& nome) const {
        QFile f(m_pasta.filePath(nome));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    QTemporaryDir m_pasta;
};

}  // namespace testsupport
