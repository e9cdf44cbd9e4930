// The tray menu as StartTrayMode builds it from the settings file, read inside the process
// (another process cannot read a menu's items under Wine).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "base/lang.h"
#include "base/paths.h"
#include "login/running_games.h"
#include "store/settings.h"
#include "support/automation.h"
#include "support/program_folder_test.h"
#include "support/temp_dir.h"
#include "tray/dummy_frm.h"
#include "tray/systray_icon.h"
#include "tray/tray_mode.h"

using testing_support::WriteBytes;

namespace {

// One numbered line of a [quicklogin] section, as uia::QuickLoginLine writes it; the same lines
// also fill the [team:...] sections below.
std::string Entry(int key, const std::wstring& text) { return uia::QuickLoginLine(key, text); }

// Captions of the menu's items in order, with their mnemonics ("&"); separators as "-",
// disabled items marked "(off)", the default item (bold) "(default)".
std::vector<std::wstring> Captions(HMENU menu) {
    // Reads each item by position, so submenus count as one item each and separators keep their
    // place in the list.
    std::vector<std::wstring> captions;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[256] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING;
        info.dwTypeData = text;
        // cch is the buffer's size in characters; a longer caption would come back cut to 255
        // characters.
        info.cch = 256;
        GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
        std::wstring caption = text;
        // A separator's caption is replaced outright, and the disabled mark sits in the else
        // branch, so a separator is never marked "(off)"; the default mark is checked for every
        // item.
        if (info.fType & MFT_SEPARATOR)
            caption = L"-";
        else if (info.fState & MFS_DISABLED)
            caption += L" (off)";
        if (info.fState & MFS_DEFAULT) caption += L" (default)";
        captions.push_back(caption);
    }
    return captions;
}

// Each test gets a program folder with its settings file from ProgramFolderTest, and a tray window
// bound to those settings before any menu is built.
class TrayMenu : public testing_support::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        // Asserting in SetUp stops the test here, so no test builds a menu from a tray that failed
        // to create.
        ASSERT_TRUE(tray.Create());
        tray.UseSettings(*settings);
    }
    // The file is rewritten before ReadMenuItems, so the menu always reflects this call's section;
    // anything after the [quicklogin] lines (teams, hotkeys) must be passed inside
    // quickLoginSection.
    std::vector<std::wstring> Build(const std::string& quickLoginSection) {
        WriteBytes(SettingsFile(), "[quicklogin]\r\n" + quickLoginSection);
        tray.ReadMenuItems();
        return Captions(BuildTrayMenu(tray.MenuState()).get());
    }
    // The expected German top menu: QuickLogin captions go between the separator after "&DAoC" and
    // one more separator; Menu({}) gives six items, with "&Beenden" right after the second
    // separator.
    static std::vector<std::wstring> Menu(std::vector<std::wstring> quickLogins) {
        std::vector<std::wstring> menu{L"&Über ..", L"&Konfiguration (default)", L"-", L"&DAoC", L"-"};
        if (!quickLogins.empty()) {
            menu.insert(menu.end(), quickLogins.begin(), quickLogins.end());
            menu.push_back(L"-");
        }
        menu.push_back(L"&Beenden");
        return menu;
    }

    DummyFRM tray;
};

// Key 2 is empty, so the list stops there: Cyr at key 3 is never shown although its line is valid.
TEST_F(TrayMenu, ListsEntriesUpToTheFirstGap) {
    EXPECT_EQ(Build(Entry(0, L"Aldwin,LYONESSE,Albion,acc1,Main") + Entry(1, L"Brenna,DARTMOOR,Hibernia,acc2,Main") +
                    "2=\r\n" + Entry(3, L"Cyr,LOGRES,Midgard,acc1,Main")),
              Menu({L"LYONESSE/Albion: Aldwin", L"DARTMOOR/Hibernia: Brenna"}));
}

TEST_F(TrayMenu, WithoutEntriesBeendenFollowsTheSeparator) {
    EXPECT_EQ(Build(""), Menu({}));
    // A gap at key 0 hides every entry, even a filled key 1.
    EXPECT_EQ(Build("0=\r\n" + Entry(1, L"Aldwin,LYONESSE,Albion,acc1,Main")), Menu({}));
}

// The caption is "second/third field: first field"; one field shows alone, two as "second: first",
// fields after the third leave the caption unchanged, and "&" is doubled so it is not taken as a
// mnemonic.
TEST_F(TrayMenu, CaptionsShowTheStoredFieldsAsTheyAre) {
    EXPECT_EQ(Build(Entry(0, L"Aldwin,LYONESSE,Albion,acc1,Main,with comma") + Entry(1, L"lower,Lyonesse,albion,a,c") +
                    Entry(2, L"Solo") + Entry(3, L"Duo,LOGRES") + Entry(4, L"Tom & Jerry,LOGRES,Albion,a,c")),
              Menu({L"LYONESSE/Albion: Aldwin", L"Lyonesse/albion: lower", L"Solo", L"LOGRES: Duo",
                    L"LOGRES/Albion: Tom && Jerry"}));
}

// A team written twice by hand appears once.
TEST_F(TrayMenu, ATeamListedTwiceAppearsOnce) {
    // The team item goes after the QuickLogins, just before the last separator and "&Beenden".
    std::vector<std::wstring> expected = Menu({L"S/Albion: A"});
    expected.insert(expected.end() - 2, L"Team: Gruppe");
    // Gruppe and gruppe differ only by case; one item remains, spelled as the first.
    EXPECT_EQ(Build(Entry(0, L"A,S,Albion,a,c") + "[teams]\r\nGruppe=1\r\ngruppe=1\r\n[team:Gruppe]\r\n" +
                    Entry(0, L"A,S,Albion,a,c")),
              expected);
}

TEST_F(TrayMenu, RebuildFollowsTheFileAndRunsGreyTheItems) {
    // The first build lists A and B; the second rewrites the file, and B must vanish rather than
    // stay from the earlier read.
    Build(Entry(0, L"A,S,Albion,a,c") + Entry(1, L"B,S,Albion,a,c"));
    EXPECT_EQ(Build(Entry(0, L"C,S,Midgard,a,c")), Menu({L"S/Midgard: C"}));

    // While a login runs, the QuickLogins are greyed and a cancel item follows them.
    tray.SetRunning(true);
    EXPECT_EQ(Captions(BuildTrayMenu(tray.MenuState()).get()),
              (std::vector<std::wstring>{L"&Über ..", L"&Konfiguration (default)", L"-", L"&DAoC", L"-",
                                         L"S/Midgard: C (off)", L"Anmeldung &abbrechen", L"-", L"&Beenden"}));
}

// "Laufende Spiele" names each game by its QuickLogin, whatever its window's title says now.
TEST_F(TrayMenu, RunningGamesAreNamedByTheirQuickLogins) {
    // Position 6 of the top menu is "Laufende Spiele": items 0 to 4 are fixed and the one
    // QuickLogin sits at 5.
    Build(Entry(0, L"Aldwin,LYONESSE,Albion,a,c"));
    HWND game = CreateWindowExW(0, L"STATIC", L"Aldwin \u2013 LYONESSE/Albion", WS_POPUP, 0, 0, 50, 50, nullptr,
                                nullptr, nullptr, nullptr);
    // The game is registered under its QuickLogin text; the title is changed afterwards so the
    // expected caption can only come from that text.
    TakeCareOfGameWindow(game, {L"Aldwin,LYONESSE,Albion,a,c", L"", std::nullopt});
    SetWindowTextW(game, L"Dark Age of Camelot");  // the game's own title again
    tray.ReadRunningGames();
    const base::ScopedMenu menu = BuildTrayMenu(tray.MenuState());
    EXPECT_EQ(Captions(GetSubMenu(menu.get(), 6)),
              (std::vector<std::wstring>{L"&Übersicht …",
                                         L"-",
                                         L"Aldwin \u2013 LYONESSE/Albion",
                                         L"-",
                                         L"&Nächstes Spiel",
                                         L"V&origes Spiel",
                                         L"-",
                                         L"Alle m&inimieren",
                                         L"Alle &wiederherstellen",
                                         L"Alle &schließen …",
                                         L"-",
                                         L"&Anordnen",
                                         L"Mit dem Hauptfenster &tauschen",
                                         L"-",
                                         L"Fensterplätze &merken",
                                         L"Fensterplätze &vergessen",
                                         L"-",
                                         L"Spiele im &Hintergrund mit niedrigerer Priorität",
                                         L"&Prozessorkerne auf die Spiele verteilen",
                                         L"&Das vordere Spiel ins Hauptfenster"}));
    // Item 11 of the games submenu is "&Anordnen", whose own submenu holds the arrangement
    // choices.
    EXPECT_EQ(Captions(GetSubMenu(GetSubMenu(menu.get(), 6), 11)),
              (std::vector<std::wstring>{L"&Raster", L"&Hauptfenster und Leiste", L"Raster über &alle Monitore",
                                         L"Hauptfenster und Leiste über alle &Monitore", L"Wie &gemerkt"}));
    DestroyWindow(game);
}

// Each item shows its hotkey right-aligned in the menu's column for them: a QuickLogin, a team
// and a command for all games. (Keys that no other test uses: they are the whole machine's.)
TEST_F(TrayMenu, ItemsShowTheirHotkeys) {
    const std::wstring aldwin = L"Aldwin,LYONESSE,Albion,a,c";
    // F21 to F23 are keys no other test registers, since RegisterHotkeys claims them for the whole
    // machine.
    WriteBytes(SettingsFile(), "[quicklogin]\r\n" + Entry(0, aldwin) + Entry(1, L"Bryn,LYONESSE,Albion,a,c") +
                                   "[teams]\r\nDuo=1\r\n[team:Duo]\r\n" + Entry(0, aldwin) +
                                   "[hotkeys]\r\nStrg+Umschalt+F21=quick:" + uia::Scrambled(aldwin) +
                                   "\r\nStrg+Alt+F22=team:Duo\r\nStrg+Umschalt+F23=games:next\r\n");
    tray.ReadMenuItems();
    tray.RegisterHotkeys();
    // The hotkey follows a tab, which the menu aligns in a column; Bryn has no hotkey and shows
    // none.
    EXPECT_EQ(Captions(BuildTrayMenu(tray.MenuState()).get()),
              (std::vector<std::wstring>{L"&Über ..", L"&Konfiguration (default)", L"-", L"&DAoC", L"-",
                                         L"LYONESSE/Albion: Aldwin\tStrg+Umschalt+F21", L"LYONESSE/Albion: Bryn",
                                         L"Team: Duo\tStrg+Alt+F22", L"-", L"&Beenden"}));
    HWND game = CreateWindowExW(0, L"STATIC", L"Aldwin \u2013 LYONESSE/Albion", WS_POPUP, 0, 0, 50, 50, nullptr,
                                nullptr, nullptr, nullptr);
    TakeCareOfGameWindow(game, {aldwin, L"", std::nullopt});
    tray.ReadRunningGames();
    const base::ScopedMenu menu = BuildTrayMenu(tray.MenuState());
    // Three list items now come before the games submenu, moving it from 6 to 8; its item 4 is
    // "&Nächstes Spiel".
    EXPECT_EQ(Captions(GetSubMenu(menu.get(), 8))[4], L"&Nächstes Spiel\tStrg+Umschalt+F23");
    DestroyWindow(game);
}

}  // namespace

namespace {

// Beyond a screen's worth of items the QuickLogins go into one submenu per server and realm,
// in the order their first entries stand, and the teams into "Teams"; the captions inside stay
// as they are.
TEST_F(TrayMenu, ALongMenuGroupsByServerAndRealm) {
    // 20 Albion entries, Solo, 6 Hibernia entries and A20 make 28 QuickLogins, enough to group
    // them.
    std::string entries;
    int key = 0;
    for (int i = 0; i < 20; ++i) entries += Entry(key++, L"A" + std::to_wstring(i) + L",LYONESSE,Albion,a,c");
    entries += Entry(key++, L"Solo");
    for (int i = 0; i < 6; ++i) entries += Entry(key++, L"H" + std::to_wstring(i) + L",DARTMOOR,Hibernia,a,c");
    entries += Entry(key++, L"A20,LYONESSE,Albion,a,c");
    const std::vector<std::wstring> top = Build(entries + "[teams]\r\nG=1\r\n[team:G]\r\n" + Entry(0, L"Solo"));
    // Groups stand in the order of their first entries, so LYONESSE/Albion comes first even though
    // A20 is last; Solo has no server and stays a plain item.
    EXPECT_EQ(top, (std::vector<std::wstring>{L"&Über ..", L"&Konfiguration (default)", L"-", L"&DAoC", L"-",
                                              L"LYONESSE/Albion", L"Solo", L"DARTMOOR/Hibernia", L"&Teams", L"-",
                                              L"&Beenden"}));
    base::ScopedMenu menu = BuildTrayMenu(tray.MenuState());
    EXPECT_EQ(
        Captions(GetSubMenu(menu.get(), 7)),
        (std::vector<std::wstring>{L"DARTMOOR/Hibernia: H0", L"DARTMOOR/Hibernia: H1", L"DARTMOOR/Hibernia: H2",
                                   L"DARTMOOR/Hibernia: H3", L"DARTMOOR/Hibernia: H4", L"DARTMOOR/Hibernia: H5"}));
    const std::vector<std::wstring> albion = Captions(GetSubMenu(menu.get(), 5));
    // 21 items: A0 to A19, then A20, which joins its group at the end despite the Hibernia entries
    // in between.
    ASSERT_EQ(albion.size(), 21u);
    EXPECT_EQ(albion.back(), L"LYONESSE/Albion: A20");
    EXPECT_EQ(Captions(GetSubMenu(menu.get(), 8)), std::vector<std::wstring>{L"Team: G"});
}

// However long a list, no menu shows more than a screen's worth: a long group is cut into
// parts named by their first and last character, every entry is reached once, in its order,
// and chooses its own entry.
TEST_F(TrayMenu, NoSubmenuOutgrowsAScreen) {
    // Ten thousand entries under one server and realm force the single group to be cut more than
    // once.
    constexpr int kCount = 10000;
    std::string entries;
    for (int i = 0; i < kCount; ++i) {
        wchar_t text[48];
        swprintf(text, 48, L"Char%04d,LYONESSE,Albion,a,c", i);
        entries += Entry(i, text);
    }
    Build(entries);
    base::ScopedMenu menu = BuildTrayMenu(tray.MenuState());
    std::vector<UINT> reached;
    size_t longest = 0;
    // Walks every submenu, recording the largest item count and, in order, each command at or
    // above kFirstListCommand, which skips the fixed commands.
    std::function<void(HMENU)> walk = [&](HMENU m) {
        longest = std::max(longest, static_cast<size_t>(GetMenuItemCount(m)));
        for (int i = 0; i < GetMenuItemCount(m); ++i) {
            if (HMENU sub = GetSubMenu(m, i))
                walk(sub);
            else if (GetMenuItemID(m, i) >= tray_menu::kFirstListCommand)
                reached.push_back(GetMenuItemID(m, i));
        }
    };
    walk(menu.get());
    EXPECT_LE(longest, tray_menu::kScreenItems);
    ASSERT_EQ(reached.size(), static_cast<size_t>(kCount));
    // Each command must map back to its own entry: the i-th command reached is entry i.
    for (size_t i = 0; i < reached.size(); ++i) ASSERT_EQ(ListItemOf(tray.MenuState(), reached[i]).index, i);
    const std::vector<std::wstring> parts = Captions(GetSubMenu(menu.get(), 5));
    // 16 parts of 625 entries each cover 10000: the first ends at Char0624, the last starts at
    // Char9375.
    ASSERT_EQ(parts.size(), 16u);
    EXPECT_EQ(parts.front(), L"Char0000 … Char0624");
    EXPECT_EQ(parts.back(), L"Char9375 … Char9999");
    // The last part is cut again; its item 24, the last piece, ends with the final entry Char9999.
    EXPECT_EQ(Captions(GetSubMenu(GetSubMenu(GetSubMenu(menu.get(), 5), 15), 24)).back(), L"LYONESSE/Albion: Char9999");
}

// The menu speaks the language chosen last, from the next time it opens.
TEST_F(TrayMenu, SpeaksTheChosenLanguage) {
    // English is chosen before Build, which reads the menu items again; "running" is captured
    // before German is restored so both are English.
    SelectLanguage(L"en");
    const std::vector<std::wstring> english =
        Build(Entry(0, L"A,S,Albion,a,c") + "[teams]\r\nG=1\r\n[team:G]\r\n" + Entry(0, L"A,S,Albion,a,c"));
    tray.SetRunning(true);
    const std::vector<std::wstring> running = Captions(BuildTrayMenu(tray.MenuState()).get());
    tray.SetRunning(false);
    // An empty name goes back to German, which the last check confirms from the next build on.
    SelectLanguage(L"");
    EXPECT_EQ(english, (std::vector<std::wstring>{L"&About Corvalink", L"&Configuration\u2026 (default)", L"-",
                                                  L"&DAoC", L"-", L"S/Albion: A", L"Team: G", L"-", L"E&xit"}));
    EXPECT_EQ(running[7], L"Ca&ncel login");
    EXPECT_EQ(Build(""), Menu({})) << "German again";
}

}  // namespace
