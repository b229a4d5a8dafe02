/*
 * Fixes the exact results of the krv helpers: SQL text builders, account character checks and
 * conversion, checksum, digest and text search. They are called on plain values and need no
 * database.
 */
#include <gtest/gtest.h>

#include "data/KRVUtils.h"

using namespace dados;
using namespace krv;

TEST(SqlBuilders, BuildStatementShapes) {
    // The comparison is literal, so the two spaces after "values" count. An empty column list,
    // condition or order drops its whole clause, keyword included.
    EXPECT_EQ(InsertInto("T", "A, B", "?, ?"), "insert into T (A, B) values  (?, ?)");
    EXPECT_EQ(InsertInto("T", "", "?"), "insert into T values  (?)");
    EXPECT_EQ(SelectFromWhere("*", "T", ""), "Select * from T");
    EXPECT_EQ(SelectFromWhere("*", "T", "ID = ?"), "Select * from T where ID = ?");
    EXPECT_EQ(SelectFromWhereOrderBy("*", "T", "", ""), SelectFromWhere("*", "T", ""));
    EXPECT_EQ(SelectFromWhereOrderBy("A", "T", "A > ?", "A"), "Select A from T where A > ? order by A");
    EXPECT_EQ(UpdateSQL("T", "A = ?", ""), "update T set A = ?");
    EXPECT_EQ(UpdateSQL("T", "A = ?,B = ?", "ID = ?"), "update T set A = ?,B = ? where ID = ?");
    EXPECT_EQ(DeleteSQL("T", ""), "delete from T");
    EXPECT_EQ(DeleteSQL("T", "ID = ?"), "delete from T where ID = ?");
    EXPECT_EQ(Marcadores(3), "?, ?, ?");
}

TEST(AccountCharacters, ColonToQuestionMarkBecomeAToF) {
    QString conta = "12:;<=>?9AZ";
    // Changes the text in place. The six characters from ':' to '?' follow '9' in ASCII, so ':'
    // stands for ten and becomes A, and '?' for fifteen and becomes F; the rest stays as it is.
    ValidaCharConta(conta);
    EXPECT_EQ(conta, "12ABCDEF9AZ");
}

TEST(CharacterSets, DecimalsAndHexadecimals) {
    const QString ff15(15, QChar(0xFF));
    struct Case {
        QString text;
        bool decimals;
        bool hexadecimals;
    };
    // The sets are wider than their names: the decimal one takes A, F and ':', and the hexadecimal
    // one takes G and Z as well. A run of 15 characters 0xFF passes both, but 14 of them pass
    // neither.
    const Case cases[] = {
        {"", true, true},
        {"0123456789", true, true},
        {"12AF:;?", true, true},
        {"12a", false, true},
        {"12G", false, true},
        {"Zz09", false, true},
        {"12-3", false, false},
        {"12 3", false, false},
        {QString("12") + QChar(0x100), false, false},
        {QString("1") + QChar(0xE9), false, false},
        {ff15, true, true},
        {QString(14, QChar(0xFF)), false, false},
        {"FFFFFFFFFFFF", true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hasOnlyDecimals(c.text), c.decimals) << c.text.toStdString();
        EXPECT_EQ(hasOnlyHexadecimals(c.text), c.hexadecimals) << c.text.toStdString();
    }
}

TEST(CheckSum, XorOfAllBytes) {
    EXPECT_EQ(CheckSum(""), 0);
    EXPECT_EQ(CheckSum("\x7B"), 0x7B);
    // Equal bytes cancel out, so a pair gives 0 just as empty input does.
    EXPECT_EQ(CheckSum("AA"), 0);
    // 01, 02 and 04 combine to 07, and F0 makes it F7. The high bit must not turn the result
    // negative.
    EXPECT_EQ(CheckSum(QByteArray("\x01\x02\x04\xF0", 4)), 0xF7);
}

TEST(MD5, UpperCaseHexOfAsciiText) {
    EXPECT_EQ(MD5(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(MD5("abc"), "900150983CD24FB0D6963F7D28E17F72");
    // Two texts that differ only in such characters therefore share a digest.
    EXPECT_EQ(MD5(QString("a") + QChar(0xE9)), MD5("a?"));  // outside ASCII becomes '?'
}

TEST(UpperPos, CaseInsensitiveOneBased) {
    // The match starts at index 2, reported as 3, which leaves 0 free to mean not found; an empty
    // search text also gives 0.
    EXPECT_EQ(UpperPos("krv", "xxKRVyy"), 3);
    EXPECT_EQ(UpperPos("abc", "xyz"), 0);
    EXPECT_EQ(UpperPos("", "xyz"), 0);
}
