/*
 * Turns the argument text of a start into one program command, or into the reason it cannot be
 * carried out, and turns that reason into a message for the player. SplitArguments cuts the text
 * into words. ResolveCommand takes the first word as a switch, checks the word count for it and
 * resolves the second word: a path checked against the disk, a team name, or a QuickLogin caption
 * or character name matched against the lists the caller passes. CommandProblemText reads only the
 * problem it is given, shortens a long value and builds its sentences from the language texts. The
 * functions keep no state between calls.
 */
#include "app/command_line.h"

#include <windows.h>

#include "base/lang.h"
#include "store/records.h"

namespace {

// An ordinal comparison with case ignored, so the outcome does not depend on the user's locale;
// the lengths are passed explicitly, so the whole strings are compared.
bool SameIgnoringCase(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

// The switch a word names, without its "/" or "-"; nothing when the word is no known switch.
std::optional<ProgramCommand::Kind> SwitchOf(const std::wstring& word) {
    // A lone "/" or "-" is no switch, and neither is a name typed without its sign.
    if (word.size() < 2 || (word[0] != L'/' && word[0] != L'-')) return std::nullopt;
    const std::wstring name = word.substr(1);
    constexpr std::pair<const wchar_t*, ProgramCommand::Kind> kSwitches[] = {
        {L"login", ProgramCommand::Kind::kLogin},   {L"team", ProgramCommand::Kind::kTeam},
        {L"front", ProgramCommand::Kind::kFront},   {L"config", ProgramCommand::Kind::kConfig},
        {L"export", ProgramCommand::Kind::kExport}, {L"import", ProgramCommand::Kind::kImport},
    };
    // The first entry whose name matches wins, so "/LOGIN" and "-Login" both give kLogin.
    for (const auto& [text, kind] : kSwitches)
        if (SameIgnoringCase(name, text)) return kind;
    return std::nullopt;
}

}  // namespace

std::vector<std::wstring> SplitArguments(const std::wstring& arguments) {
    std::vector<std::wstring> words;
    std::wstring word;
    bool inWord = false, quoted = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const wchar_t c = arguments[i];
        // Backslashes before a quote, as Windows programs read them: each pair is one backslash,
        // an odd one makes the quote a character ("Der \"Abend\""); elsewhere they are as typed
        // (a path).
        if (c == L'\\') {
            // Example: for `a\\\"b` (three backslashes, then a quote), count is 3, one backslash
            // is kept and the quote becomes a character, giving `a\"b`. With two backslashes, one
            // is kept and the quote opens or closes quoting. A path such as `C:\dir\` keeps all
            // its backslashes.
            const size_t run = arguments.find_first_not_of(L'\\', i);
            const size_t count = (run == std::wstring::npos ? arguments.size() : run) - i;
            const bool beforeQuote = run != std::wstring::npos && arguments[run] == L'"';
            word.append(beforeQuote ? count / 2 : count, L'\\');
            inWord = true;
            // This leaves i on the run's last backslash, so the loop's step lands on whatever
            // follows the run.
            i += count - 1;
            if (beforeQuote && count % 2 == 1) {
                word += L'"';
                ++i;
            }
            continue;
        }
        if (c == L'"') {
            // Inside quotes, `""` is one literal quote and quoting stays on; anywhere else a quote
            // only switches quoting.
            if (quoted && i + 1 < arguments.size() && arguments[i + 1] == L'"') {
                word += L'"';
                ++i;
            } else {
                quoted = !quoted;
            }
            // A pair of quotes alone still makes a word, so `""` gives an empty argument.
            inWord = true;
        } else if (!quoted && (c == L' ' || c == L'\t')) {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(std::move(word));
    return words;
}

std::variant<ProgramCommand, CommandProblem> ResolveCommand(const std::wstring& arguments,
                                                            const std::vector<std::wstring>& quickLogins,
                                                            const std::vector<std::wstring>& teams) {
    using Kind = ProgramCommand::Kind;
    const std::vector<std::wstring> words = SplitArguments(arguments);
    // An empty or all-blank text counts as an unknown switch, reported with the text as it came.
    if (words.empty()) return CommandProblem{CommandProblem::Kind::kUnknownSwitch, arguments};
    const std::optional<Kind> kind = SwitchOf(words[0]);
    if (!kind) return CommandProblem{CommandProblem::Kind::kUnknownSwitch, words[0]};
    // /config takes no name and every other switch takes exactly one; any word beyond that is
    // reported as the first extra one.
    const size_t length = *kind == Kind::kConfig ? 1 : 2;
    if (words.size() < length) return CommandProblem{CommandProblem::Kind::kMissingName, words[0]};
    if (words.size() > length) return CommandProblem{CommandProblem::Kind::kExtra, words[length]};
    if (*kind == Kind::kConfig) return ProgramCommand{Kind::kConfig, {}};

    const std::wstring& name = words[1];
    if (*kind == Kind::kExport || *kind == Kind::kImport) {
        // The full path now: the running Corvalink that may take the command has another folder.
        wchar_t full[MAX_PATH * 4] = {};
        // GetFullPathNameW resolves a relative path against this process's current folder. When it
        // fails, or its result does not fit the buffer, the name is kept as typed.
        const DWORD length = GetFullPathNameW(name.c_str(), MAX_PATH * 4, full, nullptr);
        const std::wstring path = length && length < MAX_PATH * 4 ? std::wstring(full, length) : name;
        // A path of MAX_PATH characters or more is refused before any check on disk, with its full
        // length as the detail.
        if (path.size() >= MAX_PATH)
            return CommandProblem{CommandProblem::Kind::kTooLong, name, std::to_wstring(path.size())};
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (*kind == Kind::kImport) {
            if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
                return CommandProblem{CommandProblem::Kind::kNoFile, name};
        } else {
            // The folder keeps its trailing separator.
            const std::wstring folder = path.substr(0, path.find_last_of(L"\\/") + 1);
            const DWORD folderAttributes = GetFileAttributesW(folder.c_str());
            // An export refuses a path that is an existing folder or whose folder does not exist;
            // a file that already exists is accepted.
            if ((attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) ||
                folderAttributes == INVALID_FILE_ATTRIBUTES || !(folderAttributes & FILE_ATTRIBUTE_DIRECTORY))
                return CommandProblem{CommandProblem::Kind::kNoFolder, name};
        }
        return ProgramCommand{*kind, path};
    }
    if (*kind == Kind::kTeam) {
        // The team comes back spelled as the settings spell it, not as it was typed.
        for (const std::wstring& team : teams)
            if (SameIgnoringCase(team, name)) return ProgramCommand{Kind::kTeam, team};
        return CommandProblem{CommandProblem::Kind::kNoTeam, name};
    }
    std::vector<std::wstring> named;
    // A caption match takes precedence: character names are tried only when no caption matches.
    for (const std::wstring& entry : quickLogins)
        if (SameIgnoringCase(QuickLoginEntry::QuickLoginCaption(entry), name)) named.push_back(entry);
    // A character's name alone names the QuickLogin that only it has.
    if (named.empty()) {
        std::vector<std::wstring> captions;
        for (const std::wstring& entry : quickLogins)
            if (SameIgnoringCase(QuickLoginEntry::FromText(entry).character, name)) {
                named.push_back(entry);
                captions.push_back(QuickLoginEntry::QuickLoginCaption(entry));
            }
        // Two of them with one caption: naming it as the menu does cannot tell them apart either.
        for (size_t i = 0; i < captions.size(); ++i)
            for (size_t j = i + 1; j < captions.size(); ++j)
                if (SameIgnoringCase(captions[i], captions[j]))
                    return CommandProblem{CommandProblem::Kind::kAmbiguous, captions[i]};
        // The captions are joined with line feeds for the detail, and CommandProblemText splits
        // them again.
        std::wstring lines;
        for (const std::wstring& caption : captions) lines += (lines.empty() ? L"" : L"\n") + caption;
        // Example: two QuickLogins of the character "Aldwin" with different captions give
        // kAmbiguousCharacter, which lists both captions.
        if (named.size() > 1) return CommandProblem{CommandProblem::Kind::kAmbiguousCharacter, name, lines};
    }
    if (named.empty()) return CommandProblem{CommandProblem::Kind::kNoQuickLogin, name};
    // Several QuickLogins share the caption that was typed.
    if (named.size() > 1) return CommandProblem{CommandProblem::Kind::kAmbiguous, name};
    return ProgramCommand{*kind, named.front()};
}

std::wstring CommandProblemText(const CommandProblem& given) {
    using Kind = CommandProblem::Kind;
    // A name far longer than any QuickLogin's (a pasted text) would make the box wider than any
    // screen: its start and its end say enough.
    constexpr size_t kShownNameLimit = 100;
    CommandProblem problem = given;
    // Example: a 250-character value becomes its first 79 characters, an ellipsis and its last 20
    // characters, exactly 100 in all.
    if (problem.value.size() > kShownNameLimit)
        problem.value =
            problem.value.substr(0, kShownNameLimit - 21) + L"\u2026" + problem.value.substr(problem.value.size() - 20);
    switch (problem.kind) {
        case Kind::kUnknownSwitch:
            return LangFormat(L"command", L"unknown_switch", {problem.value}) + L"\r\n\r\n" +
                   LangText(L"command", L"usage");
        case Kind::kMissingName: return LangFormat(L"command", L"missing_name", {problem.value});
        case Kind::kExtra:
            return LangFormat(L"command", L"extra", {problem.value}) + L"\r\n\r\n" + LangText(L"command", L"usage");
        case Kind::kNoQuickLogin: return LangFormat(L"command", L"no_quicklogin", {problem.value});
        case Kind::kAmbiguous: return LangFormat(L"command", L"ambiguous", {problem.value});
        case Kind::kAmbiguousCharacter: {
            std::wstring captions;
            // Splits the detail at each line feed and quotes every piece, joining them with
            // commas. The last piece ends at the detail's end, so "A\nB" gives two pieces, and an
            // empty detail still gives one empty piece.
            for (size_t start = 0; start <= problem.detail.size();) {
                const size_t end = std::min(problem.detail.find(L'\n', start), problem.detail.size());
                captions += (captions.empty() ? L"" : L", ") +
                            LangFormat(L"command", L"quoted", {problem.detail.substr(start, end - start)});
                start = end + 1;
            }
            return LangFormat(L"command", L"ambiguous_character", {problem.value, captions});
        }
        case Kind::kNoTeam: return LangFormat(L"command", L"no_team", {problem.value});
        case Kind::kNoFile: return LangFormat(L"command", L"no_file", {problem.value});
        case Kind::kNoFolder: return LangFormat(L"command", L"no_folder", {problem.value});
        case Kind::kTooLong: return LangFormat(L"command", L"too_long", {problem.value, problem.detail});
    }
    // Reached only for a kind outside the listed ones, which gets an empty text.
    return {};
}
