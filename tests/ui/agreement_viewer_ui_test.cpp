// The agreement viewer against whatever lies in the game's folder under the agreement's name:
// damaged and oddly encoded files, huge, empty and held ones, a folder. Each is shown as text or
// with a message that says why not; the viewer is visible and Corvalink goes on answering.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <random>

#include "forms/info/lizenz_frm.h"
#include "support/automation.h"
#include "support/started_program.h"
#include "support/temp_dir.h"
#include "tray/tray_menu.h"

using namespace uia;

namespace {

// A fixed seed gives the same bytes on every run, so a failing case repeats; draw is called once
// per byte, in order.
std::string RandomBytes(size_t size, unsigned seed, const std::function<char(std::mt19937&)>& draw) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& b : bytes) b = draw(random);
    return bytes;
}

// Lines of 70 bytes each drawn from `alphabet`.
std::string RandomLines(size_t size, unsigned seed, const std::string& alphabet) {
    std::string bytes = RandomBytes(size, seed, [&](std::mt19937& r) { return alphabet[r() % alphabet.size()]; });
    // Bytes 70 and 71 of every 72 become CRLF, giving lines of 70 bytes; for 65536 bytes the last
    // pair starts at 65518, since 65590 + 2 would pass the end.
    for (size_t at = 70; at + 2 <= bytes.size(); at += 72) bytes.replace(at, 2, "\r\n");
    return bytes;
}

// Writes each character as two bytes without a mark, low byte first unless bigEndian: L'ü'
// (0x00FC) gives FC 00, or 00 FC when big-endian.
std::string Utf16(const std::wstring& text, bool bigEndian) {
    std::string bytes;
    for (wchar_t c : text) {
        const char low = static_cast<char>(c & 0xFF), high = static_cast<char>(c >> 8);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

// Each test owns a temp folder registered as the installation "Main", with one QuickLogin on it;
// the agreement file is looked for there.
class AgreementViewer : public StartedProgram {
protected:
    testing_support::TempDir client;

    std::wstring File() const { return client / L"daoc_euala.txt"; }
    void Start(const std::string& options = "") {
        // Options go before the client and QuickLogin sections; a failed start ends the test.
        ASSERT_TRUE(StartWith(options + "[clients]\r\nMain=" + Ansi(client.path()) + "\r\n[quicklogin]\r\n" +
                              QuickLoginLine(0, L"Aldwin,LYONESSE,Albion,acc1,Main")));
    }
    // Opens the end-user agreement from the tray menu and returns the viewer's text once it
    // passes `shows`; empty when the viewer did not come up visible with such a text.
    std::wstring Open(const std::wstring& title, const std::function<bool(const std::wstring&)>& shows) {
        // Keys that walk the tray menu to the agreements entry, then Enter to choose it.
        std::vector<WORD> keys = TrayMenuKeys({}, tray_menu::popupmenue_daoc_lizenzen[0]);
        keys.push_back(VK_RETURN);
        if (!UseTrayMenu(pid(), keys)) return {};
        HWND viewer = WaitForWindow(pid(), L"#32770", title.c_str());
        std::wstring text;
        // text is reassigned on every poll, so what is returned is the text that passed shows.
        if (!viewer || !WaitUntil([&] {
                return IsWindowVisible(viewer) && shows(text = TextOf(GetDlgItem(viewer, lizenz_frm::LizenzTxt)));
            }))
            return {};
        return text;
    }
    // Corvalink still runs and its menu still opens.
    void ExpectStillAnswering() {
        // Escape closes the menu again, leaving nothing open for the next case.
        EXPECT_TRUE(UseTrayMenu(pid(), {VK_ESCAPE})) << "the tray menu did not open";
        EXPECT_TRUE(program->Running());
    }
};

constexpr wchar_t kGermanTitle[] = L"Corvalink :: Originallizenzen von GOA für DAoC";

TEST_F(AgreementViewer, ShowsAnyFileOrSaysWhyNot) {
    const auto contains = [](std::wstring part) {
        return [part](const std::wstring& text) { return text.find(part) != std::wstring::npos; };
    };
    const auto is = [](std::wstring whole) { return [whole](const std::wstring& text) { return text == whole; }; };
    // Accepts any text longer than 1000 characters, for cases where only showing something is
    // checked, not what is shown.
    const auto anyText = [](const std::wstring& text) { return text.size() > 1000; };
    struct Case {
        const char* name;
        std::function<void(const std::wstring&)> make;
        std::function<bool(const std::wstring&)> shows;
    };
    const auto write = [](std::string bytes) {
        return [bytes](const std::wstring& path) { testing_support::WriteBytes(path, bytes); };
    };
    std::string everyByte;
    // 64 rounds of all 256 values give 16384 bytes.
    for (int round = 0; round < 64; ++round)
        for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
    std::string c1Range;
    for (int b = 0x80; b <= 0x9F; ++b) c1Range += static_cast<char>(b);
    // Declared outside the cases so the held file stays held while the viewer opens it.
    std::unique_ptr<HeldFile> held;
    Start();
    const Case cases[] = {
        {"2 MB of random bytes",
         write(RandomBytes(2 << 20, 45, [](std::mt19937& r) { return static_cast<char>(r()); })),
         contains(L"[Hier gekürzt: Die Datei ist 2048 KB groß;")},
        {"every byte value", write(everyByte), anyText},
        {"64 KB of lines of the bytes 0x80 to 0x9F", write(RandomLines(64 << 10, 7, c1Range)), anyText},
        {"a mix of the small tilde and A",
         write(RandomLines(64 << 10, 8,
                           "\x98"
                           "A")),
         anyText},
        {"the small tilde after a tab, a digit and at a line's start",
         write("\x98"
               "Anfang\r\n\t\x98 Tab\n1\x98 Ziffer\r!\x88"),
         is(L"~Anfang\r\n\t~ Tab\r\n1~ Ziffer\r\n!^")},
        {"UTF-8 with its mark", write("\xEF\xBB\xBF" + ToUtf8(L"Grüße aus Camelot\n– Ende ✓")),
         is(L"Grüße aus Camelot\r\n– Ende ✓")},
        {"UTF-8 without a mark", write(ToUtf8(L"Die Spielregeln – gültig für Ærger")),
         is(L"Die Spielregeln – gültig für Ærger")},
        {"UTF-16 with its mark", write("\xFF\xFE" + Utf16(L"Grüße\r\nZeile 2 ✓", false)), is(L"Grüße\r\nZeile 2 ✓")},
        {"UTF-16 without a mark", write(Utf16(L"Nutzungsvereinbarung für Avalon", false)),
         is(L"Nutzungsvereinbarung für Avalon")},
        {"UTF-16 big-endian with its mark", write("\xFE\xFF" + Utf16(L"Grüße aus Albion", true)),
         is(L"Grüße aus Albion")},
        {"40 MB", write(std::string(40 << 20, 'x')),
         contains(L"[Hier gekürzt: Die Datei ist 40960 KB groß; angezeigt werden die ersten 1024 KB.]")},
        {"an empty file", write(""), is(L"Die Datei „" + File() + L"“ ist leer: Es gibt nichts anzuzeigen.")},
        {"a folder",
         [](const std::wstring& path) {
             // Replaces the file left by the previous case with a folder of the same name, so this
             // case depends on the order of the cases.
             DeleteFileW(path.c_str());
             CreateDirectoryW(path.c_str(), nullptr);
         },
         contains(L"„" + File() + L"“ ist ein Ordner, keine Datei.")},
        {"a file another program holds",
         [&](const std::wstring& path) {
             // Removes the folder left by the previous case before writing a file there again.
             RemoveDirectoryW(path.c_str());
             testing_support::WriteBytes(path, "Vereinbarung");
             held = std::make_unique<HeldFile>(path);
             // A failed ASSERT inside the lambda only leaves the lambda; the case still runs.
             ASSERT_TRUE(held->held());
         },
         is(L"Die Datei „" + File() + L"“ kann nicht gelesen werden. Ein anderes Programm hält sie geöffnet.")},
    };
    // One running program serves every case, in order, and each make replaces what the case before
    // it left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(File());
        const std::wstring shown = Open(kGermanTitle, c.shows);
        EXPECT_FALSE(shown.empty()) << "the viewer did not show the file or why not";
        ExpectStillAnswering();
        // Once the program has ended, later cases could only fail as well.
        if (!program->Running()) break;
    }
}

// The viewer's own words in English, with a text in an encoding of its own.
TEST_F(AgreementViewer, SaysWhyNotInEnglish) {
    Start("[options]\r\nlanguage=en\r\n");
    const std::wstring title = L"Corvalink :: GOA’s original agreements for DAoC";
    // A little-endian mark, then two characters that the expected text shows as "~" and "h".
    testing_support::WriteBytes(File(), "\xFF\xFE" + Utf16(L"\u02DC Terms \u02B0", false));
    EXPECT_EQ(Open(title, [](const std::wstring& text) { return !text.empty(); }), L"~ Terms h");
    testing_support::WriteBytes(File(), "");
    const std::wstring empty = L"The file “" + File() + L"” is empty: there is nothing to show.";
    // Waits for exactly the empty-file message, so the result comes from the rewritten file and
    // not from the text shown for the previous file.
    EXPECT_EQ(Open(title, [&](const std::wstring& text) { return text == empty; }), empty);
    ExpectStillAnswering();
}

}  // namespace
