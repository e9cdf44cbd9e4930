#include "store/settings_transfer.h"

#include "store/ini_transaction.h"

TransferOutcome ExportSettings(const Settings& settings, std::wstring_view passphrase, const std::wstring& target,
                               uint32_t iterations) {
    TransferOutcome outcome;
    std::variant<std::string, SaveResult> portable = settings.PortableCopy(outcome.unreadable);
    if (auto* problem = std::get_if<SaveResult>(&portable)) {
        outcome.kind = TransferOutcome::Kind::kSettingsUnreadable;
        outcome.save = *problem;
        return outcome;
    }
    std::string& plain = std::get<std::string>(portable);
    if (plain.empty()) {
        outcome.kind = TransferOutcome::Kind::kNothingToExport;
        return outcome;
    }
    std::variant<std::string, SealProblem> sealed = Seal(plain, passphrase, iterations);
    ClearSecret(plain);
    if (auto* problem = std::get_if<SealProblem>(&sealed)) {
        outcome.kind = TransferOutcome::Kind::kSealProblem;
        outcome.seal = *problem;
        return outcome;
    }
    outcome.save = WriteWholeFile(target, std::get<std::string>(sealed));
    if (!outcome.save.ok()) outcome.kind = TransferOutcome::Kind::kWriteFailed;
    return outcome;
}

TransferOutcome ImportSettings(Settings& settings, const std::wstring& source, std::wstring_view passphrase) {
    TransferOutcome outcome;
    std::string sealed;
    bool exists = false;
    outcome.save = ReadWholeFile(source, sealed, exists);
    if (!outcome.save.ok()) {
        outcome.kind = TransferOutcome::Kind::kFileUnreadable;
        return outcome;
    }
    if (!exists) {
        outcome.kind = TransferOutcome::Kind::kFileMissing;
        return outcome;
    }
    std::variant<std::string, SealProblem> opened = Unseal(sealed, passphrase);
    if (auto* problem = std::get_if<SealProblem>(&opened)) {
        outcome.kind = TransferOutcome::Kind::kSealProblem;
        outcome.seal = *problem;
        return outcome;
    }
    std::string& plain = std::get<std::string>(opened);
    bool valid = false;
    outcome.save = settings.StoreImported(plain, outcome.unreadable, valid);
    ClearSecret(plain);
    if (!valid)
        outcome.kind = TransferOutcome::Kind::kNoSettingsFile;
    else if (!outcome.save.ok())
        outcome.kind = TransferOutcome::Kind::kWriteFailed;
    return outcome;
}
