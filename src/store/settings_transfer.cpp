/*
 * Moves the settings file out as a passphrase-sealed export and brings it back in. Each direction
 * is split into three steps, and each step returns a TransferOutcome whose kind stays kDone unless
 * that step failed. Export runs PortableSettings, SealPortable and WriteExport; import runs
 * ReadExport, OpenExport and StoreImport. ExportSettings and ImportSettings chain those steps and
 * stop at the first outcome that is not ok. The plain bytes travel between steps in strings the
 * caller owns, and the sealing and storing steps wipe them.
 */
#include "store/settings_transfer.h"

#include "store/ini_transaction.h"

namespace {

// Builds a failure outcome that carries only its kind and, for read or write failures, the
// SaveResult; every other field keeps its default.
TransferOutcome Failed(TransferOutcome::Kind kind, SaveResult save = {}) {
    TransferOutcome outcome;
    outcome.kind = kind;
    outcome.save = save;
    return outcome;
}
// This overload always yields kSealProblem, so callers pass only the problem that Seal, Unseal or
// HeaderProblem reported.
TransferOutcome Failed(SealProblem problem) {
    TransferOutcome outcome;
    outcome.kind = TransferOutcome::Kind::kSealProblem;
    outcome.seal = problem;
    return outcome;
}

}  // namespace

OwnFiles OwnFilesOf(const Settings& settings, const std::wstring& logFile) {
    // With no keys in the clients section, the clients list stays empty and only the settings and
    // log files are listed.
    OwnFiles own{settings.file(), logFile, {}};
    for (const std::wstring& client : settings.ListSettingKeys(section::kClients))
        own.clients.emplace_back(client, settings.ClientDir(client));
    return own;
}

TransferOutcome PortableSettings(const Settings& settings, std::string& plain) {
    TransferOutcome outcome;
    // PortableCopy fills outcome.unreadable even on success, so those accounts come back alongside
    // kDone.
    std::variant<std::string, SaveResult> portable = settings.PortableCopy(outcome.unreadable);
    if (auto* problem = std::get_if<SaveResult>(&portable)) {
        outcome.kind = TransferOutcome::Kind::kSettingsUnreadable;
        outcome.save = *problem;
        return outcome;
    }
    plain = std::move(std::get<std::string>(portable));
    // An empty copy is no read failure, but kNothingToExport makes ok() false, so ExportSettings
    // stops before sealing.
    if (plain.empty()) outcome.kind = TransferOutcome::Kind::kNothingToExport;
    return outcome;
}

TransferOutcome SealPortable(std::string& plain, std::wstring_view passphrase, uint32_t iterations,
                             std::string& sealed) {
    std::variant<std::string, SealProblem> result = Seal(plain, passphrase, iterations);
    // The plain text is wiped before the result is examined, so it is cleared whether sealing
    // succeeded or failed.
    ClearSecret(plain);
    if (auto* problem = std::get_if<SealProblem>(&result)) return Failed(*problem);
    sealed = std::move(std::get<std::string>(result));
    return {};
}

TransferOutcome WriteExport(const std::string& sealed, const std::wstring& target, const OwnFiles& own) {
    TransferOutcome outcome;
    // The target check is kept in the outcome even when allowed; a refusal returns before any
    // write touches the file.
    outcome.target = CheckExportTarget(target, own);
    if (!outcome.target.allowed()) {
        outcome.kind = TransferOutcome::Kind::kTargetRefused;
        return outcome;
    }
    outcome.save = WriteWholeFile(target, sealed);
    if (!outcome.save.ok()) outcome.kind = TransferOutcome::Kind::kWriteFailed;
    return outcome;
}

TransferOutcome ExportSettings(const Settings& settings, std::wstring_view passphrase, const std::wstring& target,
                               const OwnFiles& own, uint32_t iterations) {
    std::string plain, sealed;
    TransferOutcome outcome = PortableSettings(settings, plain);
    if (!outcome.ok()) return outcome;
    TransferOutcome step = SealPortable(plain, passphrase, iterations, sealed);
    if (step.ok()) step = WriteExport(sealed, target, own);
    // The unreadable accounts move onto whichever outcome ends the export, so a seal or write
    // failure still reports them.
    step.unreadable = std::move(outcome.unreadable);
    return step;
}

TransferOutcome ReadExport(const std::wstring& source, std::string& sealed) {
    bool exists = false;
    const SaveResult read = ReadWholeFile(source, sealed, exists);
    // A failed read outranks the existence flag: kFileMissing is reported only after the read
    // itself succeeded.
    if (!read.ok()) return Failed(TransferOutcome::Kind::kFileUnreadable, read);
    if (!exists) return Failed(TransferOutcome::Kind::kFileMissing);
    // Only the header is checked here, with no passphrase, so a foreign or damaged file is refused
    // before OpenExport derives a key.
    if (const std::optional<SealProblem> problem = HeaderProblem(sealed)) return Failed(*problem);
    return {};
}

TransferOutcome OpenExport(const std::string& sealed, std::wstring_view passphrase, std::string& plain) {
    std::variant<std::string, SealProblem> opened = Unseal(sealed, passphrase);
    if (auto* problem = std::get_if<SealProblem>(&opened)) return Failed(*problem);
    plain = std::move(std::get<std::string>(opened));
    return {};
}

TransferOutcome StoreImport(Settings& settings, std::string& plain) {
    ImportReport report;
    TransferOutcome outcome;
    outcome.save = settings.StoreImported(plain, report);
    // StoreImported fills report whether or not it wrote; plain is wiped after it in every case.
    ClearSecret(plain);
    outcome.unreadable = std::move(report.unreadable);
    outcome.backup = std::move(report.backup);
    outcome.protection = report.protection;
    // An import that holds no settings outranks a write failure: kNoSettingsFile is chosen even if
    // save also reports an error.
    if (!report.valid)
        outcome.kind = TransferOutcome::Kind::kNoSettingsFile;
    else if (!outcome.save.ok())
        outcome.kind = TransferOutcome::Kind::kWriteFailed;
    return outcome;
}

TransferOutcome ImportSettings(Settings& settings, const std::wstring& source, std::wstring_view passphrase) {
    std::string sealed, plain;
    TransferOutcome outcome = ReadExport(source, sealed);
    // Each step runs only if the previous one left kDone; the outcome returned is that of the last
    // step that ran.
    if (outcome.ok()) outcome = OpenExport(sealed, passphrase, plain);
    if (outcome.ok()) outcome = StoreImport(settings, plain);
    return outcome;
}
