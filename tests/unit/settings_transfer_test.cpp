// The settings moved to another computer: an export sealed under a passphrase that holds no
// password in any stored form, and an import that protects them anew or writes nothing.
#include <gtest/gtest.h>

#include <windows.h>

#include "store/ansi.h"
#include "store/export_target.h"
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
    const std::wstring exported = p.to / L"settings.corvalink";
    const TransferOutcome out = ExportSettings(source, kPassphrase, exported, OwnFilesOf(source, L""), kQuick);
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
    ASSERT_TRUE(ExportSettings(source, kPassphrase, from / L"x.corvalink", OwnFilesOf(source, L""), kQuick).ok());
    Settings target(to / L"Corvalink.dat");
    ASSERT_TRUE(ImportSettings(target, from / L"x.corvalink", kPassphrase).ok());
    EXPECT_EQ(ReadBytes(to / L"Corvalink.dat"), file);
}

// A wrong passphrase, a changed byte, a cut file, a file of another kind or none at all: the
// settings file stays byte for byte, and no backup is made.
TEST(SettingsTransfer, WhatDoesNotOpenWritesNothing) {
    ProtectedSettings p;
    Settings source(p.from / L"Corvalink.dat");
    const std::wstring exported = p.to / L"settings.corvalink";
    ASSERT_TRUE(ExportSettings(source, kPassphrase, exported, OwnFilesOf(source, L""), kQuick).ok());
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

// An import after other saves of the same run keeps the file it replaces, byte for byte, as a
// backup of its own; and into a folder whose passwords are protected, an export without
// protection comes in protected all the same.
TEST(SettingsTransfer, AnImportKeepsWhatItReplacesAndThisFoldersProtection) {
    TempDir from, to;
    WriteBytes(from / L"Corvalink.dat", "[accounts]\r\n" + AccountLine(L"acc1", EncodeScrambled(L"secret12")));
    Settings source(from / L"Corvalink.dat");
    ASSERT_TRUE(ExportSettings(source, kPassphrase, from / L"x.corvalink", OwnFilesOf(source, L""), kQuick).ok());

    WriteBytes(to / L"Corvalink.dat", "[options]\r\nprotect=1\r\n");
    Settings target(to / L"Corvalink.dat");
    // Two saves of this run: the first keeps the run's backup, the second none.
    ASSERT_TRUE(target.StoreAccount(L"mine", L"kept-password").ok());
    ASSERT_TRUE(target.StoreClient(L"Main", to.path()).ok());
    const std::string before = ReadBytes(to / L"Corvalink.dat");
    ASSERT_EQ(testing_support::FilesMatching(to / L"Corvalink.dat.*.bak").size(), 1u);

    const TransferOutcome in = ImportSettings(target, from / L"x.corvalink", kPassphrase);
    ASSERT_TRUE(in.ok());
    ASSERT_FALSE(in.backup.empty());
    EXPECT_EQ(ReadBytes(in.backup), before);
    EXPECT_EQ(testing_support::FilesMatching(to / L"Corvalink.dat.*.bak").size(), 2u);
    EXPECT_EQ(in.protection, ImportReport::Protection::kKeptFromHere);
    EXPECT_TRUE(target.PasswordsProtected());
    EXPECT_EQ(target.AccountPassword(L"acc1").text, L"secret12");
    const std::string imported = ReadBytes(to / L"Corvalink.dat");
    EXPECT_EQ(imported.find(ToAnsi(EncodeScrambled(L"secret12"))), std::string::npos) << imported;

    // Into a folder without settings there is nothing to keep and nothing to tell.
    TempDir fresh;
    Settings empty(fresh / L"Corvalink.dat");
    const TransferOutcome first = ImportSettings(empty, from / L"x.corvalink", kPassphrase);
    ASSERT_TRUE(first.ok());
    EXPECT_TRUE(first.backup.empty());
    EXPECT_EQ(first.protection, ImportReport::Protection::kAsExported);
}

// What an export may write over: only a file of its own, however the path is spelled.
TEST(ExportTargetRule, RefusesEveryFileThatCorvalinkOrAGameReads) {
    TempDir program, game, docs;
    const std::wstring settings = program / L"Corvalink.dat";
    for (const wchar_t* name : {L"Corvalink.dat", L"Corvalink.dat.20261210-154400-123.bak", L"Corvalink.log",
                                L"Corvalink.en.lng", L"Modal.exe"})
        WriteBytes(program / name, "x");
    CreateDirectoryW((game / L"sub").c_str(), nullptr);
    WriteBytes(game / L"user.dat", "[main]\r\n");
    WriteBytes(docs / L"other.txt", "mine");
    const OwnFiles own{settings, program / L"Corvalink.log", {{L"Main", game.path()}}};
    const bool linked = CreateHardLinkW((docs / L"link.dat").c_str(), settings.c_str(), nullptr) != FALSE;
    wchar_t shortName[MAX_PATH] = {};
    GetShortPathNameW(settings.c_str(), shortName, MAX_PATH);

    using Kind = ExportTarget::Kind;
    struct Case {
        std::wstring path;
        Kind kind;
    };
    std::vector<Case> cases = {
        {settings, Kind::kSettingsFile},
        {program / L"CORVALINK.DAT", Kind::kSettingsFile},
        {program / L"sub\\..\\.\\Corvalink.dat", Kind::kSettingsFile},
        {program.path() + L"/Corvalink.dat", Kind::kSettingsFile},
        {settings + L".", Kind::kSettingsFile},
        {settings + L":stream", Kind::kSettingsFile},
        {shortName, Kind::kSettingsFile},
        {program / L"Corvalink.dat.20261210-154400-123.bak", Kind::kBackup},
        {program / L"Corvalink.dat.20991231-000000-000.bak", Kind::kBackup},
        {program / L"Corvalink.log", Kind::kLog},
        {program / L"Corvalink.en.lng", Kind::kLanguageFile},
        {program / L"Modal.exe", Kind::kProgram},
        {program / L"Corvalink.exe", Kind::kProgram},
        {game / L"user.dat", Kind::kClientFile},
        {game / L"sub\\settings.corvalink", Kind::kClientFile},
        {program / L"settings.corvalink", Kind::kNew},
        {docs / L"settings.corvalink", Kind::kNew},
        {docs / L"other.txt", Kind::kReplaces},
        {docs.path(), Kind::kFolder},
        {docs / L"nowhere\\settings.corvalink", Kind::kNoFolder},
        {docs / (std::wstring(MAX_PATH, L'x') + L".corvalink"), Kind::kTooLong},
    };
    if (linked) cases.push_back({docs / L"link.dat", Kind::kSettingsFile});
    for (const Case& c : cases) {
        const ExportTarget target = CheckExportTarget(c.path, own);
        EXPECT_EQ(target.kind, c.kind) << ToAnsi(c.path);
        EXPECT_EQ(target.allowed(), c.kind == Kind::kNew || c.kind == Kind::kReplaces) << ToAnsi(c.path);
        if (c.kind == Kind::kClientFile) {
            EXPECT_EQ(target.client, L"Main");
        }
    }
    // A refused target is refused by the export itself too, and stays as it was.
    Settings player(settings);
    WriteBytes(settings, "[accounts]\r\n" + AccountLine(L"acc1", EncodeScrambled(L"secret12")));
    const TransferOutcome out = ExportSettings(player, kPassphrase, program / L"CORVALINK.DAT", own, kQuick);
    EXPECT_EQ(out.kind, TransferOutcome::Kind::kTargetRefused);
    EXPECT_EQ(ReadBytes(settings), "[accounts]\r\n" + AccountLine(L"acc1", EncodeScrambled(L"secret12")));
}

}  // namespace
