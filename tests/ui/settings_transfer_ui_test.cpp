// The settings moved to another program folder, as a player moves them to a new computer: an
// export from the running Corvalink under a passphrase typed twice, and an import into a
// Corvalink without settings, after which the QuickLogin logs in with its password.
#include <gtest/gtest.h>

#include <windows.h>

#include "forms/config/login_cnf_frm.h"
#include "forms/config/settings_transfer_frm.h"
#include "support/automation.h"
#include "support/game_double.h"
#include "support/temp_dir.h"

using namespace uia;
using namespace settings_transfer_frm;

namespace {

constexpr wchar_t kExportTitle[] = L"Corvalink :: Einstellungen exportieren";
constexpr wchar_t kImportTitle[] = L"Corvalink :: Einstellungen importieren";
const std::wstring kPassphrase = L"Lange Nacht in Emain";

// Types into the passphrase window and presses OK; the message that follows, answered.
MessageBoxInfo Confirm(DWORD pid, HWND window, const std::wstring& passphrase, const std::wstring& repeated = L"") {
    SetTextOf(GetDlgItem(window, PassTxt[0]), passphrase);
    if (HWND second = GetDlgItem(window, PassTxt[1])) SetTextOf(second, repeated);
    PressButton(window, OkCmd);
    // The key is derived at about half a second's cost: more under Wine on a busy machine.
    return AnswerMessageBox(pid, IDOK, std::chrono::seconds(30));
}

// Uses: game_windows
TEST(SettingsTransfer, ProtectedPasswordsMoveToAnotherProgramFolderUnderAPassphrase) {
    GameInstall game("linger_ms=0\r\n");
    testing_support::TempDir between;
    const std::wstring file = between / L"Umzug.corvalink";
    ProgramFolder from;
    from.Write(L"Corvalink.dat", "[accounts]\r\n" + AccountLine(L"acc1", L"secret12") +
                                     "[clients]\r\nMain=" + Ansi(game.path()) +
                                     "\r\n[server]\r\nLYONESSE=10.0.0.7:10622\r\n[tag]\r\nLYONESSE=4\r\n"
                                     "[help]\r\n1=0\r\n[quicklogin]\r\n" +
                                     QuickLoginLine(0, L"Aldwin,LYONESSE,Albion,acc1,Main"));
    std::string protectedFile;
    {
        RunningProgram program = RunningProgram::Start(from);
        ASSERT_TRUE(WaitForTrayWindow(program.pid()));
        // The player protects the passwords by Windows, as the configuration window offers.
        HWND config = OpenConfigWindow(program.pid());
        ASSERT_TRUE(config);
        SendMessageW(GetDlgItem(config, login_cnf_frm::ProtectChk), BM_SETCHECK, BST_CHECKED, 0);
        PressButton(config, login_cnf_frm::SaveCmd);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(config); }));
        protectedFile = from.Read(L"Corvalink.dat");
        ASSERT_NE(protectedFile.find("=~W"), std::string::npos) << protectedFile;

        // A second start hands the export to the running Corvalink, which asks for the passphrase.
        EXPECT_EQ(RunningProgram::Start(from, L"/export \"" + file + L"\"").WaitForExit(), 0u);
        HWND asking = WaitForWindow(program.pid(), L"#32770", kExportTitle);
        ASSERT_TRUE(asking);
        EXPECT_EQ(Confirm(program.pid(), asking, L"kurz", L"kurz").text,
                  L"Die Passphrase ist zu kurz: Sie braucht mindestens 10 Zeichen.");
        EXPECT_EQ(Confirm(program.pid(), asking, kPassphrase, kPassphrase + L"!").text,
                  L"Die beiden Passphrasen stimmen nicht überein.");
        EXPECT_EQ(Confirm(program.pid(), asking, kPassphrase, kPassphrase).text,
                  L"Die Einstellungen sind in „" + file +
                      L"“ gesichert. Bewahren Sie die Passphrase gut auf: Ohne sie lässt sich die Sicherung nicht "
                      L"öffnen.");
    }
    const std::string exported = testing_support::ReadBytes(file);
    ASSERT_EQ(exported.rfind("CVLKSETS", 0), 0u);
    // Neither the password nor its scrambled or protected form is in the export.
    const std::string scrambled = AccountLine(L"acc1", L"secret12");
    const size_t stored = protectedFile.find("=~W") + 1;
    for (const std::string& secret :
         {std::string("secret12"),
          scrambled.substr(scrambled.find('=') + 1, scrambled.size() - scrambled.find('=') - 3),
          protectedFile.substr(stored, protectedFile.find("\r\n", stored) - stored)})
        EXPECT_EQ(exported.find(secret), std::string::npos) << secret;

    // A new program folder, as on a new computer: a wrong passphrase writes nothing.
    ProgramFolder to;
    {
        RunningProgram program = RunningProgram::Start(to, L"/import \"" + file + L"\"");
        HWND asking = WaitForWindow(program.pid(), L"#32770", kImportTitle);
        ASSERT_TRUE(asking);
        EXPECT_EQ(Confirm(program.pid(), asking, L"Kurze Nacht in Emain").text,
                  L"„" + file +
                      L"“ lässt sich mit dieser Passphrase nicht öffnen: Die Passphrase ist falsch, oder die Datei "
                      L"wurde verändert. Es wurde nichts geschrieben.");
        EXPECT_TRUE(WaitForWindow(program.pid(), L"#32770", L"Corvalink :: Einrichtungsassistent"));
        EXPECT_EQ(GetFileAttributesW((to.path() + L"\\Corvalink.dat").c_str()), INVALID_FILE_ATTRIBUTES);
    }
    RunningProgram program = RunningProgram::Start(to, L"/import \"" + file + L"\"");
    HWND asking = WaitForWindow(program.pid(), L"#32770", kImportTitle);
    ASSERT_TRUE(asking);
    EXPECT_EQ(Confirm(program.pid(), asking, kPassphrase).text,
              L"Die Einstellungen aus „" + file + L"“ sind übernommen.");
    ASSERT_TRUE(WaitForTrayWindow(program.pid()));
    const std::string imported = to.Read(L"Corvalink.dat");
    EXPECT_NE(imported.find("protect=1"), std::string::npos);
    EXPECT_NE(imported.find("=~W"), std::string::npos) << "protected anew";
    EXPECT_EQ(imported.find(AccountLine(L"acc1", L"secret12")), std::string::npos) << "stored scrambled";
    ASSERT_TRUE(PickQuickLogin(program.pid(), 0));
    ASSERT_TRUE(game.WaitFor("logged-in"));
    EXPECT_EQ(game.Detail("password"), "secret12");
    EXPECT_EQ(game.Detail("account"), "acc1");
}

}  // namespace
