/*
 * Keeps the whole file in memory as a list of decoded lines and answers each lookup by scanning
 * that list; there is no parsed index. The constructor fills the list, the readers find their line
 * through keyLine, and writeString edits or inserts lines in memory. Nothing reaches the disk
 * until save encodes the list again, so a change without a save is lost with the object.
 */
#include "platform/IniFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <stdexcept>

namespace platform {

namespace {
QString trimmed(const QString& s) { return s.trimmed(); }

bool isSectionHeader(const QString& line) {
    const QString t = trimmed(line);
    return t.startsWith('[') && t.endsWith(']');
}

QString sectionName(const QString& line) {
    const QString t = trimmed(line);
    return t.mid(1, t.size() - 2).trimmed();
}

// The key of a "key=value" line, or a null string for any other line.
QString keyOf(const QString& line) {
    // The first '=' ends the key, so a value may itself hold '=': "a=b=c" is key "a" with value
    // "b=c".
    const int eq = line.indexOf('=');
    if (eq < 0 || line.trimmed().startsWith(';')) return {};
    return line.left(eq).trimmed();
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

const char* encodingName(IniFile::CodePage codePage) {
    return codePage == IniFile::CodePage::Windows1252 ? "windows-1252" : "ISO-8859-1";
}
}  // namespace

IniFile::IniFile(QString path, CodePage codePage) : m_path(std::move(path)), m_codePage(codePage) {
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = file.readAll();
    QStringDecoder decode(encodingName(m_codePage));
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        m_lines << decode.decode(line);
    }
    // Text that ends in a line break splits into one extra empty piece: "a\r\nb\r\n" gives "a",
    // "b" and "". Without dropping it, each load and save would add a blank line, as save ends
    // every line with CRLF.
    if (!m_lines.isEmpty() && m_lines.last().isEmpty()) m_lines.removeLast();
}

int IniFile::sectionLine(const QString& section) const {
    for (int i = 0; i < m_lines.size(); ++i)
        if (isSectionHeader(m_lines[i]) && sameName(sectionName(m_lines[i]), section)) return i;
    return -1;
}

// One past the section's last line: the index of the next header, or the size of the list for the
// last section.
int IniFile::sectionEnd(int headerLine) const {
    int i = headerLine + 1;
    while (i < m_lines.size() && !isSectionHeader(m_lines[i])) ++i;
    return i;
}

// The first section of that name and the first matching key in it win; a later section with the
// same name is not searched.
int IniFile::keyLine(const QString& section, const QString& key) const {
    const int header = sectionLine(section);
    if (header < 0) return -1;
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i)
        if (sameName(keyOf(m_lines[i]), key)) return i;
    return -1;
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const {
    const int line = keyLine(section, key);
    if (line < 0) return std::nullopt;
    return m_lines[line].mid(m_lines[line].indexOf('=') + 1).trimmed();
}

QString IniFile::readString(const QString& section, const QString& key, const QString& fallback) const {
    return value(section, key).value_or(fallback);
}

// A missing key, an empty value, text such as "12x" and a number too large for int all give the
// fallback.
int IniFile::readInteger(const QString& section, const QString& key, int fallback) const {
    bool ok = false;
    const int n = readString(section, key, QString()).toInt(&ok);
    return ok ? n : fallback;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    const QString line = key + '=' + value;
    const int existing = keyLine(section, key);
    if (existing >= 0) {
        // The whole line is replaced, spacing and letter case of the key included: writing "key"
        // as 6 over "Key = 5" leaves "key=6".
        m_lines[existing] = line;
        return;
    }
    const int header = sectionLine(section);
    if (header < 0) {
        m_lines << '[' + section + ']' << line;
        return;
    }
    // After the section's last non-blank line.
    int at = sectionEnd(header);
    while (at > header + 1 && m_lines[at - 1].trimmed().isEmpty()) --at;
    // With the header at 0, a key at 1, a blank at 2 and the next header at 3, the new line goes
    // in at 2 and the blank still parts the sections.
    m_lines.insert(at, line);
}

void IniFile::save() const {
    QByteArray bytes;
    QStringEncoder encode(encodingName(m_codePage));
    for (const QString& line : m_lines) bytes += QByteArray(encode.encode(line)) + "\r\n";
    // Asked before the commit, which creates the file.
    const bool existed = QFile::exists(m_path);
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + m_path.toStdString() + ": " + file.errorString().toStdString());
    if (!existed) file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(bytes);
    // QSaveFile remembers a failed write and makes commit fail, so the write above needs no check;
    // the old file then stays in place.
    if (!file.commit())
        throw std::runtime_error("cannot write " + m_path.toStdString() + ": " + file.errorString().toStdString());
}

}  // namespace platform
