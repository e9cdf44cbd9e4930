/*
 * Writes login events to the log file, one line each, and turns a LoginProblem into the words the
 * log shows. LogLogin puts the local time down to milliseconds and `who` before the text and hands
 * the line to AppendLogLine. ProblemForLog looks up the problem's kind in a fixed table and adds
 * its name and value.
 */
#include "login/login_log.h"

#include <windows.h>

#include <cwchar>
#include <utility>

#include "base/paths.h"
#include "login/login_observer.h"
#include "store/log_file.h"

void LogLogin(const std::wstring& who, const std::wstring& what) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    wchar_t stamp[32];
    // The stamp takes 24 characters with its trailing space, within the 32 of the buffer.
    swprintf(stamp, 32, L"%04u-%02u-%02u %02u:%02u:%02u.%03u ", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute,
             now.wSecond, now.wMilliseconds);
    // One entry, one line: a text of several lines (a message's paragraphs) is joined, and no
    // text can make a line that looks like an entry of its own.
    std::wstring line = stamp + who + L": ";
    for (size_t i = 0; i < what.size(); ++i) {
        if (what[i] != L'\r' && what[i] != L'\n') {
            line += what[i];
            continue;
        }
        while (i + 1 < what.size() && (what[i + 1] == L'\r' || what[i + 1] == L'\n')) ++i;
        line += L" / ";
    }
    AppendLogLine(LogFile(), line);
}

std::wstring ProblemForLog(const LoginProblem& problem) {
    using Kind = LoginProblem::Kind;
    static constexpr std::pair<Kind, const wchar_t*> kNames[] = {
        {Kind::kIncomplete, L"the entry lacks fields"},
        {Kind::kNoClientFolder, L"the client has no folder"},
        {Kind::kClientFolderGone, L"the client's folder does not exist"},
        {Kind::kClientFolderTooLong, L"the client's folder is too long a path to start the game from"},
        {Kind::kNoLauncher, L"the client's folder holds no camelot.exe"},
        {Kind::kNoServerAddress, L"the server has no address"},
        {Kind::kPlaceholderAddress, L"the server has a placeholder address"},
        {Kind::kPasswordUnreadable, L"the account's password cannot be read here"},
        {Kind::kNoAccount, L"the account is not stored"},
        {Kind::kUserDatNotWritten, L"user.dat could not be written"},
        {Kind::kStartFailed, L"the launcher could not start"},
        {Kind::kNoPlayButton, L"the launcher has no Play button"},
        {Kind::kAccessDenied, L"the game refuses Corvalink's messages"},
        {Kind::kTimedOut, L"not logged in within its time limit"},
        {Kind::kCompanionFailed, L"Modal.exe could not confirm the login dialog"},
        {Kind::kInstallationBusy, L"another login's game may still read the installation's user.dat"},
    };
    // A kind that the table lacks logs as "?". The whole table is scanned, so the last matching
    // name wins.
    std::wstring text = L"?";
    for (const auto& [kind, name] : kNames)
        if (kind == problem.kind) text = name;
    // Name and value each follow in parentheses only when not empty; a problem with both gives
    // "text (name) (value)".
    for (const std::wstring* value : {&problem.name, &problem.value})
        if (!value->empty()) text += L" (" + *value + L")";
    return text;
}
