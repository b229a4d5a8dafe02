#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

// An INI file as the programs share it: 8-bit text, one section per "[name]" line, "key=value" lines, written with CRLF
// and read with CRLF or LF. Section and key names are kept byte for byte (they may hold letters such as "Ç"); they are
// matched without regard to case, as INI files always were. Lines it does not change (other keys, sections, comments)
// are written back as they were.
class IniFile {
public:
    // The 8-bit code page of the file's text: the shared config.ini is
    // ISO-8859-1; the module programmer's files are Windows-1252, as Windows
    // programs write them.
    enum class CodePage { Latin1, Windows1252 };

    // Reads the file when it exists; a missing or unreadable file reads empty.
    explicit IniFile(QString path, CodePage codePage = CodePage::Latin1);

    bool hasSection(const QString& section) const { return sectionLine(section) >= 0; }
    std::optional<QString> value(const QString& section, const QString& key) const;
    QString readString(const QString& section, const QString& key, const QString& fallback) const;
    int readInteger(const QString& section, const QString& key, int fallback) const;

    // Replaces the key's line or adds it (creating the section when missing).
    void writeString(const QString& section, const QString& key, const QString& value);

    // Writes the file whole, atomically; a new file is readable by its owner
    // only. Throws std::runtime_error when the file cannot be written.
    void save() const;

private:
    int sectionLine(const QString& section) const;
    int sectionEnd(int headerLine) const;
    int keyLine(const QString& section, const QString& key) const;

    QString m_path;
    CodePage m_codePage;
    QStringList m_lines;  // decoded, without line ends
};

}  // namespace platform
