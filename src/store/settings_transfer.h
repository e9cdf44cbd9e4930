// The settings moved to another computer: the whole settings file sealed under a passphrase that
// the player chooses (passphrase_seal.h), with every password in the scrambled form inside, and
// the same file put back, passwords protected for this Windows user where the file says so.
//
// Each way goes in steps, so that the slow one (the key derivation of Seal and Unseal) can run on
// another thread while the window that asked stays answering: it touches nothing but its
// arguments. The steps that read and write files run on the caller's thread.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "store/export_target.h"
#include "store/passphrase_seal.h"
#include "store/settings.h"

struct TransferOutcome {
    enum class Kind {
        kDone,
        kSettingsUnreadable,  // export: the settings file cannot be read (`save` says why)
        kNothingToExport,     // export: there is no settings file yet, or it is empty
        kTargetRefused,       // export: the target is no file an export may take (`target` says why)
        kFileMissing,         // import: no such file
        kFileUnreadable,      // import: the file cannot be read (`save` says why)
        kSealProblem,         // `seal` says what
        kNoSettingsFile,      // import: it opened, but holds no settings file
        kWriteFailed,         // the export file or the settings file could not be written (`save`)
    } kind = Kind::kDone;
    SealProblem seal{SealProblem::Kind::kNotOurs};
    SaveResult save;
    ExportTarget target;
    // Accounts whose password was protected where it cannot be read here: entered again.
    std::vector<std::wstring> unreadable;
    // Import: the backup copy of the replaced file, and which protection the passwords got.
    std::wstring backup;
    ImportReport::Protection protection = ImportReport::Protection::kAsExported;
    bool ok() const { return kind == Kind::kDone; }
};

// The files of this program folder that no export may take the place of.
OwnFiles OwnFilesOf(const Settings& settings, const std::wstring& logFile);

// Export, step by step: the portable bytes of the settings (`unreadable` filled), the sealing
// (clears `plain`), the writing (the target checked once more, then written whole or not at all).
TransferOutcome PortableSettings(const Settings& settings, std::string& plain);
TransferOutcome SealPortable(std::string& plain, std::wstring_view passphrase, uint32_t iterations,
                             std::string& sealed);
TransferOutcome WriteExport(const std::string& sealed, const std::wstring& target, const OwnFiles& own);
// The three in a row.
TransferOutcome ExportSettings(const Settings& settings, std::wstring_view passphrase, const std::wstring& target,
                               const OwnFiles& own, uint32_t iterations = seal::kIterations);

// Import, step by step: the file read and its header checked (no key derived yet), opened with
// the passphrase, stored. Nothing is written unless the file opened whole and holds settings.
TransferOutcome ReadExport(const std::wstring& source, std::string& sealed);
TransferOutcome OpenExport(const std::string& sealed, std::wstring_view passphrase, std::string& plain);
TransferOutcome StoreImport(Settings& settings, std::string& plain);
// The three in a row.
TransferOutcome ImportSettings(Settings& settings, const std::wstring& source, std::wstring_view passphrase);
