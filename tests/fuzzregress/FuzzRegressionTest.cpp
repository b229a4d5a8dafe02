#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <ostream>

#include "FuzzCheck.h"
#include "FuzzTargets.h"

namespace fuzz {
void PrintTo(const FuzzTarget& target, std::ostream* os) { *os << target.name; }
}  // namespace fuzz

namespace {

// The files of fuzz/<folder>/<target>/, sorted by name.
QStringList inputsOf(const char* folder, const char* target) {
    const QDir dir(QStringLiteral(VELTRACOM_FUZZ_DIR "/%1/%2").arg(QLatin1String(folder), QLatin1String(target)));
    QStringList files;
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) files << dir.filePath(name);
    return files;
}

// Runs one kept input; a violated check or an exception names the input.
void replay(const fuzz::FuzzTarget& target, const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray input = file.readAll();
    try {
        target.run(reinterpret_cast<const uint8_t*>(input.constData()), static_cast<size_t>(input.size()));
    } catch (const fuzz::CheckFailure& e) {
        ADD_FAILURE() << path.toStdString() << ": check failed at " << e.what();
    } catch (const std::exception& e) {
        ADD_FAILURE() << path.toStdString() << ": " << e.what();
    }
}

class FuzzInputs : public testing::TestWithParam<fuzz::FuzzTarget> {};

// Every input that once broke a target stays fixed.
TEST_P(FuzzInputs, KeptCrashInputsPass) {
    for (const QString& path : inputsOf("regressions", GetParam().name)) replay(GetParam(), path);
}

// The seeds pass too, and exist: an empty seed folder would mean a mistyped
// target name.
TEST_P(FuzzInputs, SeedsPass) {
    const QStringList seeds = inputsOf("corpus", GetParam().name);
    EXPECT_FALSE(seeds.isEmpty()) << "no seeds in fuzz/corpus/" << GetParam().name;
    for (const QString& path : seeds) replay(GetParam(), path);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzInputs, testing::ValuesIn(fuzz::allTargets()),
                         [](const testing::TestParamInfo<fuzz::FuzzTarget>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
