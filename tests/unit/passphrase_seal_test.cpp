// Bytes sealed under a passphrase: what opens them and everything that must not.
#include <gtest/gtest.h>

#include <cstring>

#include "store/passphrase_seal.h"

namespace {

// Few iterations keep the tests quick; the count travels in the header.
constexpr uint32_t kQuick = 1000;
const std::wstring kPassphrase = L"Mittsommer über Camelot";

std::string Sealed(std::string_view plain, uint32_t iterations = kQuick) {
    auto sealed = Seal(plain, kPassphrase, iterations);
    EXPECT_TRUE(std::holds_alternative<std::string>(sealed));
    return std::get<std::string>(sealed);
}

SealProblem::Kind ProblemOf(const std::variant<std::string, SealProblem>& opened) {
    EXPECT_TRUE(std::holds_alternative<SealProblem>(opened));
    return std::holds_alternative<SealProblem>(opened) ? std::get<SealProblem>(opened).kind
                                                       : SealProblem::Kind::kNoCryptography;
}

TEST(PassphraseSeal, OpensOnlyWithItsPassphraseAndHidesTheText) {
    const std::string plain = "[accounts]\r\nacc1=\x9e\x9c\x9e\r\n[options]\r\nprotect=1\r\n";
    const std::string sealed = Sealed(plain);
    EXPECT_EQ(sealed.size(), seal::kHeaderSize + plain.size() + seal::kTagSize);
    EXPECT_EQ(sealed.substr(0, 8), "CVLKSETS");
    EXPECT_EQ(sealed.find("accounts"), std::string::npos);
    const auto opened = Unseal(sealed, kPassphrase);
    ASSERT_TRUE(std::holds_alternative<std::string>(opened));
    EXPECT_EQ(std::get<std::string>(opened), plain);
    // Salt and nonce are new each time: the same text never seals to the same bytes.
    EXPECT_NE(Sealed(plain), sealed);
    EXPECT_EQ(ProblemOf(Unseal(sealed, L"Mittsommer \u00fcber Camelo")), SealProblem::Kind::kWrongPassphraseOrChanged);
    EXPECT_EQ(ProblemOf(Unseal(sealed, L"")), SealProblem::Kind::kWrongPassphraseOrChanged);
}

// Every single byte changed, of the header and of the data, is found; so is a cut.
TEST(PassphraseSeal, EveryChangedByteAndEveryCutIsRefused) {
    const std::string sealed = Sealed("[quicklogin]\r\n0=x\r\n");
    for (size_t i = 0; i < sealed.size(); ++i) {
        std::string changed = sealed;
        changed[i] = static_cast<char>(changed[i] ^ 0x01);
        const SealProblem::Kind kind = ProblemOf(Unseal(changed, kPassphrase));
        // The count's top byte changed puts it beyond what this version opens.
        const SealProblem::Kind expected = i < 8               ? SealProblem::Kind::kNotOurs
                                           : i < 10 || i == 13 ? SealProblem::Kind::kOtherVersion
                                                               : SealProblem::Kind::kWrongPassphraseOrChanged;
        EXPECT_EQ(kind, expected) << "byte " << i;
    }
    for (size_t length : {size_t{0}, size_t{5}, size_t{41}, seal::kHeaderSize + seal::kTagSize - 1, sealed.size() - 1})
        EXPECT_NE(ProblemOf(Unseal(sealed.substr(0, length), kPassphrase)), SealProblem::Kind::kNoCryptography)
            << length;
    EXPECT_EQ(ProblemOf(Unseal(sealed.substr(0, 20), kPassphrase)), SealProblem::Kind::kTruncated);
    EXPECT_EQ(ProblemOf(Unseal("[accounts]\r\nacc1=x\r\n", kPassphrase)), SealProblem::Kind::kNotOurs);
}

// The iteration count of the header is the one used: a file sealed with another count opens, and
// a count changed in the header does not.
TEST(PassphraseSeal, TheHeadersIterationCountIsHonoured) {
    for (uint32_t iterations : {1u, 2000u, 7777u}) {
        const std::string sealed = Sealed("text", iterations);
        uint32_t stored = 0;
        for (int i = 0; i < 4; ++i)
            stored |= static_cast<uint32_t>(static_cast<unsigned char>(sealed[10 + i])) << (8 * i);
        EXPECT_EQ(stored, iterations);
        const auto opened = Unseal(sealed, kPassphrase);
        ASSERT_TRUE(std::holds_alternative<std::string>(opened)) << iterations;
        EXPECT_EQ(std::get<std::string>(opened), "text");
    }
    // Another version, and a count outside this version's margin, are named without deriving a key.
    std::string later = Sealed("text");
    later[8] = 2;
    EXPECT_EQ(ProblemOf(Unseal(later, kPassphrase)), SealProblem::Kind::kOtherVersion);
    for (uint32_t count : {0u, seal::kMostIterations + 1, 0xFFFFFFFFu}) {
        std::string changed = Sealed("text");
        for (int i = 0; i < 4; ++i) changed[10 + i] = static_cast<char>(count >> (8 * i));
        EXPECT_EQ(ProblemOf(Unseal(changed, kPassphrase)), SealProblem::Kind::kOtherVersion) << count;
        EXPECT_EQ(HeaderProblem(changed)->kind, SealProblem::Kind::kOtherVersion) << count;
    }
    EXPECT_FALSE(HeaderProblem(Sealed("text")));
}

}  // namespace
