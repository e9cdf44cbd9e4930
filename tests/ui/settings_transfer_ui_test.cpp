// The settings moved to another program folder, as a player moves them to a new computer: an
// export from the running Corvalink under a passphrase typed twice, and an import into a
// Corvalink without settings, after which the QuickLogin logs in with its password.
#include <gtest/gtest.h>

#include <windows.h>

#include "forms/config/login_cnf_frm.h"
#include "forms/config/settings_transfer_frm.h"
#include "store/settings_transfer.h"
#include "support/automation.h"
#include "support/game_double.h"
#include "support/temp_dir.h"

using namespace uia;
using namespace settings_transfer_frm;

namespace {

constexpr wchar_t kExportTitle[] = L"Corvalink :: Einstellungen exportieren";
constexpr wchar_t kImportTitle[] = L"Corvalink :: Einstellungen importieren";
const std::wstring kPassphrase = L"Lange Nacht in Emain";

// An export of these settings (a file without protection) to `file`, made by the program's own
// export in this process.
bool ExportOf(const std::string& settings, const std::wstring& file, uint32_t iterations) {
    testing_support::TempDir from;
    testing_support::WriteBytes(from / L"Corvalink.dat", settings);
    Settings exported(from / L"Corvalink.dat");
    return ExportSettings(exported, kPassphrase, file, OwnFilesOf(exported, L""), iterations).ok();
}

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
                  L"Die Einstellungen sind nach „" + file +
                      L"“ exportiert. Bewahren Sie die Passphrase gut auf: Ohne sie lässt sich der Export nicht "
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

    // A new program folder, as on a new computer: a wrong passphrase writes nothing and leaves
    // the window for another try; a cancel there leads to the wizard.
    ProgramFolder to;
    {
        RunningProgram program = RunningProgram::Start(to, L"/import \"" + file + L"\"");
        HWND asking = WaitForWindow(program.pid(), L"#32770", kImportTitle);
        ASSERT_TRUE(asking);
        EXPECT_EQ(Confirm(program.pid(), asking, L"Kurze Nacht in Emain").text,
                  L"„" + file +
                      L"“ lässt sich mit dieser Passphrase nicht öffnen: Die Passphrase ist falsch, oder die Datei "
                      L"wurde verändert. Es wurde nichts geschrieben.");
        EXPECT_TRUE(IsWindow(asking));
        EXPECT_EQ(GetFileAttributesW((to.path() + L"\\Corvalink.dat").c_str()), INVALID_FILE_ATTRIBUTES);
        PressButton(asking, CancelCmd);
        EXPECT_TRUE(WaitForWindow(program.pid(), L"#32770", L"Corvalink :: Einrichtungsassistent"));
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

// What a player keeps is never lost: an export refuses to take the place of the settings file, an
// import after a save of the same run keeps the file it replaces byte for byte and keeps this
// folder's protection, and a file whose header asks for more work than any export is refused
// before a passphrase is asked, the tray answering all the while.
TEST(SettingsTransfer, NothingAPlayerKeepsIsLost) {
    testing_support::TempDir between;
    // An export from a folder without protection, made by the program's own export.
    const std::wstring file = between / L"Umzug.corvalink";
    ASSERT_TRUE(ExportOf("[accounts]\r\n" + AccountLine(L"acc1", L"secret12") + "[quicklogin]\r\n" +
                             QuickLoginLine(0, L"Aldwin,LYONESSE,Albion,acc1,Main"),
                         file, 1000));
    ProgramFolder here;
    here.Write(L"Corvalink.dat", "[accounts]\r\n" + AccountLine(L"mine", L"kept-password") +
                                     "[help]\r\n1=0\r\n[quicklogin]\r\n" +
                                     QuickLoginLine(0, L"Bryn,LYONESSE,Albion,mine,Main"));
    RunningProgram program = RunningProgram::Start(here);
    HWND tray = WaitForTrayWindow(program.pid());
    ASSERT_TRUE(tray);

    // The settings file is no target, however it is spelled; nothing is written.
    const std::string original = here.Read(L"Corvalink.dat");
    const std::wstring settingsFile = here.path() + L"\\corvalink.DAT";
    EXPECT_EQ(RunningProgram::Start(here, L"/export \"" + settingsFile + L"\"").WaitForExit(), 0u);
    EXPECT_EQ(AnswerMessageBox(program.pid(), IDOK).text,
              L"„" + settingsFile +
                  L"“ ist die Einstellungsdatei von Corvalink. Ein Export schreibt nicht dorthin, es wurde nichts "
                  L"exportiert. Bitte wählen Sie eine eigene Datei, etwa „Corvalink-Einstellungen.corvalink“ in Ihren "
                  L"Dokumenten.");
    EXPECT_EQ(here.Read(L"Corvalink.dat"), original);

    // A save of this run: the passwords protected by Windows (the run's backup holds the file
    // as the run found it, not this one).
    HWND config = OpenConfigWindow(program.pid());
    ASSERT_TRUE(config);
    SendMessageW(GetDlgItem(config, login_cnf_frm::ProtectChk), BM_SETCHECK, BST_CHECKED, 0);
    PressButton(config, login_cnf_frm::SaveCmd);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(config); }));
    const std::string saved = here.Read(L"Corvalink.dat");
    ASSERT_NE(saved.find("protect=1"), std::string::npos);

    EXPECT_EQ(RunningProgram::Start(here, L"/import \"" + file + L"\"").WaitForExit(), 0u);
    HWND asking = WaitForWindow(program.pid(), L"#32770", kImportTitle);
    ASSERT_TRUE(asking);
    const std::wstring told = Confirm(program.pid(), asking, kPassphrase).text;
    const std::vector<std::wstring> backups = testing_support::FilesMatching(here.path() + L"\\Corvalink.dat.*.bak");
    ASSERT_EQ(backups.size(), 2u);
    EXPECT_EQ(here.Read(backups.back()), saved) << "the file the import replaced";
    EXPECT_EQ(told, L"Die Einstellungen aus „" + file +
                        L"“ sind übernommen. Die bisherige Einstellungsdatei liegt als "
                        L"Sicherungskopie in „" +
                        here.path() + L"\\" + backups.back() +
                        L"“.\r\n\r\nDie Passwörter sind mit Windows geschützt gespeichert, wie es auf diesem PC "
                        L"eingestellt war; im Export waren sie nicht geschützt.");
    const std::string imported = here.Read(L"Corvalink.dat");
    EXPECT_NE(imported.find("protect=1"), std::string::npos);
    EXPECT_NE(imported.find("=~W"), std::string::npos);
    EXPECT_EQ(imported.find(AccountLine(L"acc1", L"secret12")), std::string::npos) << "no readable password";

    // A header that asks for more key derivation than any export: refused before any passphrase.
    std::string tampered = testing_support::ReadBytes(file);
    for (int i = 0; i < 4; ++i) tampered[10 + i] = '\xFF';
    testing_support::WriteBytes(file, tampered);
    EXPECT_EQ(RunningProgram::Start(here, L"/import \"" + file + L"\"").WaitForExit(), 0u);
    EXPECT_EQ(AnswerMessageBox(program.pid(), IDOK).text,
              L"„" + file +
                  L"“ stammt aus einer anderen Version von Corvalink, die diese nicht lesen kann. Es wurde nichts "
                  L"geschrieben.");
    EXPECT_EQ(here.Read(L"Corvalink.dat"), imported);

    // The most work an export may ask for runs beside the tray, which answers meanwhile.
    ASSERT_TRUE(ExportOf("[accounts]\r\n" + AccountLine(L"acc1", L"secret12"), file, seal::kMostIterations));
    EXPECT_EQ(RunningProgram::Start(here, L"/import \"" + file + L"\"").WaitForExit(), 0u);
    asking = WaitForWindow(program.pid(), L"#32770", kImportTitle);
    ASSERT_TRUE(asking);
    SetTextOf(GetDlgItem(asking, PassTxt[0]), L"Kurze Nacht in Emain");
    PressButton(asking, OkCmd);
    DWORD_PTR answer = 0;
    EXPECT_TRUE(SendMessageTimeoutW(tray, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &answer));
    EXPECT_NE(AnswerMessageBox(program.pid(), IDOK, std::chrono::seconds(60)).text.find(L"nicht öffnen"),
              std::wstring::npos);
    EXPECT_TRUE(IsWindow(asking));
    PressButton(asking, CancelCmd);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(asking); }));
    EXPECT_EQ(here.Read(L"Corvalink.dat"), imported);
}

}  // namespace
