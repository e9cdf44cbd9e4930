// Words a player reads and keys a player presses, in both languages: every window's access keys
// are its own.
#include <gtest/gtest.h>

#include "forms/config/login_cnf_frm.h"
#include "support/automation.h"

using namespace uia;

namespace {

struct Language {
    const char* options;  // the settings file's [options], empty for German
    const wchar_t* config;
    const wchar_t* lists[3];  // the account, client and server windows, as the buttons open them
    const wchar_t* exportCaption;
};

const Language kLanguages[] = {
    {"",
     L"Corvalink :: Konfiguration der QuickLogins",
     {L"Corvalink :: Account hinzufügen", L"Corvalink :: DAoC-Client hinzufügen", L"Corvalink :: Server"},
     L"Corvalink :: Einstellungen exportieren"},
    {"[options]\r\nlanguage=en\r\n",
     L"Corvalink :: QuickLogin configuration",
     {L"Corvalink :: Accounts", L"Corvalink :: Clients", L"Corvalink :: Servers"},
     L"Corvalink :: Export settings"},
};

// The configuration window, the windows it opens for accounts, clients and servers, and the
// export's passphrase window.
TEST(Words, EveryAccessKeyOfAWindowIsItsOwn) {
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.options);
        ProgramFolder folder;
        folder.Write(L"Corvalink.dat", std::string(language.options) + "[quicklogin]\r\n" +
                                           QuickLoginLine(0, L"Aldwin,LYONESSE,Albion,acc1,Main"));
        RunningProgram program = RunningProgram::Start(folder);
        HWND config = OpenConfigWindow(program.pid(), language.config);
        ASSERT_TRUE(config);
        EXPECT_TRUE(HasOwnAccessKeys(config));
        for (int i = 0; i < 3; ++i) {
            PressButton(config, login_cnf_frm::NewCmd[i]);
            HWND list = WaitForWindow(program.pid(), L"#32770", language.lists[i]);
            EXPECT_TRUE(HasOwnAccessKeys(list)) << i;
            CloseAndWait(list);
        }
        CloseAndWait(config);

        const std::wstring file = folder.File(L"moved.corvalink");
        RunningProgram exporting = RunningProgram::Start(folder, L"/export \"" + file + L"\"");
        // The running Corvalink takes the command over and asks for the passphrase.
        HWND passphrase = WaitForWindow(program.pid(), L"#32770", language.exportCaption);
        EXPECT_TRUE(HasOwnAccessKeys(passphrase));
        CloseAndWait(passphrase);
        EXPECT_TRUE(exporting.WaitForExit());
    }
}

}  // namespace
