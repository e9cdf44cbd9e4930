// The settings moved to another computer: the whole settings file sealed under a passphrase that
// the player chooses (passphrase_seal.h), with every password in the scrambled form inside, and
// the same file put back, passwords protected for this Windows user where the file says so.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "store/passphrase_seal.h"
#include "store/settings.h"

struct TransferOutcome {
    enum class Kind {
        kDone,
        kSettingsUnreadable,  // export: the settings file cannot be read (`save` says why)
        kNothingToExport,     // export: there is no settings file yet, or it is empty
        kFileMissing,         // import: no such file
        kFileUnreadable,      // import: the file cannot be read (`save` says why)
        kSealProblem,         // `seal` says what
        kNoSettingsFile,      // import: it opened, but holds no settings file
        kWriteFailed,         // the export file or the settings file could not be written (`save`)
    } kind = Kind::kDone;
    SealProblem seal{SealProblem::Kind::kNotOurs};
    SaveResult save;
    // Accounts whose password was protected where it cannot be read here: entered again.
    std::vector<std::wstring> unreadable;
    bool ok() const { return kind == Kind::kDone; }
};

TransferOutcome ExportSettings(const Settings& settings, std::wstring_view passphrase, const std::wstring& target,
                               uint32_t iterations = seal::kIterations);
// Nothing is written unless the file opened whole with the passphrase and holds settings.
TransferOutcome ImportSettings(Settings& settings, const std::wstring& source, std::wstring_view passphrase);
