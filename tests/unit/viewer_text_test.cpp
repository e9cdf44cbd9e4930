// A file's text as the viewer's edit control gets it: lines it can break, characters it can lay
// out, in an edit control of this process.
#include <gtest/gtest.h>

#include <windows.h>

#include "base/shown_text.h"
#include "store/shown_file.h"

namespace {

TEST(ViewerText, LinesAndCharactersAsTheEditControlCanShowThem) {
    struct Case {
        const char* name;
        std::wstring text, shown;
    } cases[] = {
        {"line breaks of every kind", L"a\nb\rc\r\nd\n\re", L"a\r\nb\r\nc\r\nd\r\n\r\ne"},
        {"control characters and a NUL", std::wstring(L"a\0b\x01\tc", 6),
         L"a\xFFFD"
         L"b\xFFFD\tc"},
        {"half a surrogate pair", L"\xD83D x \xDE00", L"\xFFFD x \xFFFD"},
        {"a whole pair stays", L"\xD83D\xDE00", L"\xD83D\xDE00"},
        {"the Western code page's modifier letters",
         L"\x02DC"
         L"A\t\x02C6",
         L"~A\t^"},
        {"other modifier letters", L"x\x02B0 \x02E0 \x02FF", L"xh \x0263 \xFFFD"},
        {"combining marks stay",
         L"\x0303"
         L"a\x0301",
         L"\x0303"
         L"a\x0301"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ViewerText(c.text), c.shown);
    }
}

TEST(ViewerText, LongLinesBreakAtTheirLastBlank) {
    const std::wstring words = std::wstring(990, L'a') + L" " + std::wstring(20, L'b');
    EXPECT_EQ(ViewerText(words), std::wstring(990, L'a') + L" \r\n" + std::wstring(20, L'b'));
    const std::wstring oneWord(2500, L'x');
    EXPECT_EQ(ViewerText(oneWord),
              std::wstring(1000, L'x') + L"\r\n" + std::wstring(1000, L'x') + L"\r\n" + std::wstring(500, L'x'));
}

// Wine's stand-in for a face it lacks, asked for as any face of any pitch, positions marks on
// ligatures and reads before a run's first glyph when that is a modifier letter. Every modifier
// letter after every kind of character, through the viewer's text, is laid out without a fault
// (a fault ends this test program).
TEST(ViewerText, NoModifierLetterAfterAnyCharacterBringsTheEditControlDown) {
    HWND edit =
        CreateWindowExW(0, L"EDIT", L"", WS_POPUP | ES_MULTILINE, 0, 0, 600, 400, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(edit);
    LOGFONTW face{};
    face.lfHeight = -12;
    wcscpy(face.lfFaceName, L"Fixedsys");
    const HFONT font = CreateFontIndirectW(&face);
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    const std::wstring before = L"\t1!.\xA0\x3000\x03B1\x0416\x05D0\x0627\x4E2D\x2013\x0301";
    std::wstring text;
    for (wchar_t modifier = 0x02B0; modifier <= 0x02FF; ++modifier)
        for (wchar_t c : before) text += std::wstring{c, modifier, L'x', L'\n', modifier, L'\n'};
    EXPECT_TRUE(SetWindowTextW(edit, ViewerText(text).c_str()));
    DestroyWindow(edit);
    DeleteObject(font);
}

TEST(DecodeAnyText, EachEncodingByItsMarkOrItsBytes) {
    struct Case {
        const char* name;
        std::string bytes;
        std::wstring text;
    } cases[] = {
        {"ANSI",
         "Gr\xFC\xDF"
         "e \x98",
         L"Grüße \x02DC"},
        {"UTF-8 with its mark",
         "\xEF\xBB\xBF"
         "Gr\xC3\xBC\xC3\x9F"
         "e",
         L"Grüße"},
        {"UTF-8 without a mark",
         "\xE2\x80\x93 Gr\xC3\xBC\xC3\x9F"
         "e",
         L"– Grüße"},
        {"UTF-16 with its mark",
         std::string("\xFF\xFE"
                     "A\0\xFC\0",
                     6),
         L"Aü"},
        {"UTF-16 big-endian with its mark", std::string("\xFE\xFF\0A\0\xFC", 6), L"Aü"},
        {"UTF-16 without a mark", std::string("R\0e\0g\0e\0l\0n\0", 12), L"Regeln"},
        {"a NUL in ANSI text is no UTF-16", std::string("Regeln\0 und Pflichten", 21),
         std::wstring(L"Regeln\0 und Pflichten", 21)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeAnyText(c.bytes), c.text);
    }
}

}  // namespace
