// The settings file as it moves to another computer: the copy an export seals (every password
// readable on any computer) and the import that puts such a copy in place of the file.
#include <windows.h>

#include <algorithm>

#include "store/backups.h"
#include "store/file_encoding.h"
#include "store/ini_text.h"
#include "store/ini_transaction.h"
#include "store/passphrase_seal.h"
#include "store/password_form.h"
#include "store/protected_form.h"
#include "store/scrambled_form.h"
#include "store/settings.h"

namespace {

// The settings text for reading and editing in memory, with its encoding; nothing for bytes that
// cannot be edited here or that are no settings file (a broken section header).
struct EditableText {
    FileEncoding encoding;
    UINT codePage;
    std::string text;
};
std::optional<EditableText> Editable(const std::string& bytes) {
    EditableText editable{DetectEncoding(bytes), 0, {}};
    if (!DecodeForEditing(bytes, editable.encoding, editable.text)) return std::nullopt;
    editable.codePage = EditingCodePage(editable.encoding);
    if (IniText(editable.text, editable.codePage).FirstBrokenHeader() != std::string::npos) return std::nullopt;
    return editable;
}

}  // namespace

std::variant<std::string, SaveResult> Settings::PortableCopy(std::vector<std::wstring>& unreadable) const {
    std::string bytes;
    bool exists = false;
    if (SaveResult read = ReadWholeFile(file_, bytes, exists); !read.ok()) return read;
    std::optional<EditableText> editable = Editable(bytes);
    if (!editable) return SaveResult{SaveResult::Failure::kUnicodeFile, 0};
    IniText text(editable->text, editable->codePage);
    for (const auto& [key, value] : text.Entries(ToCodePage(section::kAccounts, editable->codePage))) {
        const std::wstring stored = FromCodePage(value, editable->codePage);
        if (!IsProtectedForm(stored)) continue;
        std::optional<std::wstring> password = UnprotectPassword(stored);
        if (!password) {
            unreadable.push_back(DecodeScrambled(FromCodePage(key, editable->codePage)));
            continue;
        }
        text.Set(ToCodePage(section::kAccounts, editable->codePage), key,
                 ToCodePage(EncodeScrambled(*password), editable->codePage));
        ClearSecret(*password);
    }
    ClearSecret(editable->text);
    return EncodeEdited(text.Bytes(), editable->encoding);
}

SaveResult Settings::StoreImported(const std::string& bytes, ImportReport& report) {
    std::optional<EditableText> editable = Editable(bytes);
    report.valid = editable.has_value();
    if (!report.valid) return {};
    const bool protectedHere = PasswordsProtected();
    const bool fileHere = GetFileAttributesW(file_.c_str()) != INVALID_FILE_ATTRIBUTES;
    IniTransaction change(file_);
    change.ReplaceWhole(bytes);
    const IniText text(editable->text, editable->codePage);
    const auto options = text.Entries(ToCodePage(section::kOptions, editable->codePage));
    const bool protectedThere = std::any_of(options.begin(), options.end(), [&](const auto& option) {
        return CompareStringOrdinal(FromCodePage(option.first, editable->codePage).c_str(), -1, L"protect", -1, TRUE) ==
                   CSTR_EQUAL &&
               option.second == "1";
    });
    const bool protect = protectedThere || protectedHere;
    if (protect && !protectedThere) change.Set(section::kOptions, L"protect", L"1");
    using Protection = ImportReport::Protection;
    report.protection = protectedThere == protectedHere || !fileHere ? Protection::kAsExported
                        : protectedHere                              ? Protection::kKeptFromHere
                                                                     : Protection::kAsExportedNotHere;
    for (const auto& [keyBytes, value] : text.Entries(ToCodePage(section::kAccounts, editable->codePage))) {
        const std::wstring key = FromCodePage(keyBytes, editable->codePage);
        const std::wstring stored = FromCodePage(value, editable->codePage);
        if (IsProtectedForm(stored)) {
            // Protected on the computer it came from: it cannot be read here either.
            if (!UnprotectPassword(stored)) report.unreadable.push_back(DecodeScrambled(key));
            continue;
        }
        if (!protect) continue;
        std::wstring password = DecodeScrambled(stored);
        const std::optional<std::wstring> form = PasswordForm(password, true);
        ClearSecret(password);
        if (!form) return {SaveResult::Failure::kNotProtected, 0};
        change.Set(section::kAccounts, key, *form);
    }
    ClearSecret(editable->text);
    // The file it replaces is kept whatever this run saved before: its own backup copy.
    const std::wstring backup = BackupName(file_);
    change.KeepBackupAs(backup, true);
    const SaveResult result = change.Commit();
    if (!result.ok()) return result;
    if (GetFileAttributesW(backup.c_str()) != INVALID_FILE_ATTRIBUTES) {
        report.backup = backup;
        backedUp_ = true;
        PruneBackups(file_, kBackupGenerations);
    }
    return result;
}
