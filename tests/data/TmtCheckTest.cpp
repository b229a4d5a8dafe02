/*
 * Pins the exact text of the messages that TmtCheck's checks throw in EmtCheckFailed, and that
 * checks which hold throw nothing. Both tests are tables of small lambdas: MensagemDe runs one and
 * turns its outcome into a string, which is compared with the expected message or with "(passed)".
 * The fixture sets a Brazilian default locale around each test, since numbers inside the messages
 * follow it.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <QTemporaryFile>
#include <functional>

#include "data/TmtCheck.h"

using namespace dados;

// Named, so that the class names in the messages are predictable.
namespace amostra {
// The virtual destructor makes the family polymorphic, which dynamic_cast and typeid need to find
// an object's real class through a base pointer. TDerivada and TOutra are siblings, so neither
// descends from the other.
struct TBase {
    virtual ~TBase() = default;
};
struct TDerivada : TBase {};
struct TOutra : TBase {};
}  // namespace amostra

using namespace amostra;

namespace {

// Returns the message of a failed check, or "(passed)" if nothing was thrown. Any other exception
// type is not caught here and fails the calling test.
QString MensagemDe(const std::function<void()>& check) {
    try {
        check();
    } catch (const EmtCheckFailed& e) {
        // Both ways of reading the error must give the same text.
        EXPECT_STREQ(e.what(), e.message().toStdString().c_str());
        return e.message();
    }
    return "(passed)";
}

// Runs with the decimal comma of the receiver's process format.
class CheckMessages : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    // The default locale belongs to the whole process, so it is put back to C; otherwise later
    // tests would also format numbers with a comma.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

}  // namespace

// The layout is "method : value (content) failed test : condition". IntEquals(3, 5, "V", "C", "M")
// gives "M : V (3) failed test : Must be equal to C (5)"; without "M" the text starts at "V". With
// no description, a numeric check leaves the name blank, so its message begins with a space, while
// IsTrue writes "Unnamed Value".
TEST_F(CheckMessages, FailedChecksNameMethodValueAndTest) {
    const TDerivada derivada;
    const TOutra outra;
    // A null with a static type, for the checks that must tell "no object" from "object of another
    // class".
    const TBase* nenhum = nullptr;
    struct Case {
        // Used only to identify the row when a comparison fails.
        const char* nome;
        // Stored now and run in the loop below; the objects captured by reference are locals of
        // this test, so they are still alive then.
        std::function<void()> check;
        QString mensagem;
    };
    // IsBetween excludes its bounds, so 1 and 16 both fail for 1 to 16, while IsBetweenOrEqualTo
    // fails only from outside, as with 17. For a null, IsDescendantOf reports the missing ancestry
    // but IsInstanceOf reports "Must be Assigned". An empty file name is refused under the name
    // TmtCheck.FileExists, not the caller's "M", and a folder does not count as a file.
    const Case cases[] = {
        {"IsTrue bare", [] { TmtCheck::IsTrue(false); }, "Unnamed Value failed test : Must be True"},
        {"IsFalse", [] { TmtCheck::IsFalse(true, "Flag", "M"); }, "M : Flag failed test : Must be False"},
        {"IntEquals", [] { TmtCheck::IntEquals(3, 5, "V", "C", "M"); },
         "M : V (3) failed test : Must be equal to C (5)"},
        {"IntNotEquals", [] { TmtCheck::IntNotEquals(4, 4, "V", "C"); },
         "V (4) failed test : Must not be equal to C (4)"},
        {"DoubleEquals", [] { TmtCheck::DoubleEquals(1.5, 2.25, "V", "C", "M"); },
         "M : V (1,5) failed test : Must be equal to C (2,25)"},
        {"DoubleNotEquals", [] { TmtCheck::DoubleNotEquals(0.1, 0.1); },
         " (0,1) failed test : Must not be equal to  (0,1)"},
        {"double, 15 digits, no grouping", [] { TmtCheck::IsPositive(-1234567.125, "D"); },
         "D (-1234567,125) failed test : Must be positive"},
        {"IsLessThan", [] { TmtCheck::IsLessThan(5, 5, "V", "C"); }, "V (5) failed test : Must be less than C (5)"},
        {"IsLessThanOrEqualTo", [] { TmtCheck::IsLessThanOrEqualTo(6.0, 5.5, "V", "C"); },
         "V (6) failed test : Must be less than or equal to C (5,5)"},
        {"IsGreaterThan", [] { TmtCheck::IsGreaterThan(5, 5, "V", "C"); },
         "V (5) failed test : Must be greater than C (5)"},
        {"IsGreaterThanOrEqualTo", [] { TmtCheck::IsGreaterThanOrEqualTo(4, 5, "V", "C"); },
         "V (4) failed test : Must be greater than or equal to C (5)"},
        {"IsBetween at low bound", [] { TmtCheck::IsBetween(1, 1, 16, "P", "L", "H", "M"); },
         "M : P (1) failed test : Must be between L (1) and H (16)"},
        {"IsBetween at high bound", [] { TmtCheck::IsBetween(16, 1, 16, "P", "L", "H"); },
         "P (16) failed test : Must be between L (1) and H (16)"},
        {"IsBetweenOrEqualTo outside", [] { TmtCheck::IsBetweenOrEqualTo(17, 1, 16, "P", "L", "H"); },
         "P (17) failed test : Must be between or equal to L (1) and H (16)"},
        {"IsNegative", [] { TmtCheck::IsNegative(0, "V"); }, "V (0) failed test : Must be negative"},
        {"IsZero", [] { TmtCheck::IsZero(2.5, "V"); }, "V (2,5) failed test : Must be equal to zero"},
        {"IsNotZero", [] { TmtCheck::IsNotZero(0, "Conta"); }, "Conta (0) failed test : Must not be equal to zero"},
        {"IsNotZero without description", [] { TmtCheck::IsNotZero(0); },
         " (0) failed test : Must not be equal to zero"},
        {"IsAssigned", [nenhum] { TmtCheck::IsAssigned(nenhum, "Disp", "M"); },
         "M : Disp failed test : Must be Assigned"},
        {"IsNotAssigned", [&outra] { TmtCheck::IsNotAssigned(&outra, "Disp"); },
         "Disp failed test : Must not be Assigned"},
        {"IsSameInstance", [&] { TmtCheck::IsSameInstance(&outra, &derivada, "A", "B"); },
         "A failed test : Must be the same instance as B"},
        {"IsNotSameInstance", [&] { TmtCheck::IsNotSameInstance(&outra, &outra, "A", "B"); },
         "A failed test : Must not be the same instance as B"},
        {"IsDescendantOf none", [nenhum] { TmtCheck::IsDescendantOf<TBase>(nenhum, "Obj"); },
         "Obj failed test : Must be a descendant of amostra::TBase"},
        {"IsDescendantOf other branch", [&outra] { TmtCheck::IsDescendantOf<TDerivada>(&outra, "Obj"); },
         "Obj failed test : Must be a descendant of amostra::TDerivada"},
        {"IsNotDescendantOf", [&derivada] { TmtCheck::IsNotDescendantOf<TBase>(&derivada, "Obj"); },
         "Obj (amostra::TDerivada) failed test : Must not be a descendant of amostra::TBase"},
        {"IsInstanceOf", [&derivada] { TmtCheck::IsInstanceOf<TBase>(&derivada, "Obj"); },
         "Obj (amostra::TDerivada) failed test : Must be an instance of amostra::TBase"},
        {"IsInstanceOf none", [nenhum] { TmtCheck::IsInstanceOf<TBase>(nenhum, "Obj"); },
         "Obj failed test : Must be Assigned"},
        {"IsNotInstanceOf", [&outra] { TmtCheck::IsNotInstanceOf<TOutra>(&outra, "Obj"); },
         "Obj (amostra::TOutra) failed test : Must not be an instance of amostra::TOutra"},
        {"IsEmpty", [] { TmtCheck::IsEmpty("x", "Texto"); }, "Texto failed test : Must be an empty String"},
        {"IsNotEmpty", [] { TmtCheck::IsNotEmpty("", "Host", "TMonitoramento.SetHost"); },
         "TMonitoramento.SetHost : Host failed test : Must not be an empty String"},
        {"FileExists empty name", [] { TmtCheck::FileExists("", "Arquivo", "M"); },
         "TmtCheck.FileExists : Filename failed test : Must not be an empty String"},
        {"FileExists missing file", [] { TmtCheck::FileExists("/nonexistent/x.ini", "Arquivo", "M"); },
         "M : Arquivo failed test : File must exist"},
        {"FileExists on a folder", [] { TmtCheck::FileExists("/tmp", "Arquivo"); },
         "Arquivo failed test : File must exist"},
    };
    // EXPECT lets the remaining rows run after a mismatch, and std::string makes both texts
    // readable in the output.
    for (const Case& c : cases) EXPECT_EQ(MensagemDe(c.check).toStdString(), c.mensagem.toStdString()) << c.nome;
}

TEST_F(CheckMessages, PassingChecksDoNothing) {
    const TDerivada derivada;
    const TBase* nenhum = nullptr;
    QTemporaryFile arquivo;
    // A QTemporaryFile has a name and exists on disk only once opened, which the FileExists check
    // below depends on.
    ASSERT_TRUE(arquivo.open());
    // These are the near sides of the failing cases: the bounds 1 and 16 are accepted by
    // IsBetweenOrEqualTo, and equal values by the "or equal" comparisons. Instance means the exact
    // class, so derivada is an instance of TDerivada and not of TBase, although it descends from
    // TBase. A null descends from nothing.
    const std::function<void()> checks[] = {
        [] { TmtCheck::IsTrue(true); },
        [] { TmtCheck::IntEquals(7, 7); },
        [] { TmtCheck::DoubleNotEquals(0.1, 0.2); },
        [] { TmtCheck::IsBetween(2, 1, 3); },
        [] { TmtCheck::IsBetweenOrEqualTo(1, 1, 16); },
        [] { TmtCheck::IsBetweenOrEqualTo(16.0, 1.0, 16.0); },
        [] { TmtCheck::IsLessThanOrEqualTo(5, 5); },
        [] { TmtCheck::IsGreaterThanOrEqualTo(5.0, 5.0); },
        [] { TmtCheck::IsZero(0.0); },
        [&derivada] { TmtCheck::IsAssigned(&derivada); },
        [&derivada] { TmtCheck::IsDescendantOf<TBase>(&derivada); },
        [&derivada] { TmtCheck::IsInstanceOf<TDerivada>(&derivada); },
        [&derivada] { TmtCheck::IsNotInstanceOf<TBase>(&derivada); },
        [nenhum] { TmtCheck::IsNotDescendantOf<TBase>(nenhum); },
        [&arquivo] { TmtCheck::FileExists(arquivo.fileName()); },
    };
    // The checks carry no names, so the zero-based index identifies a failure: 13 is the null
    // pointer one.
    for (size_t i = 0; i < std::size(checks); ++i)
        EXPECT_EQ(MensagemDe(checks[i]).toStdString(), "(passed)") << "check " << i;
}
