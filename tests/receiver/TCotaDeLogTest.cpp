#include <gtest/gtest.h>

#include "receiver/TCotaDeLog.h"

using namespace rx;

// The first 4 KiB of each minute are written, the rest counted; the count is
// taken once, when the minute is over or the connection ends.
TEST(TCotaDeLog, FirstFourKiBOfEachMinuteAreWrittenAndTheRestCountedOnce) {
    TCotaDeLog cota;
    EXPECT_EQ(cota.Registrar(3000, 0), 3000);
    EXPECT_EQ(cota.Registrar(3000, 10), 1096);
    EXPECT_EQ(cota.Registrar(500, 20), 0);
    EXPECT_EQ(cota.FimDoMinuto(59999), 0) << "the minute is not over";
    EXPECT_EQ(cota.FimDoMinuto(60000), 2404);
    EXPECT_EQ(cota.FimDoMinuto(60001), 0);

    EXPECT_EQ(cota.Registrar(5000, 70000), 4096) << "a new minute from this read";
    EXPECT_EQ(cota.FimDoMinuto(129999), 0);
    EXPECT_EQ(cota.TomaOmitidos(), 904);
    EXPECT_EQ(cota.TomaOmitidos(), 0);
}
