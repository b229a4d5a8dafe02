/*
 * Checks which addresses TEnderecosSoftware permits, with its default and with a comma-separated
 * setting.
 */
#include <gtest/gtest.h>

#include "receiver/TEnderecosSoftware.h"

using namespace rx;

TEST(TEnderecosSoftwareTest, WithoutTheSettingLoopbackIsAllowedAndTheSettingNarrowsIt) {
    const TEnderecosSoftware padrao;
    EXPECT_TRUE(padrao.Permite("127.0.0.1"));
    EXPECT_TRUE(padrao.Permite("127.1.2.3"));
    EXPECT_FALSE(padrao.Permite("192.0.2.1"));  // a documentation address: no machine has it
    EXPECT_FALSE(padrao.Permite("lixo"));

    const TEnderecosSoftware lista(" 127.0.0.1, 192.0.2.7,bogus,::1, ");
    EXPECT_TRUE(lista.Permite("127.0.0.1"));
    EXPECT_TRUE(lista.Permite("192.0.2.7"));
    EXPECT_FALSE(lista.Permite("127.0.0.2"));
    EXPECT_EQ(lista.Invalidos(), QStringList({"bogus", "::1"}));

    EXPECT_FALSE(TEnderecosSoftware("bogus").Permite("127.0.0.1")) << "a setting without addresses allows nobody";
}
