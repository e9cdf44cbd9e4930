// The command line: its words, and the command they resolve to against the QuickLogins and
// teams, or why not.
#include <gtest/gtest.h>

#include "app/command_line.h"
#include "forms/config/desktop_shortcut.h"
#include "support/program_folder_test.h"

namespace {

using Kind = ProgramCommand::Kind;
using Problem = CommandProblem::Kind;

// Leading, trailing and repeated blanks only separate words; a quoted run keeps its blanks, and
// its quotes are dropped.
TEST(CommandLine, WordsKeepQuotedBlanksAndDoubledQuotes) {
    EXPECT_EQ(SplitArguments(L"  /login   \"LYONESSE/Albion: Aldwin\"  "),
              (std::vector<std::wstring>{L"/login", L"LYONESSE/Albion: Aldwin"}));
    // Inside quotes a doubled quote gives one literal quote, so the second word reads Der "Abend";
    // a quote in mid-word opens a quoted run without splitting the word, so x"y z" becomes xy z.
    EXPECT_EQ(SplitArguments(L"/team \"Der \"\"Abend\"\"\" x\"y z\""),
              (std::vector<std::wstring>{L"/team", L"Der \"Abend\"", L"xy z"}));
    // An empty pair of quotes still yields a word, the empty one, rather than nothing.
    EXPECT_EQ(SplitArguments(L"/team \"\""), (std::vector<std::wstring>{L"/team", L""}));
    // Backslashes as Windows programs read them: before a quote they escape, elsewhere they stay.
    EXPECT_EQ(SplitArguments(L"/team \"Der \\\"Abend\\\"\" a\\\\\"b c\" d\\\\\\\"e"),
              (std::vector<std::wstring>{L"/team", L"Der \"Abend\"", L"a\\b c", L"d\\\"e"}));
    // A path's backslashes stand before no quote, so they pass through unchanged.
    EXPECT_EQ(SplitArguments(L"/export \"C:\\Ordner\\Neu\\x.corvalink\""),
              (std::vector<std::wstring>{L"/export", L"C:\\Ordner\\Neu\\x.corvalink"}));
}

// A pasted name of thousands of characters is shown by its start and its end.
class CommandLineTexts : public testing_support::ProgramFolderTest {};

TEST_F(CommandLineTexts, TheCaptionsOfACharactersQuickLoginsAreQuoted) {
    // The third field lists the matching QuickLogins' captions, one per line.
    const std::wstring text = CommandProblemText(
        {CommandProblem::Kind::kAmbiguousCharacter, L"Gemma", L"LYONESSE/Albion: Gemma\nLYONESSE/Hibernia: Gemma"});
    // The message quotes the name as typed, then each caption in turn, joined by a comma and ended
    // by a period.
    EXPECT_NE(text.find(L"„Gemma“: „LYONESSE/Albion: Gemma“, „LYONESSE/Hibernia: Gemma“."), std::wstring::npos);
}

TEST_F(CommandLineTexts, AVeryLongNameIsShortenedInTheMessage) {
    // The name is 32,010 characters long, with its markers at the very start and end.
    const std::wstring name = L"Anfang" + std::wstring(32000, L'x') + L"Ende";
    const std::wstring text = CommandProblemText({CommandProblem::Kind::kNoTeam, name});
    EXPECT_LT(text.size(), 300u);
    EXPECT_NE(text.find(L"Anfang"), std::wstring::npos);
    // At least two x's before the end marker remain, so the cut falls inside the run and not at
    // the marker.
    EXPECT_NE(text.find(L"xxEnde"), std::wstring::npos);
}

TEST(CommandLine, ResolvesAgainstTheFileOrNamesWhatIsWrong) {
    // Each entry is character, server, realm, account and client, named as the caption
    // SERVER/Realm: Name. Twin and twin differ only in case, and Gemma has one entry on each of
    // two realms.
    const std::vector<std::wstring> entries = {L"Aldwin,LYONESSE,Albion,acc1,C0", L"Bryn,LYONESSE,Albion,acc1,C1",
                                               L"Twin,LYONESSE,Albion,acc1,C0",   L"twin,Lyonesse,Albion,acc2,C1",
                                               L"Gemma,LYONESSE,Albion,acc1,C0",  L"Gemma,LYONESSE,Hibernia,acc2,C1"};
    // Teams match regardless of case, and the command carries the stored spelling, so /team abend
    // gives Abend.
    const std::vector<std::wstring> teams = {L"Abend"};
    // A command carries the whole matched entry, not its caption. A problem carries the word it is
    // about: the name as typed, the unknown switch, the switch that lacks a name, or the first
    // word left over.
    const struct {
        const wchar_t* arguments;
        std::variant<ProgramCommand, CommandProblem> expected;
    } cases[] = {
        {L"/login \"LYONESSE/Albion: Aldwin\"", ProgramCommand{Kind::kLogin, entries[0]}},
        {L"-LOGIN \"lyonesse/albion: bryn\"", ProgramCommand{Kind::kLogin, entries[1]}},
        {L"/front \"LYONESSE/Albion: Bryn\"", ProgramCommand{Kind::kFront, entries[1]}},
        {L"/team abend", ProgramCommand{Kind::kTeam, L"Abend"}},
        {L"/Config", ProgramCommand{Kind::kConfig, L""}},
        {L"/login \"LYONESSE/Albion: Nobody\"", CommandProblem{Problem::kNoQuickLogin, L"LYONESSE/Albion: Nobody"}},
        {L"/login \"LYONESSE/Albion: Twin\"", CommandProblem{Problem::kAmbiguous, L"LYONESSE/Albion: Twin"}},
        {L"/login aldwin", ProgramCommand{Kind::kLogin, entries[0]}},
        {L"/front Bryn", ProgramCommand{Kind::kFront, entries[1]}},
        {L"/login gemma",
         CommandProblem{Problem::kAmbiguousCharacter, L"gemma", L"LYONESSE/Albion: Gemma\nLYONESSE/Hibernia: Gemma"}},
        // Their captions differ in case only: naming it as the menu does cannot tell them apart.
        {L"/login Twin", CommandProblem{Problem::kAmbiguous, L"LYONESSE/Albion: Twin"}},
        {L"/login Nobody", CommandProblem{Problem::kNoQuickLogin, L"Nobody"}},
        {L"/team Morgen", CommandProblem{Problem::kNoTeam, L"Morgen"}},
        {L"/start x", CommandProblem{Problem::kUnknownSwitch, L"/start"}},
        {L"login x", CommandProblem{Problem::kUnknownSwitch, L"login"}},
        {L"/", CommandProblem{Problem::kUnknownSwitch, L"/"}},
        {L"/login", CommandProblem{Problem::kMissingName, L"/login"}},
        {L"/config now", CommandProblem{Problem::kExtra, L"now"}},
        {L"/team Abend /config", CommandProblem{Problem::kExtra, L"/config"}},
    };
    // The arguments are plain ASCII, so copying each wide character into a char labels a failing
    // case readably.
    for (const auto& c : cases)
        EXPECT_EQ(ResolveCommand(c.arguments, entries, teams), c.expected)
            << testing::PrintToString(std::string(c.arguments, c.arguments + wcslen(c.arguments)));
}

TEST(CommandLine, AHandedCommandIsTakenOnlyByTheCorvalinkItNames) {
    const ProgramCommand command{Kind::kLogin, L"Aldwin,LYONESSE,Albion,acc1,C0"};
    // The handed text is tied to the name passed here.
    const std::wstring handed = command.Handed(L"Local\\Corvalink-00ff");
    EXPECT_EQ(ProgramCommand::FromHanded(handed, L"Local\\Corvalink-00ff"), command);
    EXPECT_EQ(ProgramCommand::FromHanded(handed, L"Local\\Corvalink-00fe"), std::nullopt);
    // A text that starts with the right name but was not written by Handed is refused.
    EXPECT_EQ(ProgramCommand::FromHanded(L"Local\\Corvalink-00ff\nshutdown\n", L"Local\\Corvalink-00ff"), std::nullopt);
    EXPECT_EQ(ProgramCommand::FromHanded(L"garbage", L"Local\\Corvalink-00ff"), std::nullopt);
}

// A shortcut's arguments read back as the command they name; its file name holds no character
// that a file name cannot.
TEST(CommandLine, AShortcutsArgumentsAndFileName) {
    // A team name with quotes and blanks must survive being written by TeamArguments and read back
    // through ResolveCommand.
    const std::wstring odd = L"Der \"Abend\" um 8";
    EXPECT_EQ(ResolveCommand(TeamArguments(odd), {}, {odd}),
              (std::variant<ProgramCommand, CommandProblem>(ProgramCommand{Kind::kTeam, odd})));
    EXPECT_EQ(LoginArguments(L"LYONESSE/Albion: Aldwin"), L"/login \"LYONESSE/Albion: Aldwin\"");
    // The slash becomes a dash and the colon is dropped, its blank kept.
    EXPECT_EQ(ShortcutFileName(L"LYONESSE/Albion: Aldwin"), L"LYONESSE-Albion Aldwin");
    EXPECT_EQ(ShortcutFileName(L"a<b>c|d?e*f\"g\\h. "), L"a-b-c-d-e-f-g-h");
    // A name left empty once its dots are stripped becomes a single dash.
    EXPECT_EQ(ShortcutFileName(L"..."), L"-");
}

}  // namespace
