/*
 * Turns settings save and read results into texts for the player and shows some of them.
 * DescribeSaveFailure is the core that WriteFailedText and ReportMissingBackup wrap.
 * ReadProblemText does the same for read problems, and CheckSettingsBeforeUse shows it when the
 * file cannot be read. ShownKeys writes stored hot keys with the language's key names.
 */
#include "forms/shared/settings_messages.h"

#include "base/lang.h"
#include "ui/message_box.h"

std::wstring DescribeSaveFailure(const SaveResult& result) {
    // The missing backup wraps the same error described as a plain write failure, e.g. a full disk
    // gives backup_required around disk_full; the inner call cannot recurse again.
    if (result.failure == SaveResult::Failure::kNoBackup)
        return LangFormat(L"rules", L"backup_required",
                          {DescribeSaveFailure({SaveResult::Failure::kWriteFailed, result.error})});
    // The error code wins over the failure kind, so a full disk or held file gives one text
    // whatever step failed.
    switch (result.error) {
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return LangText(L"rules", L"disk_full");
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION: return LangText(L"rules", L"file_held");
        default: break;
    }
    switch (result.failure) {
        case SaveResult::Failure::kNone: return {};
        case SaveResult::Failure::kReadOnly: return LangText(L"rules", L"read_only");
        case SaveResult::Failure::kUnicodeFile: return LangText(L"rules", L"big_endian");
        case SaveResult::Failure::kNotVerified: return LangText(L"rules", L"not_verified");
        case SaveResult::Failure::kNotProtected: return LangText(L"rules", L"not_protected");
        case SaveResult::Failure::kNoBackup: break;
        case SaveResult::Failure::kUnreadable:
        case SaveResult::Failure::kWriteFailed:
        case SaveResult::Failure::kNotReplaced:
            if (result.error == ERROR_ACCESS_DENIED) return LangText(L"rules", L"locked_or_no_rights");
            return LangFormat(L"rules", L"windows_error", {std::to_wstring(result.error)});
    }
    return {};
}

std::wstring WriteFailedText(const SaveResult& result) {
    return LangFormat(L"rules", L"write_failed", {DescribeSaveFailure(result)});
}

void ReportMissingBackup(const SaveResult& result) {
    // Only a save that succeeded without a backup warns; the backup's own error is described as a
    // write failure.
    if (!result.ok() || !result.backupMissing) return;
    const SaveResult why{SaveResult::Failure::kWriteFailed, result.backupError};
    ui::MsgBox(LangFormat(L"rules", L"no_backup", {DescribeSaveFailure(why)}), MB_OK | MB_ICONWARNING);
}

std::wstring ReadProblemText(const std::wstring& file, const ReadProblem& problem) {
    switch (problem.kind) {
        case ReadProblem::Kind::kNone: return {};
        case ReadProblem::Kind::kUnreadable: {
            std::wstring reason;
            if (problem.error == ERROR_SHARING_VIOLATION || problem.error == ERROR_LOCK_VIOLATION)
                reason = LangText(L"rules", L"read_held");
            else if (problem.error == ERROR_ACCESS_DENIED)
                reason = LangText(L"rules", L"read_denied");
            else
                reason = LangFormat(L"rules", L"windows_error", {std::to_wstring(problem.error)});
            return LangFormat(L"rules", L"unreadable", {file, reason});
        }
        case ReadProblem::Kind::kUtf8NoMark: return LangFormat(L"rules", L"utf8", {file});
        case ReadProblem::Kind::kBrokenHeader:
            return LangFormat(L"rules", L"broken_header", {file, std::to_wstring(problem.line), problem.lineText});
    }
    return {};
}

void ShowReadProblem(const Settings& settings, const ReadProblem& problem) {
    ShowError(ReadProblemText(settings.file(), problem) + L"\r\n\r\n" + LangText(L"rules", L"nothing_read"));
}

// Shows the problem and returns false when the file is unreadable.
bool CheckSettingsBeforeUse(const Settings& settings) {
    const ReadProblem problem = settings.CheckReadable();
    if (!problem.ok()) ShowReadProblem(settings, problem);
    return problem.ok();
}

std::wstring ShownKeys(const std::wstring& storedKeys) {
    unsigned modifiers = 0, key = 0;
    // Keys that do not parse are shown as stored.
    if (!Hotkey::ParseKeys(storedKeys, modifiers, key)) return storedKeys;
    // The array's order fixes the shown order: Ctrl, Alt, Shift, Win.
    const std::pair<unsigned, std::wstring> names[] = {{MOD_CONTROL, LangText(L"keys", L"ctrl")},
                                                       {MOD_ALT, LangText(L"keys", L"alt")},
                                                       {MOD_SHIFT, LangText(L"keys", L"shift")},
                                                       {MOD_WIN, LangText(L"keys", L"win")}};
    std::wstring shown;
    for (const auto& [modifier, name] : names)
        if (modifiers & modifier) shown += name + L"+";
    // The key is the text after the last '+'; with no '+', npos + 1 wraps to 0 and the whole text
    // is the key.
    return shown + storedKeys.substr(storedKeys.find_last_of(L'+') + 1);
}
