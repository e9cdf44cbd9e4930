// Every test here uses: game_windows
// Several games at once: windows named after their characters, a switcher in the tray, window
// places remembered per QuickLogin, and hotkeys pressed on the keyboard.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <tlhelp32.h>

#include <optional>

#include "forms/config/login_cnf_frm.h"
#include "forms/games/overview_frm.h"
#include "support/automation.h"
#include "support/game_double.h"
#include "tray/tray_menu.h"

using namespace uia;

namespace {

// Settings with the account acc1, a client for each game and the LYONESSE server.
std::string Settings(const std::vector<const GameInstall*>& games, const std::vector<std::wstring>& entries,
                     const std::string& more = "") {
    std::string settings = "[accounts]\r\n" + AccountLine(L"acc1", L"secret12") + "[clients]\r\n";
    for (size_t i = 0; i < games.size(); ++i)
        settings.append("C").append(std::to_string(i)).append("=").append(Ansi(games[i]->path())).append("\r\n");
    settings += "[server]\r\nLYONESSE=10.0.0.7:10622\r\n[tag]\r\nLYONESSE=4\r\n[help]\r\n1=0\r\n[quicklogin]\r\n";
    for (size_t i = 0; i < entries.size(); ++i) settings += QuickLoginLine(static_cast<int>(i), entries[i]);
    return settings + more;
}

// Options that start a team's members one after another at once (so its games come in its
// order), `more` options, and the team "Alle" of every entry.
std::string OneAtATimeTeamOfAll(const std::vector<std::wstring>& entries, const std::string& more = "") {
    std::string text = "[options]\r\nat_once=1\r\nstart_spacing=0\r\n";
    text.append(more).append("[teams]\r\nAlle=").append(std::to_string(entries.size())).append("\r\n[team:Alle]\r\n");
    for (size_t i = 0; i < entries.size(); ++i) text += QuickLoginLine(static_cast<int>(i), entries[i]);
    return text;
}

// The game window that the double brought up last, by the handle it logged.
HWND GameWindowOf(const GameInstall& game) {
    if (!game.WaitFor("game-window")) return nullptr;
    HWND window = nullptr;
    for (const GameInstall::Event& e : game.Log())
        if (e.name == "game-window") window = reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::stoull(e.detail)));
    return window;
}

RECT RectOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// A team of two: each window carries its character's name (given back when the game titles
// itself anew), a running game is still asked about, and the switcher brings each window to the
// front.
TEST(Multibox, TwoGamesAreNamedAskedAboutAndBroughtToTheFront) {
    const GameInstall first("linger_ms=0\r\nretitle_ms=200\r\n"), second("linger_ms=0\r\n");
    ProgramFolder folder;
    folder.Write(
        L"Corvalink.dat",
        Settings({&first, &second}, {L"Aldwin,LYONESSE,Albion,acc1,C0", L"Brenna,LYONESSE,Hibernia,acc1,C1"},
                 "[teams]\r\nZwei=2\r\n[team:Zwei]\r\n" + QuickLoginLine(0, L"Aldwin,LYONESSE,Albion,acc1,C0") +
                     QuickLoginLine(1, L"Brenna,LYONESSE,Hibernia,acc1,C1")));
    RunningProgram program = RunningProgram::Start(folder);
    ASSERT_TRUE(WaitForTrayWindow(program.pid()));
    ASSERT_TRUE(PickTeam(program.pid(), 0, {2, 1}));
    ASSERT_TRUE(first.WaitFor("logged-in") && second.WaitFor("logged-in", std::chrono::seconds(30)));
    HWND windows[] = {GameWindowOf(first), GameWindowOf(second)};
    ASSERT_TRUE(windows[0] && windows[1]);
    // The first game titles itself anew soon after its login: its first title is read from its log.
    EXPECT_EQ(first.Detail("title"), ToUtf8(L"Aldwin \u2013 LYONESSE/Albion"));
    EXPECT_EQ(TextOf(windows[1]), L"Brenna \u2013 LYONESSE/Hibernia");
    ASSERT_TRUE(first.WaitFor("self-title"));
    EXPECT_TRUE(WaitUntil([&] {
        const std::vector<GameInstall::Event> log = first.Log();
        return !log.empty() && log.back().name == "title" && TextOf(windows[0]) == L"Aldwin \u2013 LYONESSE/Albion";
    })) << "the name was not given back";

    // Renamed, the games still count as running (once the team's run is over).
    ASSERT_TRUE(LogSays(folder, ": ended: "));
    ASSERT_TRUE(PickQuickLogin(program.pid(), 0, {2, 1}));
    const MessageBoxInfo question = AnswerMessageBox(program.pid(), IDNO);
    EXPECT_EQ(question.text, L"Aldwin \u2013 LYONESSE/Albion läuft bereits. Ein zweites Mal starten?");

    const ShownTrayMenu menu{2, 1, false, 2};
    for (size_t i : {1u, 0u}) {
        ASSERT_TRUE(PickInRunningGames(program.pid(), i, menu));
        EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == windows[i]; })) << i;
    }
    // A minimised game comes back.
    ShowWindow(windows[1], SW_MINIMIZE);
    ASSERT_TRUE(PickInRunningGames(program.pid(), 1, menu));
    EXPECT_TRUE(WaitUntil([&] { return !IsIconic(windows[1]) && GetForegroundWindow() == windows[1]; }));

    // A second game of Brenna, asked about and confirmed, is told apart from the first: "(2)".
    ASSERT_TRUE(PickQuickLogin(program.pid(), 1, menu));
    EXPECT_EQ(AnswerMessageBox(program.pid(), IDYES).text,
              L"Brenna \u2013 LYONESSE/Hibernia läuft bereits. Ein zweites Mal starten?");
    ASSERT_TRUE(second.WaitFor("logged-in", std::chrono::seconds(30), 2));
    EXPECT_EQ(second.Count("start"), 2);
    const std::string secondTitle = ToUtf8(L"Brenna \u2013 LYONESSE/Hibernia (2)");
    EXPECT_TRUE(WaitUntil([&] {
        for (const GameInstall::Event& e : second.Log())
            if (e.name == "title" && e.detail == secondTitle) return true;
        return false;
    }));
}

// A window moved by the player, remembered, closed: the next login puts it back; forgotten,
// the places are gone from the file.
TEST(Multibox, AWindowPlaceIsRememberedAndComesBack) {
    const GameInstall game("linger_ms=0\r\n");
    ProgramFolder folder;
    folder.Write(L"Corvalink.dat", Settings({&game}, {L"Aldwin,LYONESSE,Albion,acc1,C0"}));
    RunningProgram program = RunningProgram::Start(folder);
    ASSERT_TRUE(WaitForTrayWindow(program.pid()));
    ASSERT_TRUE(PickQuickLogin(program.pid(), 0));
    ASSERT_TRUE(game.WaitFor("logged-in"));
    ASSERT_TRUE(LogSays(folder, "logged in after"));  // the run is over
    HWND window = GameWindowOf(game);
    ASSERT_TRUE(window);
    SetWindowPos(window, nullptr, 210, 150, 500, 380, SWP_NOZORDER | SWP_NOACTIVATE);
    const RECT moved = RectOf(window);
    // The game takes the activation a moment after its login has ended, and a menu open at that
    // moment closes without a pick: the pick is made again until the file has the places.
    const auto remembered = [&] { return folder.Read(L"Corvalink.dat").find("[places]") != std::string::npos; };
    ASSERT_TRUE(WaitUntil([&] {
        return PickInRunningGames(program.pid(), 1, {1, 0, false, 1}) &&  // "Fensterplätze merken"
               WaitUntil(remembered, std::chrono::seconds(3));
    }));
    EXPECT_NE(folder.Read(L"Corvalink.dat").find("\r\n0=210,150,500,380,"), std::string::npos)
        << folder.Read(L"Corvalink.dat");

    PostMessageW(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(game.WaitFor("end"));
    ASSERT_TRUE(PickQuickLogin(program.pid(), 0));
    ASSERT_TRUE(game.WaitFor("logged-in", std::chrono::seconds(20), 2));
    ASSERT_TRUE(LogSays(folder, "logged in after", 2));
    HWND again = GameWindowOf(game);  // the second login's window
    ASSERT_TRUE(IsWindow(again));
    const RECT placed = RectOf(again);
    EXPECT_EQ(std::vector<LONG>({placed.left, placed.top, placed.right, placed.bottom}),
              std::vector<LONG>({moved.left, moved.top, moved.right, moved.bottom}));

    ASSERT_TRUE(PickInRunningGames(program.pid(), 2, {1, 0, false, 1}));  // "Fensterplätze vergessen"
    EXPECT_TRUE(WaitUntil([&] { return folder.Read(L"Corvalink.dat").find("[places]") == std::string::npos; }));
    // "Wie gemerkt" with nothing remembered says how places are remembered.
    ASSERT_TRUE(PickTrayCommand(program.pid(), {1, 0, false, 1}, tray_menu::popupmenue_arrange_remembered));
    EXPECT_EQ(AnswerMessageBox(program.pid(), IDOK)
                  .text.rfind(L"Für keines der laufenden Spiele ist ein Fensterplatz "
                              L"gemerkt.",
                              0),
              0u);
    PostMessageW(again, WM_CLOSE, 0, 0);
}

// Starts a program of the Linux side (the rig's X server tools). Wine starts it, but gives no
// handle to wait on: the test waits for what it does.
bool RunUnix(const std::wstring& commandLine) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    std::wstring line = commandLine;
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    if (process.hThread) CloseHandle(process.hThread);
    if (process.hProcess) CloseHandle(process.hProcess);
    return true;
}

LRESULT CALLBACK PlainProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, msg, wParam, lParam);
}

// Gives this test's window the keyboard, handling its messages until the X server has moved
// the focus there, then presses the keys through the X server.
bool PressOnTheKeyboard(HWND own, const std::wstring& keys) {
    SetForegroundWindow(own);
    SetFocus(own);
    const auto pump = [](DWORD ms) {
        for (const ULONGLONG end = GetTickCount64() + ms; GetTickCount64() < end;) {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
            Sleep(10);
        }
    };
    pump(300);
    if (!RunUnix(L"Z:\\usr\\bin\\xdotool key " + keys)) return false;
    pump(500);
    return true;
}

// A hotkey pressed on the X server's keyboard logs its QuickLogin in; pressed again while its
// game runs, it brings the game to the front. (Wine hands a hotkey over only while one of its
// windows has the keyboard: this test's own window takes it first.)
TEST(Multibox, AHotkeyPressedOnTheKeyboardLogsInAndThenBringsTheGameBack) {
    if (GetFileAttributesW(L"Z:\\usr\\bin\\xdotool") == INVALID_FILE_ATTRIBUTES) GTEST_SKIP() << "no xdotool";
    const GameInstall game("linger_ms=0\r\n");
    ProgramFolder folder;
    const std::wstring entry = L"Aldwin,LYONESSE,Albion,acc1,C0";
    folder.Write(L"Corvalink.dat",
                 Settings({&game}, {entry}, "[hotkeys]\r\nStrg+Alt+1=quick:" + Scrambled(entry) + "\r\n"));
    RunningProgram program = RunningProgram::Start(folder);
    ASSERT_TRUE(WaitForTrayWindow(program.pid()));

    WNDCLASSW cls{};
    cls.lpfnWndProc = PlainProc;
    cls.hInstance = GetModuleHandleW(nullptr);
    cls.lpszClassName = L"HotkeyTestWindow";
    RegisterClassW(&cls);
    HWND own = CreateWindowExW(0, cls.lpszClassName, L"keyboard", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                               nullptr, nullptr, cls.hInstance, nullptr);
    ASSERT_TRUE(PressOnTheKeyboard(own, L"ctrl+alt+1"));
    ASSERT_TRUE(game.WaitFor("logged-in"));
    ASSERT_TRUE(LogSays(folder, "logged in after"));
    HWND window = GameWindowOf(game);

    ASSERT_TRUE(PressOnTheKeyboard(own, L"ctrl+alt+1"));
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == window; }));
    EXPECT_EQ(game.Count("start"), 1);
    DestroyWindow(own);
    PostMessageW(window, WM_CLOSE, 0, 0);
}

// A hotkey that another program holds is named at start-up.
TEST(Multibox, ATakenHotkeyIsNamed) {
    ASSERT_TRUE(RegisterHotKey(nullptr, 1, MOD_CONTROL | MOD_ALT, '7'));
    const GameInstall game;
    ProgramFolder folder;
    folder.Write(L"Corvalink.dat", Settings({&game}, {L"Aldwin,LYONESSE,Albion,acc1,C0"},
                                            "[teams]\r\nZwei=1\r\n[team:Zwei]\r\n" +
                                                QuickLoginLine(0, L"Aldwin,LYONESSE,Albion,acc1,C0") +
                                                "[hotkeys]\r\nStrg+Alt+7=team:Zwei\r\n"));
    RunningProgram program = RunningProgram::Start(folder);
    const MessageBoxInfo box = AnswerMessageBox(program.pid(), IDOK);
    EXPECT_EQ(box.text.rfind(L"Das Tastenkürzel „Strg+Alt+7“ (Team: Zwei) ist schon vergeben", 0), 0u)
        << Ansi(box.text);
    program.Kill();

    // A start with a command (a button of a stream deck) logs in with nobody at the keys; the
    // same words come in a box that goes by itself.
    RunningProgram commanded = RunningProgram::Start(folder, L"/login \"LYONESSE/Albion: Aldwin\"");
    HWND warning = WaitForWindow(commanded.pid(), L"#32770", L"Corvalink :: Fehler");
    EXPECT_TRUE(warning);
    EXPECT_TRUE(game.WaitFor("logged-in"));
    EXPECT_TRUE(
        LogSays(folder, "hotkey problems shown in a box that closes after 10 s, the command carried out first"));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(warning); }));
    UnregisterHotKey(nullptr, 1);
}

}  // namespace

namespace {

// The configuration window: the hotkey field speaks for the chosen row, and the switch for
// naming windows; both saved, the next login keeps the game's own title.
TEST(Multibox, TheConfigurationSetsAHotkeyAndTheNamingSwitch) {
    const GameInstall game("linger_ms=0\r\n");
    ProgramFolder folder;
    const std::wstring entry = L"Aldwin,LYONESSE,Albion,acc1,C0";
    folder.Write(L"Corvalink.dat", Settings({&game}, {entry}));
    RunningProgram program = RunningProgram::Start(folder);
    HWND config = OpenConfigWindow(program.pid());
    ASSERT_TRUE(config);
    ListViewSelectIn(GetDlgItem(config, login_cnf_frm::ChrLstVw), 0);
    EXPECT_TRUE(WaitUntil(
        [&] { return TextOf(GetDlgItem(config, login_cnf_frm::HotkeyFor)) == L"für LYONESSE/Albion: Aldwin"; }));
    HWND field = GetDlgItem(config, login_cnf_frm::HotkeyTxt);
    SendMessageW(field, HKM_SETHOTKEY, MAKEWORD('2', HOTKEYF_CONTROL | HOTKEYF_ALT), 0);
    SendMessageW(config, WM_COMMAND, MAKEWPARAM(login_cnf_frm::HotkeyTxt, EN_CHANGE), reinterpret_cast<LPARAM>(field));
    SendMessageW(GetDlgItem(config, login_cnf_frm::RenameChk), BM_SETCHECK, BST_UNCHECKED, 0);
    PressButton(config, login_cnf_frm::SaveCmd);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(config); }));
    const std::string saved = folder.Read(L"Corvalink.dat");
    EXPECT_NE(saved.find("[options]\r\nrename=0\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("[hotkeys]\r\nStrg+Alt+2=quick:" + Scrambled(entry) + "\r\n"), std::string::npos) << saved;

    ASSERT_TRUE(PickQuickLogin(program.pid(), 0));
    ASSERT_TRUE(game.WaitFor("logged-in"));
    HWND window = GameWindowOf(game);
    EXPECT_EQ(TextOf(window), L"Dark Age of Camelot");
    EXPECT_EQ(game.Count("title"), 0);
    PostMessageW(window, WM_CLOSE, 0, 0);
}

// A hotkey whose QuickLogin is gone says so, naming it, and starts nothing.
TEST(Multibox, AHotkeyOfAGoneQuickLoginNamesIt) {
    const GameInstall game;
    ProgramFolder folder;
    folder.Write(L"Corvalink.dat",
                 Settings({&game}, {L"Aldwin,LYONESSE,Albion,acc1,C0"},
                          "[hotkeys]\r\nStrg+Alt+3=quick:" + Scrambled(L"Gone,LYONESSE,Midgard,acc1,C0") + "\r\n"));
    RunningProgram program = RunningProgram::Start(folder);
    HWND tray = WaitForTrayWindow(program.pid());
    ASSERT_TRUE(tray);
    PostMessageW(tray, WM_HOTKEY, 0, MAKELPARAM(MOD_CONTROL | MOD_ALT, '3'));
    const MessageBoxInfo box = AnswerMessageBox(program.pid(), IDOK);
    EXPECT_EQ(box.text.rfind(L"Das Tastenkürzel „Strg+Alt+3“ gehört zum QuickLogin „LYONESSE/Midgard: Gone“", 0), 0u)
        << Ansi(box.text);
    EXPECT_EQ(game.Count("start"), 0);
}

// A hotkey pressed while a login runs waits for it and then logs its own QuickLogin in.
TEST(Multibox, AHotkeyDuringALoginFollowsIt) {
    const GameInstall first("window_delay_ms=700\r\nlinger_ms=0\r\n"), second("linger_ms=0\r\n");
    ProgramFolder folder;
    const std::wstring a = L"Aldwin,LYONESSE,Albion,acc1,C0", b = L"Bea,LYONESSE,Albion,acc1,C1";
    folder.Write(L"Corvalink.dat",
                 Settings({&first, &second}, {a, b}, "[hotkeys]\r\nStrg+Alt+4=quick:" + Scrambled(b) + "\r\n"));
    RunningProgram program = RunningProgram::Start(folder);
    HWND tray = WaitForTrayWindow(program.pid());
    ASSERT_TRUE(tray);
    ASSERT_TRUE(PickQuickLogin(program.pid(), 0));
    ASSERT_TRUE(first.WaitFor("start"));
    PostMessageW(tray, WM_HOTKEY, 0, MAKELPARAM(MOD_CONTROL | MOD_ALT, '4'));
    EXPECT_TRUE(
        TrayTipBecomes(L"Corvalink :: Tastenkürzel „Strg+Alt+4“: Es folgt, sobald die laufende Anmeldung "
                       L"fertig ist."));
    ASSERT_TRUE(first.WaitFor("logged-in"));
    // The first game runs: the hotkey's login asks, as any login does, before starting another.
    EXPECT_NE(AnswerMessageBox(program.pid(), IDYES).text.find(L"DAoC"), std::wstring::npos);
    ASSERT_TRUE(second.WaitFor("logged-in")) << "the hotkey's login did not follow";
    const auto at = [](const GameInstall& game, const std::string& name) {
        for (const GameInstall::Event& e : game.Log())
            if (e.name == name) return e.microseconds;
        return 0LL;
    };
    EXPECT_GT(at(second, "start"), at(first, "logged-in")) << "the second login started during the first";
    for (const GameInstall* game : {&first, &second}) PostMessageW(GameWindowOf(*game), WM_CLOSE, 0, 0);
}

// Hand-written hotkeys: the same keys twice, a key repeated in other capitals, a hotkey without
// a target, a command for all games that does not exist and thousands that name no key are each named for what they
// are, the first few of them in a box that fits on the screen.
TEST(Multibox, HandWrittenHotkeyProblemsAreNamedForWhatTheyAre) {
    const GameInstall game;
    ProgramFolder folder;
    std::string hotkeys =
        "[hotkeys]\r\nStrg+Alt+1=team:Zwei\r\nAlt+Strg+1=team:Zwei\r\nstrg+alt+1=team:Zwei\r\n"
        "Strg+Alt+2=quick:\r\nStrg+Alt+3=games:bogus\r\n";
    for (int i = 0; i < 3000; ++i) hotkeys += "Strg+Taste" + std::to_string(i) + "=team:Zwei\r\n";
    folder.Write(L"Corvalink.dat", Settings({&game}, {L"Aldwin,LYONESSE,Albion,acc1,C0"}, hotkeys));
    RunningProgram program = RunningProgram::Start(folder);
    HWND box = WaitForMessageBox(program.pid());
    ASSERT_TRUE(box);
    const std::wstring text = ReadMessageBox(box).text;
    RECT rect{};
    GetWindowRect(box, &rect);
    PressButton(box, IDOK);
    const std::wstring expected[] = {
        L"Das Tastenkürzel „strg+alt+1“ steht mehr als einmal in der Einstellungsdatei; es gilt nur seine erste "
        L"Zeile.",
        L"Das Tastenkürzel „Strg+Alt+3“ in der Einstellungsdatei nennt keinen Befehl für alle Spiele, den Corvalink "
        L"kennt („bogus“)",
        L"Das Tastenkürzel „Strg+Alt+2“ in der Einstellungsdatei nennt keinen QuickLogin und kein Team "
        L"(\u201Equick:\u201C); "
        L"es bleibt ohne Wirkung.",
        L"Die Tastenkürzel „Alt+Strg+1“ und „Strg+Alt+1“ in der Einstellungsdatei sind dieselben Tasten; es gilt nur "
        L"„Strg+Alt+1“.",
        L"Das Tastenkürzel „Strg+Taste0“ in der Einstellungsdatei nennt keine Taste; es bleibt ohne Wirkung.",
        L"… und 2998 weitere Probleme mit Tastenkürzeln. Bitte prüfen Sie den Abschnitt [hotkeys] der "
        L"Einstellungsdatei.",
    };
    for (const std::wstring& part : expected) EXPECT_NE(text.find(part), std::wstring::npos) << Ansi(part);
    EXPECT_LT(text.size(), 2000u);
    EXPECT_GE(rect.top, 0);
    EXPECT_LE(rect.bottom, GetSystemMetrics(SM_CYVIRTUALSCREEN));
}

}  // namespace

namespace {

// Ten thousand QuickLogins: the configuration window opens with every one of them and shows the
// last when it is chosen; the tray menu leads to the last through its groups, and it logs in.
TEST(Multibox, TheLastOfTenThousandQuickLoginsIsFoundAndLogsIn) {
    constexpr size_t kCount = 10000;
    const GameInstall game("linger_ms=0\r\n");
    std::vector<std::wstring> entries;
    for (size_t i = 0; i < kCount; ++i) entries.push_back(L"Char" + std::to_wstring(i) + L",LYONESSE,Albion,acc1,C0");
    ProgramFolder folder;
    folder.Write(L"Corvalink.dat", Settings({&game}, entries));
    RunningProgram program = RunningProgram::Start(folder);
    ASSERT_TRUE(WaitForTrayWindow(program.pid(), std::chrono::seconds(30)));

    HWND config = OpenConfigWindow(program.pid());
    ASSERT_TRUE(config);
    HWND list = GetDlgItem(config, login_cnf_frm::ChrLstVw);
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), static_cast<LRESULT>(kCount));
    ListViewSelectIn(list, static_cast<int>(kCount - 1));
    EXPECT_TRUE(WaitUntil([&] { return TextOf(GetDlgItem(config, login_cnf_frm::LgnTxt[0])) == L"Char9999"; }));
    EXPECT_TRUE(CloseAndWait(config)) << "nothing changed: no question";

    ASSERT_TRUE(PickQuickLogin(program.pid(), kCount - 1, {kCount}));
    ASSERT_TRUE(game.WaitFor("logged-in"));
    EXPECT_NE(game.Detail("user.dat").find("entry0=Char9999,"), std::string::npos) << game.Detail("user.dat");
}

// "Laufende Spiele" acts on all games: the next and previous one come to the front in the
// submenu's order and round its end, all are minimised and restored, and all are asked to close.
// Uses: keyboard_focus
TEST(Multibox, TheRunningGamesCommandsActOnEveryGame) {
    const GameInstall games[3] = {GameInstall("linger_ms=0\r\n"), GameInstall("linger_ms=0\r\n"),
                                  GameInstall("linger_ms=0\r\n")};
    const std::vector<std::wstring> entries = {L"Aldwin,LYONESSE,Albion,acc1,C0", L"Bryn,LYONESSE,Albion,acc1,C1",
                                               L"Cai,LYONESSE,Albion,acc1,C2"};
    ProgramFolder folder;
    folder.Write(L"Corvalink.dat", Settings({&games[0], &games[1], &games[2]}, entries, OneAtATimeTeamOfAll(entries)));
    RunningProgram program = RunningProgram::Start(folder);
    ASSERT_TRUE(WaitForTrayWindow(program.pid()));
    ASSERT_TRUE(PickTeam(program.pid(), 0, {3, 1}));
    for (const GameInstall& game : games) ASSERT_TRUE(game.WaitFor("logged-in", std::chrono::seconds(30)));
    ASSERT_TRUE(LogSays(folder, ": ended: "));
    const HWND windows[] = {GameWindowOf(games[0]), GameWindowOf(games[1]), GameWindowOf(games[2])};
    const ShownTrayMenu menu{3, 1, false, 3};
    const auto pick = [&](UINT command) { return PickTrayCommand(program.pid(), menu, command); };
    const auto inFront = [&](int i) { return WaitUntil([&] { return GetForegroundWindow() == windows[i]; }); };

    ASSERT_TRUE(PickInRunningGames(program.pid(), 0, menu));
    ASSERT_TRUE(inFront(0));
    for (int i : {1, 2, 0}) {
        ASSERT_TRUE(pick(tray_menu::popupmenue_games_next));
        EXPECT_TRUE(inFront(i)) << "next " << i;
    }
    for (int i : {2, 1}) {
        ASSERT_TRUE(pick(tray_menu::popupmenue_games_previous));
        EXPECT_TRUE(inFront(i)) << "previous " << i;
    }

    ASSERT_TRUE(pick(tray_menu::popupmenue_games_minimize));
    EXPECT_TRUE(WaitUntil([&] { return IsIconic(windows[0]) && IsIconic(windows[1]) && IsIconic(windows[2]); }));
    ASSERT_TRUE(pick(tray_menu::popupmenue_games_restore));
    EXPECT_TRUE(WaitUntil([&] { return !IsIconic(windows[0]) && !IsIconic(windows[1]) && !IsIconic(windows[2]); }));

    // Close all asks first; No keeps them, Yes asks each to close.
    ASSERT_TRUE(pick(tray_menu::popupmenue_games_close));
    EXPECT_EQ(AnswerMessageBox(program.pid(), IDNO).text.rfind(L"Alle 3 laufenden Spiele schließen?", 0), 0u);
    Sleep(300);
    for (const GameInstall& game : games) EXPECT_EQ(game.Count("end"), 0);
    ASSERT_TRUE(pick(tray_menu::popupmenue_games_close));
    AnswerMessageBox(program.pid(), IDYES);
    for (const GameInstall& game : games) EXPECT_TRUE(game.WaitFor("end"));
}

// A hotkey for all games is set in the configuration window like one for a QuickLogin, and,
// pressed while games run, brings the next one to the front.
// Uses: keyboard_focus
TEST(Multibox, AHotkeyForAllGamesIsSetInTheConfigurationAndActsAtOnce) {
    const GameInstall games[2] = {GameInstall("linger_ms=0\r\n"), GameInstall("linger_ms=0\r\n")};
    const std::vector<std::wstring> entries = {L"Aldwin,LYONESSE,Albion,acc1,C0", L"Bryn,LYONESSE,Albion,acc1,C1"};
    ProgramFolder folder;
    folder.Write(L"Corvalink.dat", Settings({&games[0], &games[1]}, entries, OneAtATimeTeamOfAll(entries)));
    RunningProgram program = RunningProgram::Start(folder);
    HWND tray = WaitForTrayWindow(program.pid());
    ASSERT_TRUE(tray);
    HWND config = OpenConfigWindow(program.pid());
    ASSERT_TRUE(config);
    HWND choice = GetDlgItem(config, login_cnf_frm::GamesCmb);
    EXPECT_EQ(ComboItemsOf(choice), (std::vector<std::wstring>{L"Nächstes Spiel", L"Voriges Spiel", L"Alle minimieren",
                                                               L"Alle wiederherstellen", L"Alle schließen …",
                                                               L"Mit dem Hauptfenster tauschen", L"Übersicht …"}));
    EXPECT_EQ(TextOf(choice), L"Nächstes Spiel");
    HWND field = GetDlgItem(config, login_cnf_frm::GamesKeyTxt);
    SendMessageW(field, HKM_SETHOTKEY, MAKEWORD('N', HOTKEYF_CONTROL | HOTKEYF_ALT), 0);
    SendMessageW(config, WM_COMMAND, MAKEWPARAM(login_cnf_frm::GamesKeyTxt, EN_CHANGE),
                 reinterpret_cast<LPARAM>(field));
    EXPECT_EQ(TextOf(choice), L"Nächstes Spiel \u2013 Strg+Alt+N");
    EXPECT_EQ(TextOf(GetDlgItem(config, login_cnf_frm::HotkeyFor)), L"Zeile oder Team wählen")
        << "the field for rows and teams speaks for nothing else";
    PressButton(config, login_cnf_frm::SaveCmd);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(config); }));
    EXPECT_NE(folder.Read(L"Corvalink.dat").find("[hotkeys]\r\nStrg+Alt+N=games:next\r\n"), std::string::npos)
        << folder.Read(L"Corvalink.dat");
    // Opened again, the window shows what is stored.
    config = OpenConfigWindow(program.pid());
    ASSERT_TRUE(config);
    EXPECT_EQ(ComboItemsOf(GetDlgItem(config, login_cnf_frm::GamesCmb))[0], L"Nächstes Spiel \u2013 Strg+Alt+N");
    EXPECT_EQ(SendMessageW(GetDlgItem(config, login_cnf_frm::GamesKeyTxt), HKM_GETHOTKEY, 0, 0),
              MAKEWORD('N', HOTKEYF_CONTROL | HOTKEYF_ALT));
    CloseAndWait(config);

    ASSERT_TRUE(PickTeam(program.pid(), 0, {2, 1}));
    for (const GameInstall& game : games) ASSERT_TRUE(game.WaitFor("logged-in", std::chrono::seconds(30)));
    ASSERT_TRUE(LogSays(folder, ": ended: "));
    const HWND windows[] = {GameWindowOf(games[0]), GameWindowOf(games[1])};
    ASSERT_TRUE(PickInRunningGames(program.pid(), 0, {2, 1, false, 2}));
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == windows[0]; }));
    PostMessageW(tray, WM_HOTKEY, 0, MAKELPARAM(MOD_CONTROL | MOD_ALT, 'N'));
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == windows[1]; }));
}

// The team "Alle" of the first `count` of Aldwin, Bryn, Cara and Dane, each on an installation
// of its own (its double set up by `doubles`, else lingering for no time), with these options
// and lines of its section; LogIn starts it from the menu.
struct TeamOfGames {
    TeamOfGames(size_t count, const std::string& options, const std::string& teamLines = "",
                const std::vector<std::string>& doubles = {}) {
        static const wchar_t* const kEntries[] = {L"Aldwin,LYONESSE,Albion,acc1,C0", L"Bryn,LYONESSE,Albion,acc1,C1",
                                                  L"Cara,LYONESSE,Albion,acc1,C2", L"Dane,LYONESSE,Albion,acc1,C3"};
        std::vector<const GameInstall*> installs;
        for (size_t i = 0; i < count; ++i) {
            games.push_back(std::make_unique<GameInstall>(i < doubles.size() ? doubles[i] : "linger_ms=0\r\n"));
            installs.push_back(games.back().get());
            entries.emplace_back(kEntries[i]);
        }
        folder.Write(L"Corvalink.dat", Settings(installs, entries, OneAtATimeTeamOfAll(entries, options) + teamLines));
    }
    // False when Corvalink or a login did not come.
    bool LogIn() {
        program.emplace(RunningProgram::Start(folder));
        if (!WaitForTrayWindow(program->pid()) || !PickTeam(program->pid(), 0, {games.size(), 1})) return false;
        for (const auto& game : games)
            if (!game->WaitFor("logged-in", std::chrono::seconds(60))) return false;
        for (const auto& game : games) windows.push_back(GameWindowOf(*game));
        return LogSays(folder, ": ended: ") && std::find(windows.begin(), windows.end(), nullptr) == windows.end();
    }
    std::vector<std::unique_ptr<GameInstall>> games;
    std::vector<std::wstring> entries;
    ProgramFolder folder;
    std::optional<RunningProgram> program;
    std::vector<HWND> windows;  // each game's, once logged in
};

// What `read` learns from the process of the window, opened to be asked; what it gives for
// nothing when the process cannot be opened.
template <typename Read>
auto FromProcessOf(HWND window, Read read) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    const auto value = process ? read(process) : decltype(read(process)){};
    if (process) CloseHandle(process);
    return value;
}

// With "Spiele im Hintergrund mit niedrigerer Priorität" on, the game in front runs at normal
// priority and the others below, following the game in front; switched off in the menu, all run
// at normal again.
// Uses: keyboard_focus
TEST(Multibox, GamesBehindTheOneInFrontRunAtALowerPriority) {
    TeamOfGames team(2, "background_priority=1\r\n");
    ASSERT_TRUE(team.LogIn());
    RunningProgram& program = *team.program;
    const ProgramFolder& folder = team.folder;
    const std::vector<HWND>& windows = team.windows;
    const ShownTrayMenu menu{2, 1, false, 2};
    const auto priorityOf = [](HWND window) {
        return FromProcessOf(window, [](HANDLE process) { return GetPriorityClass(process); });
    };
    for (int front : {0, 1}) {
        ASSERT_TRUE(PickInRunningGames(program.pid(), static_cast<size_t>(front), menu));
        EXPECT_TRUE(WaitUntil([&] {
            return priorityOf(windows[front]) == NORMAL_PRIORITY_CLASS &&
                   priorityOf(windows[1 - front]) == BELOW_NORMAL_PRIORITY_CLASS;
        })) << "game "
            << front << " in front";
    }
    ASSERT_TRUE(PickTrayCommand(program.pid(), menu, tray_menu::popupmenue_games_background));
    EXPECT_TRUE(WaitUntil([&] {
        return priorityOf(windows[0]) == NORMAL_PRIORITY_CLASS && priorityOf(windows[1]) == NORMAL_PRIORITY_CLASS;
    }));
    EXPECT_EQ(folder.Read(L"Corvalink.dat").find("background_priority"), std::string::npos);

    // Lowered again, then Corvalink ends: what it changed outside itself is put back.
    ASSERT_TRUE(PickTrayCommand(program.pid(), menu, tray_menu::popupmenue_games_background));
    ASSERT_TRUE(WaitUntil([&] {
        return priorityOf(windows[0]) == BELOW_NORMAL_PRIORITY_CLASS ||
               priorityOf(windows[1]) == BELOW_NORMAL_PRIORITY_CLASS;
    }));
    ASSERT_TRUE(PickTrayCommand(program.pid(), menu, tray_menu::popupmenue_beenden));
    EXPECT_EQ(program.WaitForExit(), 0u);
    EXPECT_EQ(priorityOf(windows[0]), static_cast<DWORD>(NORMAL_PRIORITY_CLASS));
    EXPECT_EQ(priorityOf(windows[1]), static_cast<DWORD>(NORMAL_PRIORITY_CLASS));
}

// "Prozessorkerne auf die Spiele verteilen" (on in the file) keeps each game to a core of its
// own, in the games' order; "Das vordere Spiel ins Hauptfenster" (switched on in the menu) puts
// the game chosen in "Laufende Spiele" into the main place. Switched off, every game has every
// core again; switched on again, Exit gives them back.
// Uses: keyboard_focus
TEST(Multibox, GamesGetACoreEachAndTheGameInFrontTakesTheMainPlace) {
    TeamOfGames team(2, "share_cores=1\r\n", "layout=main\r\n");
    ASSERT_TRUE(team.LogIn());
    RunningProgram& program = *team.program;
    const ProgramFolder& folder = team.folder;
    const std::vector<HWND>& windows = team.windows;
    const ShownTrayMenu menu{2, 1, false, 2};
    const auto coresOf = [](HWND window) {
        return FromProcessOf(window, [](HANDLE process) {
            DWORD_PTR mask = 0, system = 0;
            return GetProcessAffinityMask(process, &mask, &system) ? mask : 0;
        });
    };
    DWORD_PTR own = 0, all = 0;
    ASSERT_TRUE(GetProcessAffinityMask(GetCurrentProcess(), &own, &all));
    const DWORD_PTR first = all & (~all + 1), rest = all & ~first;
    const DWORD_PTR second = rest ? rest & (~rest + 1) : first;
    EXPECT_TRUE(WaitUntil([&] { return coresOf(windows[0]) == first && coresOf(windows[1]) == second; }))
        << coresOf(windows[0]) << " " << coresOf(windows[1]);

    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const RECT mainPlace{work.left, work.top, work.left + (work.right - work.left) * 3 / 4, work.bottom};
    const auto inMain = [&](size_t i) {
        const RECT now = RectOf(windows[i]);
        return EqualRect(&now, &mainPlace) != FALSE;
    };
    ASSERT_TRUE(WaitUntil([&] { return inMain(0); }));
    ASSERT_TRUE(PickTrayCommand(program.pid(), menu, tray_menu::popupmenue_games_front_main));
    ASSERT_TRUE(WaitUntil([&] { return folder.Read(L"Corvalink.dat").find("front_to_main=1") != std::string::npos; }));
    ASSERT_TRUE(PickInRunningGames(program.pid(), 1, menu));
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == windows[1] && inMain(1) && !inMain(0); }));

    ASSERT_TRUE(PickTrayCommand(program.pid(), menu, tray_menu::popupmenue_games_cores));
    EXPECT_TRUE(WaitUntil([&] { return coresOf(windows[0]) == all && coresOf(windows[1]) == all; }));
    EXPECT_EQ(folder.Read(L"Corvalink.dat").find("share_cores"), std::string::npos);
    ASSERT_TRUE(PickTrayCommand(program.pid(), menu, tray_menu::popupmenue_games_cores));
    ASSERT_TRUE(WaitUntil([&] { return coresOf(windows[0]) == first; }));
    ASSERT_TRUE(PickTrayCommand(program.pid(), menu, tray_menu::popupmenue_beenden));
    EXPECT_EQ(program.WaitForExit(), 0u);
    EXPECT_EQ(coresOf(windows[0]), all);
    EXPECT_EQ(coresOf(windows[1]), all);
}

// "Übersicht …" shows every game of the team, in German and English: three that run as logged
// in and the one whose game was closed as not started. Enter brings a game to the front, and
// starts the member that does not run, without asking about the games that do. Closed with
// "Immer im Vordergrund" ticked, it opens again on top, where it stood.
// Uses: keyboard_focus
TEST(Multibox, TheOverviewShowsEveryGameAndActsOnTheChosenOne) {
    const struct {
        const char* options;
        const wchar_t *caption, *loggedIn, *notStarted;
    } languages[] = {{"", L"Corvalink :: Übersicht", L"eingeloggt", L"nicht gestartet"},
                     {"language=en\r\n", L"Corvalink :: Overview", L"logged in", L"not started"}};
    for (const auto& language : languages) {
        SCOPED_TRACE(language.options);
        TeamOfGames team(4, language.options);
        ASSERT_TRUE(team.LogIn());
        RunningProgram& program = *team.program;
        const ProgramFolder& folder = team.folder;
        const std::vector<HWND>& windows = team.windows;
        PostMessageW(windows[3], WM_CLOSE, 0, 0);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(windows[3]); }));

        ASSERT_TRUE(PickTrayCommand(program.pid(), {4, 1, false, 3}, tray_menu::popupmenue_games_overview));
        HWND overview = WaitForWindow(program.pid(), L"#32770", language.caption);
        ASSERT_TRUE(overview);
        HWND list = GetDlgItem(overview, overview_frm::GamesLst);
        const auto row = [](const wchar_t* name, const wchar_t* state) {
            return std::vector<std::wstring>{std::wstring(name) + L" \u2013 LYONESSE/Albion\r\n" + state};
        };
        const std::vector<std::vector<std::wstring>> expected = {
            row(L"Aldwin", language.loggedIn), row(L"Bryn", language.loggedIn), row(L"Cara", language.loggedIn),
            row(L"Dane", language.notStarted)};
        EXPECT_TRUE(WaitUntil([&] { return ListViewRowsOf(list, 1) == expected; })) << [&] {
            std::string shown;
            for (const auto& r : ListViewRowsOf(list, 1)) shown += ToUtf8(r[0]) + " | ";
            return shown;
        }();

        ListViewSelectIn(list, 1);
        PostMessageW(list, WM_KEYDOWN, VK_RETURN, 0);
        EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == windows[1]; }));
        ListViewSelectIn(list, 3);
        PostMessageW(list, WM_KEYDOWN, VK_RETURN, 0);
        EXPECT_TRUE(WaitUntil([&] { return team.games[3]->Count("logged-in") == 2; }, std::chrono::seconds(60)));
        EXPECT_TRUE(WaitUntil([&] {
            const auto rows = ListViewRowsOf(list, 1);
            return rows.size() == 4 && rows[3] == row(L"Dane", language.loggedIn);
        }));

        SendMessageW(GetDlgItem(overview, overview_frm::OnTopChk), BM_CLICK, 0, 0);
        RECT before{};
        GetWindowRect(overview, &before);
        ASSERT_TRUE(CloseAndWait(overview));
        EXPECT_NE(folder.Read(L"Corvalink.dat").find("overview_on_top=1"), std::string::npos);
        ASSERT_TRUE(PickTrayCommand(program.pid(), {4, 1, false, 4}, tray_menu::popupmenue_games_overview));
        overview = WaitForWindow(program.pid(), L"#32770", language.caption);
        ASSERT_TRUE(overview);
        RECT after{};
        GetWindowRect(overview, &after);
        EXPECT_TRUE(EqualRect(&before, &after));
        EXPECT_TRUE(GetWindowLongPtrW(overview, GWL_EXSTYLE) & WS_EX_TOPMOST);
        CloseAndWait(overview);
    }
}

}  // namespace

namespace {

// A team of four whose section says `layout=main` has its games arranged after its login: one
// large, three in the strip. "Anordnen" > "Raster" puts them side by side in the work area, a
// game moved off the screen beforehand included; a game that refuses another size keeps its own
// and is centred in its cell. "Mit dem Hauptfenster tauschen" puts the game in front into the
// large place and the old main game into its place.
// Uses: keyboard_focus
TEST(Multibox, TheGamesAreArrangedAndTheMainPlaceIsSwapped) {
    const std::string plain = "linger_ms=0\r\n";
    TeamOfGames team(4, "", "layout=main\r\n", {plain, plain, plain, plain + "size=300,200\r\nresizable=0\r\n"});
    ASSERT_TRUE(team.LogIn());
    RunningProgram& program = *team.program;
    const std::vector<HWND>& windows = team.windows;
    const ShownTrayMenu menu{4, 1, false, 4};
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const auto placeOf = [&](size_t i) { return RectOf(windows[i]); };
    const auto at = [&](size_t i, const RECT& expected) {
        const RECT now = placeOf(i);
        return EqualRect(&now, &expected) != FALSE;
    };
    // The game that keeps its 300 x 200 stands in the middle of its cell.
    const auto centredIn = [&](size_t i, const RECT& cell) {
        const RECT now = placeOf(i);
        return now.right - now.left == 300 && now.bottom - now.top == 200 &&
               now.left == cell.left + (cell.right - cell.left - 300) / 2 &&
               now.top == cell.top + (cell.bottom - cell.top - 200) / 2;
    };
    const auto inside = [&](size_t i) {
        const RECT now = placeOf(i);
        return now.left >= work.left && now.top >= work.top && now.right <= work.right && now.bottom <= work.bottom;
    };
    const auto disjoint = [&] {
        for (size_t a = 0; a < 4; ++a)
            for (size_t b = a + 1; b < 4; ++b) {
                RECT both{}, first = placeOf(a), second = placeOf(b);
                if (IntersectRect(&both, &first, &second)) return false;
            }
        return true;
    };
    const int width = work.right - work.left, height = work.bottom - work.top;
    const int strip = work.left + width * 3 / 4;
    const RECT mainPlace{work.left, work.top, strip, work.bottom};
    const auto stripCell = [&](int i) {
        return RECT{strip, work.top + height * i / 3, work.right, work.top + height * (i + 1) / 3};
    };
    EXPECT_TRUE(WaitUntil(
        [&] { return at(0, mainPlace) && at(1, stripCell(0)) && at(2, stripCell(1)) && centredIn(3, stripCell(2)); }));
    EXPECT_TRUE(disjoint());

    SetWindowPos(windows[2], nullptr, -3000, -2000, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
    ASSERT_TRUE(PickTrayCommand(program.pid(), menu, tray_menu::popupmenue_arrange_grid));
    const int middle = work.left + width / 2, equator = work.top + height / 2;
    const RECT cells[4] = {{work.left, work.top, middle, equator},
                           {middle, work.top, work.right, equator},
                           {work.left, equator, middle, work.bottom},
                           {middle, equator, work.right, work.bottom}};
    EXPECT_TRUE(
        WaitUntil([&] { return at(0, cells[0]) && at(1, cells[1]) && at(2, cells[2]) && centredIn(3, cells[3]); }));
    for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(inside(i)) << i;
    EXPECT_TRUE(disjoint());

    ASSERT_TRUE(PickTrayCommand(program.pid(), menu, tray_menu::popupmenue_arrange_main));
    EXPECT_TRUE(WaitUntil([&] { return at(0, mainPlace) && at(1, stripCell(0)) && at(2, stripCell(1)); }));
    ASSERT_TRUE(PickInRunningGames(program.pid(), 2, menu));
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == windows[2]; }));
    ASSERT_TRUE(PickTrayCommand(program.pid(), menu, tray_menu::popupmenue_games_swap));
    EXPECT_TRUE(WaitUntil([&] { return at(2, mainPlace) && at(0, stripCell(1)); }));
    EXPECT_TRUE(disjoint());

    // A minimised main game swaps from the place it comes back to, and comes back into the strip.
    ShowWindow(windows[2], SW_MINIMIZE);
    ASSERT_TRUE(PickInRunningGames(program.pid(), 1, menu));
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == windows[1]; }));
    ASSERT_TRUE(PickTrayCommand(program.pid(), menu, tray_menu::popupmenue_games_swap));
    EXPECT_TRUE(WaitUntil([&] { return at(1, mainPlace) && at(2, stripCell(0)) && !IsIconic(windows[2]); })) << [&] {
        const RECT a = placeOf(1), b = placeOf(2);
        return std::to_string(a.left) + "," + std::to_string(a.top) + "," + std::to_string(a.right) + "," +
               std::to_string(a.bottom) + " / " + std::to_string(b.left) + "," + std::to_string(b.top) + "," +
               std::to_string(b.right) + "," + std::to_string(b.bottom) + " iconic " +
               std::to_string(IsIconic(windows[2]));
    }();
    EXPECT_TRUE(disjoint());
}

// A team whose member runs already starts only the others, and its layout then places all of
// the team's games, the one that ran before included, each in its own cell.
TEST(Multibox, ATeamsLayoutPlacesAllOfItsRunningGames) {
    const GameInstall games[2] = {GameInstall("linger_ms=0\r\n"), GameInstall("linger_ms=0\r\n")};
    const std::vector<std::wstring> entries = {L"Aldwin,LYONESSE,Albion,acc1,C0", L"Bryn,LYONESSE,Albion,acc1,C1"};
    ProgramFolder folder;
    folder.Write(L"Corvalink.dat",
                 Settings({&games[0], &games[1]}, entries, OneAtATimeTeamOfAll(entries) + "layout=grid\r\n"));
    RunningProgram program = RunningProgram::Start(folder);
    ASSERT_TRUE(WaitForTrayWindow(program.pid()));
    ASSERT_TRUE(PickQuickLogin(program.pid(), 0, {2, 1}));
    ASSERT_TRUE(games[0].WaitFor("logged-in"));
    ASSERT_TRUE(LogSays(folder, "logged in after"));
    ASSERT_TRUE(PickTeam(program.pid(), 0, {2, 1, false, 1}));
    EXPECT_NE(AnswerMessageBox(program.pid(), IDYES).text.find(L"Nur die übrigen starten?"), std::wstring::npos);
    ASSERT_TRUE(games[1].WaitFor("logged-in", std::chrono::seconds(30)));
    ASSERT_TRUE(LogSays(folder, ": ended: "));
    const HWND windows[2] = {GameWindowOf(games[0]), GameWindowOf(games[1])};
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const auto arranged = [&] {
        RECT both{}, first = RectOf(windows[0]), second = RectOf(windows[1]);
        const bool inside = first.left >= work.left && first.top >= work.top && second.right <= work.right &&
                            second.bottom <= work.bottom;
        return inside && !IntersectRect(&both, &first, &second) && !EqualRect(&second, &work) &&
               first.right - first.left == (work.right - work.left) / 2;
    };
    EXPECT_TRUE(WaitUntil(arranged));
}

// After a crash, Corvalink finds exactly the games it started again: a
// game started by hand in another client's folder is neither listed nor closed by "Alle
// schließen".
TEST(Multibox, AfterACrashOnlyItsOwnGamesAreFoundAgain) {
    const GameInstall games[2] = {GameInstall("linger_ms=0\r\n"), GameInstall("linger_ms=0\r\n")};
    const std::vector<std::wstring> entries = {L"Aldwin,LYONESSE,Albion,acc1,C0", L"Bryn,LYONESSE,Albion,acc1,C1"};
    ProgramFolder folder;
    folder.Write(L"Corvalink.dat", Settings({&games[0], &games[1]}, entries));
    std::optional<RunningProgram> program(RunningProgram::Start(folder));
    ASSERT_TRUE(WaitForTrayWindow(program->pid()));
    ASSERT_TRUE(PickQuickLogin(program->pid(), 0, {2, 0}));
    ASSERT_TRUE(games[0].WaitFor("logged-in"));
    ASSERT_TRUE(LogSays(folder, "logged in after"));
    // The player starts the other client's game by hand.
    RunningProgram byHand = RunningProgram::StartExe(games[1].File(L"camelot.exe"), L"/game");
    ASSERT_TRUE(games[1].WaitFor("game-window"));
    program->Kill();
    program.emplace(RunningProgram::Start(folder));
    ASSERT_TRUE(WaitForTrayWindow(program->pid()));
    const ShownTrayMenu menu{2, 0, false, 1};
    ASSERT_TRUE(PickTrayCommand(program->pid(), menu, tray_menu::popupmenue_games_close));
    EXPECT_EQ(AnswerMessageBox(program->pid(), IDYES).text.rfind(L"Das laufende Spiel schließen?", 0), 0u);
    EXPECT_TRUE(games[0].WaitFor("end"));
    EXPECT_TRUE(StaysTrue([&] { return games[1].Count("end") == 0; }, std::chrono::seconds(1)))
        << "the game started by hand was closed";
}

// Suspends (or resumes) every thread of a process: a game that stops answering.
void HoldProcess(DWORD process, bool hold) {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != process) continue;
        if (const HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME, FALSE, entry.th32ThreadID)) {
            if (hold)
                SuspendThread(thread);
            else
                ResumeThread(thread);
            CloseHandle(thread);
        }
    }
    CloseHandle(snapshot);
}

// A game that stops answering holds nothing of Corvalink: minimising and arranging it return at
// once, the tray answers and its menu opens meanwhile, and the log names the game; once it
// answers again, it takes the place it was given.
TEST(Multibox, AGameThatStopsAnsweringHoldsNothing) {
    const GameInstall game("linger_ms=0\r\n");
    ProgramFolder folder;
    folder.Write(L"Corvalink.dat", Settings({&game}, {L"Aldwin,LYONESSE,Albion,acc1,C0"}));
    RunningProgram program = RunningProgram::Start(folder);
    const HWND tray = WaitForTrayWindow(program.pid());
    ASSERT_TRUE(tray);
    ASSERT_TRUE(PickQuickLogin(program.pid(), 0));
    ASSERT_TRUE(game.WaitFor("logged-in"));
    ASSERT_TRUE(LogSays(folder, "logged in after"));
    const HWND window = GameWindowOf(game);
    ASSERT_TRUE(window);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    HoldProcess(process, true);
    const ShownTrayMenu menu{1, 0, false, 1};
    const auto answers = [&] {
        DWORD_PTR result = 0;
        return SendMessageTimeoutW(tray, WM_NULL, 0, 0, SMTO_NORMAL, 1000, &result) != 0;
    };
    EXPECT_TRUE(PickTrayCommand(program.pid(), menu, tray_menu::popupmenue_games_minimize));
    EXPECT_TRUE(answers());
    EXPECT_TRUE(PickTrayCommand(program.pid(), menu, tray_menu::popupmenue_arrange_grid));
    EXPECT_TRUE(answers());
    EXPECT_TRUE(LogSays(folder, "LYONESSE/Albion: Aldwin: does not answer"));
    EXPECT_TRUE(answers());
    HoldProcess(process, false);
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_TRUE(WaitUntil([&] {
        const RECT now = RectOf(window);
        return !IsIconic(window) && EqualRect(&now, &work);
    }));
    EXPECT_TRUE(LogSays(folder, "LYONESSE/Albion: Aldwin: answers again and has taken its place"));
}

}  // namespace
