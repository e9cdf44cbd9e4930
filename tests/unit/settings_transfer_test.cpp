// The settings moved to another computer: an export sealed under a passphrase that holds no
// password in any stored form, and an import that protects them anew or writes nothing.
#include <gtest/gtest.h>

#include "store/ansi.h"
#include "store/protected_form.h"
#include "store/scrambled_form.h"
#include "store/settings.h"
#include "store/settings_transfer.h"
#include "support/temp_dir.h"

using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

namespace {

constexpr uint32_t kQuick = 1000;
const std::wstring kPassphrase = L"lange Nacht in Emain";

std::string AccountLine(const std::wstring& login, const std::wstring& storedPassword) {
    return ToAnsi(EncodeScrambled(login, true)) + "=" + ToAnsi(storedPassword) + "\r\n";
}

// A player's file with protection on: a protected password, one that a former Windows user
// protected (it cannot be read here) and one with umlauts.
struct ProtectedSettings {
    TempDir from, to;
    std::string file;
    std::wstring protectedForm;
    ProtectedSettings() {
        protectedForm = *ProtectPassword(L"secret12");
        file = "[accounts]\r\n" + AccountLine(L"acc1", protectedForm) + AccountLine(L"acc2", L"~WAAAAAAAAAA") +
               AccountLine(L"acc3", *ProtectPassword(L"Grüße99!")) + "[clients]\r\nMain=" + ToAnsi(from.path()) +
               "\r\nGone=C:\\nowhere\\camelot\r\n"
               "[quicklogin]\r\n0=" +
               ToAnsi(EncodeScrambled(L"Aldwin,LYONESSE,Albion,acc1,Main")) + "\r\n[options]\r\nprotect=1\r\n";
        WriteBytes(from / L"Corvalink.dat", file);
    }
};

TEST(SettingsTransfer, AnExportHoldsNoPasswordAndAnImportProtectsThemAnew) {
    ProtectedSettings p;
    Settings source(p.from / L"Corvalink.dat");
    const std::wstring exported = p.from / L"settings.corvalink";
    const TransferOutcome out = ExportSettings(source, kPassphrase, exported, kQuick);
    ASSERT_TRUE(out.ok());
    EXPECT_EQ(out.unreadable, std::vector<std::wstring>{L"acc2"});
    const std::string sealed = ReadBytes(exported);
    for (const std::string& secret : {std::string("secret12"), ToAnsi(EncodeScrambled(L"secret12")),
                                      ToAnsi(p.protectedForm), std::string("Main="), std::string("acc1")})
        EXPECT_EQ(sealed.find(secret), std::string::npos) << secret;

    Settings target(p.to / L"Corvalink.dat");
    const TransferOutcome in = ImportSettings(target, exported, kPassphrase);
    ASSERT_TRUE(in.ok());
    EXPECT_EQ(in.unreadable, std::vector<std::wstring>{L"acc2"});
    EXPECT_EQ(target.AccountPassword(L"acc1").text, L"secret12");
    EXPECT_EQ(target.AccountPassword(L"acc3").text, L"Grüße99!");
    EXPECT_EQ(target.AccountPassword(L"acc2").state, Settings::Password::State::kUnreadable);
    EXPECT_TRUE(target.PasswordsProtected());
    const std::string imported = ReadBytes(p.to / L"Corvalink.dat");
    EXPECT_EQ(imported.find(ToAnsi(EncodeScrambled(L"secret12"))), std::string::npos) << "stored protected";
    EXPECT_EQ(target.ReadQuickLoginTexts(), std::vector<std::wstring>{L"Aldwin,LYONESSE,Albion,acc1,Main"});
    EXPECT_EQ(target.ClientsWithoutFolder(), std::vector<std::wstring>{L"Gone (C:\\nowhere\\camelot)"});
}

// Without protection the passwords come in scrambled, as the file had them.
TEST(SettingsTransfer, WithoutProtectionThePasswordsStayScrambled) {
    TempDir from, to;
    const std::string file = "[accounts]\r\n" + AccountLine(L"acc1", EncodeScrambled(L"secret12"));
    WriteBytes(from / L"Corvalink.dat", file);
    Settings source(from / L"Corvalink.dat");
    ASSERT_TRUE(ExportSettings(source, kPassphrase, from / L"x.corvalink", kQuick).ok());
    Settings target(to / L"Corvalink.dat");
    ASSERT_TRUE(ImportSettings(target, from / L"x.corvalink", kPassphrase).ok());
    EXPECT_EQ(ReadBytes(to / L"Corvalink.dat"), file);
}

// A wrong passphrase, a changed byte, a cut file, a file of another kind or none at all: the
// settings file stays byte for byte, and no backup is made.
TEST(SettingsTransfer, WhatDoesNotOpenWritesNothing) {
    ProtectedSettings p;
    Settings source(p.from / L"Corvalink.dat");
    const std::wstring exported = p.from / L"settings.corvalink";
    ASSERT_TRUE(ExportSettings(source, kPassphrase, exported, kQuick).ok());
    const std::string sealed = ReadBytes(exported);
    std::string changed = sealed;
    changed[sealed.size() / 2] ^= 0x20;
    const std::string before = "[accounts]\r\nold=1\r\n";
    WriteBytes(p.to / L"Corvalink.dat", before);
    struct Case {
        const char* name;
        std::string bytes;
        std::wstring passphrase;
        TransferOutcome::Kind kind;
    } cases[] = {
        {"wrong passphrase", sealed, L"lange Nacht in Emai", TransferOutcome::Kind::kSealProblem},
        {"a changed byte", changed, kPassphrase, TransferOutcome::Kind::kSealProblem},
        {"cut", sealed.substr(0, sealed.size() - 3), kPassphrase, TransferOutcome::Kind::kSealProblem},
        {"another kind", "[accounts]\r\n", kPassphrase, TransferOutcome::Kind::kSealProblem},
    };
    Settings target(p.to / L"Corvalink.dat");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(p.to / L"in.corvalink", c.bytes);
        EXPECT_EQ(ImportSettings(target, p.to / L"in.corvalink", c.passphrase).kind, c.kind);
        EXPECT_EQ(ReadBytes(p.to / L"Corvalink.dat"), before);
    }
    EXPECT_EQ(ImportSettings(target, p.to / L"missing.corvalink", kPassphrase).kind,
              TransferOutcome::Kind::kFileMissing);
    // Sealed, but no settings file inside (a section header without its bracket).
    WriteBytes(p.to / L"in.corvalink", std::get<std::string>(Seal("[accounts\r\nx=1\r\n", kPassphrase, kQuick)));
    EXPECT_EQ(ImportSettings(target, p.to / L"in.corvalink", kPassphrase).kind, TransferOutcome::Kind::kNoSettingsFile);
    EXPECT_EQ(ReadBytes(p.to / L"Corvalink.dat"), before);
    EXPECT_TRUE(testing_support::FilesMatching(p.to / L"Corvalink.dat.*.bak").empty());
}

}  // namespace
