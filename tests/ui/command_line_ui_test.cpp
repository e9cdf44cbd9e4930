// Every test here uses: game_windows
// Corvalink driven from outside: a command line logs a QuickLogin or a team in, brings a game to
// the front or opens the configuration window, whether Corvalink runs already (a second start
// hands the command over and ends at once) or not; what it cannot do it names, with code 2.
#include <gtest/gtest.h>

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include "app/single_instance.h"
#include "base/handles.h"
#include "forms/config/login_cnf_frm.h"
#include "support/automation.h"
#include "support/game_double.h"
#include "support/started_program.h"
#include "tray/command_door.h"
#include "tray/program_command.h"
#include "tray/tray_menu.h"

using namespace uia;
using namespace std::chrono_literals;

namespace {

constexpr wchar_t kConfigTitle[] = L"Corvalink :: Konfiguration der QuickLogins";

class CommandLine : public StartedProgram {
protected:
    GameInstall first{"linger_ms=0\r\n"}, second{"linger_ms=0\r\n"};

    // Aldwin on the first installation, Bryn on the second, twice "Twin", and the team "Abend"
    // of Aldwin and Bryn.
    std::string Settings() const {
        const std::wstring a = L"Aldwin,LYONESSE,Albion,acc1,C0", b = L"Bryn,LYONESSE,Albion,acc1,C1";
        return "[accounts]\r\n" + AccountLine(L"acc1", L"secret12") + "[clients]\r\nC0=" + Ansi(first.path()) +
               "\r\nC1=" + Ansi(second.path()) +
               "\r\n[server]\r\nLYONESSE=10.0.0.7:10622\r\n[tag]\r\nLYONESSE=4\r\n[help]\r\n1=0\r\n"
               "[options]\r\nstart_spacing=0\r\n[quicklogin]\r\n" +
               QuickLoginLine(0, a) + QuickLoginLine(1, b) + QuickLoginLine(2, L"Twin,LYONESSE,Albion,acc1,C0") +
               QuickLoginLine(3, L"Twin,LYONESSE,Albion,acc1,C1") + "[teams]\r\nAbend=2\r\n[team:Abend]\r\n" +
               QuickLoginLine(0, a) + QuickLoginLine(1, b);
    }
    // A second start with the arguments; its exit code once it ended.
    std::optional<DWORD> Second(const std::wstring& arguments) {
        RunningProgram start = RunningProgram::Start(folder, arguments);
        return start.WaitForExit();
    }
};

// A QuickLogin or team is started once, whichever way it is asked for: the same command handed
// twice during its login logs in once; a team of which one game runs starts only the other; a
// team whose games all run, asked for again from the command line or the menu, brings them to
// the front and starts nothing.
TEST_F(CommandLine, WhatRunsIsStartedOnce) {
    ASSERT_TRUE(StartWith(Settings()));
    EXPECT_EQ(Second(L"/login \"LYONESSE/Albion: Aldwin\""), 0u);
    ASSERT_TRUE(first.WaitFor("start"));
    EXPECT_EQ(Second(L"/login \"LYONESSE/Albion: Aldwin\""), 0u);
    ASSERT_TRUE(first.WaitFor("logged-in"));
    ASSERT_TRUE(LogSays(folder, "logged in after"));

    EXPECT_EQ(Second(L"/team Abend"), 0u);
    ASSERT_TRUE(second.WaitFor("logged-in"));
    ASSERT_TRUE(LogSays(folder, ": ended: "));
    EXPECT_EQ(Second(L"/team Abend"), 0u);
    ASSERT_TRUE(PickTeam(pid(), 0, {4, 1, false, 2}));
    EXPECT_EQ(Second(L"/login \"LYONESSE/Albion: Bryn\""), 0u);
    EXPECT_FALSE(WaitForMessageBox(pid(), 1s)) << "nothing asks: the games come to the front";
    EXPECT_TRUE(StaysTrue([&] { return first.Count("start") == 1 && second.Count("start") == 1; }, 1s));
}

// Handed commands come only through the door named for this settings file, and only whole: a
// text cut short, one too long, one meant for another settings file or one sent to the tray
// window is refused and starts nothing.
TEST_F(CommandLine, OnlyAWholeCommandForThisFileComesThroughTheDoor) {
    ASSERT_TRUE(StartWith(Settings()));
    const std::wstring instance = SingleInstanceName(folder.Settings());
    HWND door = FindWindowExW(HWND_MESSAGE, nullptr, CommandDoorClass(instance).c_str(), nullptr);
    ASSERT_TRUE(door);
    const auto hand = [](HWND to, const std::wstring& text, size_t chars) {
        COPYDATASTRUCT data{kHandedCommandMark, static_cast<DWORD>(chars * sizeof(wchar_t)),
                            const_cast<wchar_t*>(text.c_str())};
        DWORD_PTR taken = 0;
        SendMessageTimeoutW(to, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, 5000, &taken);
        return taken;
    };
    const std::wstring login =
        ProgramCommand{ProgramCommand::Kind::kLogin, L"Aldwin,LYONESSE,Albion,acc1,C0"}.Handed(instance);
    const std::wstring other = ProgramCommand{ProgramCommand::Kind::kLogin, L"Aldwin,LYONESSE,Albion,acc1,C0"}.Handed(
        L"Local\\Corvalink-0000000000000000");
    EXPECT_EQ(hand(door, login, login.size()), 0u) << "without its terminating zero";
    EXPECT_EQ(hand(door, other, other.size() + 1), 0u) << "for another settings file";
    const std::wstring huge = login + std::wstring(40000, L'x');
    EXPECT_EQ(hand(door, huge, huge.size() + 1), 0u) << "over 64 KiB";
    EXPECT_EQ(hand(WaitForTrayWindow(pid()), login, login.size() + 1), 0u) << "the tray window is no door";
    EXPECT_TRUE(StaysTrue([&] { return first.Count("start") == 0; }, 1s));

    EXPECT_EQ(hand(door, login, login.size() + 1), 1u);
    EXPECT_TRUE(first.WaitFor("logged-in"));
}

// With Corvalink running, each command is handed over: the second start ends at once with 0, and
// the running Corvalink carries it out.
// Uses: keyboard_focus
TEST_F(CommandLine, ASecondStartHandsEachCommandToTheRunningCorvalink) {
    ASSERT_TRUE(StartWith(Settings()));
    EXPECT_EQ(Second(L"/login \"LYONESSE/Albion: Aldwin\""), 0u);
    ASSERT_TRUE(first.WaitFor("logged-in"));
    EXPECT_EQ(first.Detail("account"), "acc1");
    ASSERT_TRUE(LogSays(folder, "logged in after"));

    // The game to the front, from behind a window of the test.
    HWND game = nullptr;
    for (const GameInstall::Event& e : first.Log())
        if (e.name == "game-window") game = reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::stoull(e.detail)));
    ShowWindow(game, SW_MINIMIZE);
    EXPECT_EQ(Second(L"-FRONT \"lyonesse/albion: aldwin\""), 0u);
    EXPECT_TRUE(WaitUntil([&] { return !IsIconic(game) && GetForegroundWindow() == game; }));

    EXPECT_EQ(Second(L"/config"), 0u);
    HWND config = WaitForWindow(pid(), L"#32770", kConfigTitle);
    ASSERT_TRUE(config);
    CloseAndWait(config);

    // A team of which Aldwin runs: only Bryn starts, and nothing waits for a person.
    EXPECT_EQ(Second(L"/team Abend"), 0u);
    EXPECT_TRUE(second.WaitFor("logged-in"));
    EXPECT_FALSE(WaitForMessageBox(pid(), 1s));
    EXPECT_EQ(first.Count("start"), 1);
}

// Without a Corvalink running, the start goes into the tray as usual and then carries it out. A
// new Corvalink finds the games that an earlier one started: a team of which one runs starts
// only the other, /front reaches them and "Nächstes Spiel" cycles them.
// Uses: keyboard_focus
TEST_F(CommandLine, WithoutARunningCorvalinkTheStartCarriesItOut) {
    folder.Write(L"Corvalink.dat", Settings());
    program.emplace(RunningProgram::Start(folder, L"/login \"LYONESSE/Albion: Bryn\""));
    ASSERT_TRUE(WaitForTrayWindow(pid()));
    EXPECT_TRUE(second.WaitFor("logged-in"));
    EXPECT_EQ(first.Count("start"), 0);
    program.reset();

    program.emplace(RunningProgram::Start(folder, L"/config"));
    EXPECT_TRUE(WaitForWindow(pid(), L"#32770", kConfigTitle));
    program.reset();

    program.emplace(RunningProgram::Start(folder, L"/team abend"));
    EXPECT_TRUE(first.WaitFor("logged-in"));
    EXPECT_TRUE(StaysTrue([&] { return second.Count("start") == 1; }, 1s)) << "Bryn's game runs: found again";
    program.reset();

    HWND games[2] = {};
    for (const GameInstall* game : {&first, &second})
        for (const GameInstall::Event& e : game->Log())
            if (e.name == "game-window")
                games[game == &first ? 0 : 1] = reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::stoull(e.detail)));
    ASSERT_TRUE(games[0] && games[1]);
    program.emplace(RunningProgram::Start(folder, L"/front \"LYONESSE/Albion: Aldwin\""));
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == games[0]; }));
    EXPECT_FALSE(WaitForMessageBox(pid(), 1s));
    ASSERT_TRUE(PickTrayCommand(pid(), {4, 1, false, 2}, tray_menu::popupmenue_games_next));
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == games[1]; }));
}

// What a command line cannot name is named, with code 2 and nothing started anywhere: with a
// Corvalink running as well as without.
TEST_F(CommandLine, WhatItCannotNameIsNamedWithCode2) {
    folder.Write(L"Corvalink.dat", Settings());
    const struct {
        const wchar_t* arguments;
        const wchar_t* message;
    } cases[] = {
        {L"/login \"LYONESSE/Albion: Nobody\"", L"Es gibt keinen QuickLogin „LYONESSE/Albion: Nobody“"},
        {L"/login \"LYONESSE/Albion: Twin\"", L"Mehrere QuickLogins heißen „LYONESSE/Albion: Twin“"},
        {L"/login Twin", L"Mehrere QuickLogins heißen „LYONESSE/Albion: Twin“"},
        {L"/team Morgen", L"Es gibt kein Team „Morgen“"},
        {L"/launch x", L"Corvalink kennt „/launch“ nicht"},
    };
    for (bool running : {false, true}) {
        if (running) {
            ASSERT_TRUE(StartWith(Settings()));
        }
        for (const auto& c : cases) {
            SCOPED_TRACE(Ansi(c.arguments));
            RunningProgram start = RunningProgram::Start(folder, c.arguments);
            const MessageBoxInfo box = AnswerMessageBox(start.pid(), IDOK);
            EXPECT_EQ(box.text.rfind(c.message, 0), 0u) << Ansi(box.text);
            EXPECT_EQ(start.WaitForExit(), 2u);
        }
    }
    // Nobody answers: the box goes by itself, the start ends with its code, and the log says why.
    RunningProgram unattended = RunningProgram::Start(folder, L"/team Morgen");
    ASSERT_TRUE(WaitForMessageBox(unattended.pid()));
    EXPECT_EQ(unattended.WaitForExit(), 2u);
    EXPECT_NE(folder.Read(L"Corvalink.log").find("command line: refused: Es gibt kein Team"), std::string::npos);
    // A refusal with its usage is one line of the log.
    EXPECT_NE(folder.Read(L"Corvalink.log").find("nicht, es wurde nichts gestartet. / Corvalink versteht: /login"),
              std::string::npos);
    Sleep(300);
    EXPECT_EQ(first.Count("start") + second.Count("start"), 0);
}

// A character's name alone names the QuickLogin that only it has.
TEST_F(CommandLine, ACharactersNameAloneLogsItsQuickLoginIn) {
    ASSERT_TRUE(StartWith(Settings()));
    EXPECT_EQ(Second(L"/login aldwin"), 0u);
    EXPECT_TRUE(first.WaitFor("logged-in"));
    EXPECT_EQ(second.Count("start"), 0);
}

struct Link {
    std::wstring target, arguments, icon;
    int iconIndex = -1;
};

// A shell link as the shell reads it.
Link ReadLink(const std::wstring& file) {
    Link link;
    base::ComPtr<IShellLinkW> shell;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(shell.put()))))
        return link;
    base::ComPtr<IPersistFile> persist;
    if (FAILED(shell->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(persist.put()))) ||
        FAILED(persist->Load(file.c_str(), STGM_READ)))
        return link;
    wchar_t text[MAX_PATH * 2] = {};
    if (SUCCEEDED(shell->GetPath(text, MAX_PATH * 2, nullptr, 0))) link.target = text;
    if (SUCCEEDED(shell->GetArguments(text, MAX_PATH * 2))) link.arguments = text;
    if (SUCCEEDED(shell->GetIconLocation(text, MAX_PATH * 2, &link.iconIndex))) link.icon = text;
    return link;
}

// "Verknüpfung erstellen" puts a shortcut for the chosen row on the desktop (a second one under
// a free name), and one for a team; started, the shortcut logs its QuickLogin in.
TEST_F(CommandLine, AShortcutFromTheConfigurationWindowLogsItsQuickLoginIn) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    ASSERT_TRUE(StartWith(Settings()));
    HWND config = OpenConfigWindow(pid());
    ASSERT_TRUE(config);
    wchar_t desktopPath[MAX_PATH] = {};
    ASSERT_TRUE(SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, SHGFP_TYPE_CURRENT, desktopPath)));
    const std::wstring desktop = desktopPath;
    const std::wstring links[] = {desktop + L"\\LYONESSE-Albion Bryn.lnk", desktop + L"\\LYONESSE-Albion Bryn (2).lnk",
                                  desktop + L"\\Team Abend.lnk"};
    for (const std::wstring& link : links) DeleteFileW(link.c_str());

    ListViewSelectIn(GetDlgItem(config, login_cnf_frm::ChrLstVw), 1);
    for (int round = 0; round < 2; ++round) {
        PressButton(config, login_cnf_frm::ShortcutCmd);
        const MessageBoxInfo made = AnswerMessageBox(pid(), IDOK);
        EXPECT_NE(made.text.find(links[round]), std::wstring::npos) << Ansi(made.text);
    }
    const Link link = ReadLink(links[0]);
    EXPECT_EQ(link.target, folder.Exe());
    EXPECT_EQ(link.arguments, L"/login \"LYONESSE/Albion: Bryn\"");
    EXPECT_EQ(link.icon, folder.Exe());
    EXPECT_EQ(link.iconIndex, 0);

    SendMessageW(GetDlgItem(config, login_cnf_frm::TeamCmb), CB_SETCURSEL, 0, 0);
    SendMessageW(config, WM_COMMAND, MAKEWPARAM(login_cnf_frm::TeamCmb, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(config, login_cnf_frm::TeamCmb)));
    PressButton(config, login_cnf_frm::ShortcutCmd);
    AnswerMessageBox(pid(), IDOK);
    EXPECT_EQ(ReadLink(links[2]).arguments, L"/team \"Abend\"");
    CloseAndWait(config);

    // Started as the shell starts it: the running Corvalink logs Bryn in.
    RunningProgram started = RunningProgram::StartExe(link.target, link.arguments);
    EXPECT_EQ(started.WaitForExit(), 0u);
    EXPECT_TRUE(second.WaitFor("logged-in"));
    for (const std::wstring& file : links) DeleteFileW(file.c_str());
}

// Two cold starts of one command a moment apart (a button pressed twice): the later one waits
// for the earlier one's door, which opens only once that one has read its settings, and hands the
// command over. One login, and no "Corvalink läuft bereits".
TEST_F(CommandLine, TwoColdStartsOfOneCommandLogInOnce) {
    folder.Write(L"Corvalink.dat", Settings());
    const std::wstring command = L"/login \"LYONESSE/Albion: Aldwin\"";
    RunningProgram a = RunningProgram::Start(folder, command);
    RunningProgram b = RunningProgram::Start(folder, command);
    ASSERT_TRUE(WaitUntil([&] { return !a.Running() || !b.Running(); }));
    EXPECT_EQ((a.Running() ? b : a).WaitForExit(), 0u);
    EXPECT_FALSE(WaitForMessageBox((a.Running() ? a : b).pid(), 0ms));
    ASSERT_TRUE(first.WaitFor("logged-in"));
    EXPECT_TRUE(StaysTrue([&] { return first.Count("start") == 1; }, 1s));
}

}  // namespace
