#include "forms/config/settings_transfer_frm.h"

#include <shobjidl.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "base/handles.h"
#include "base/lang.h"
#include "base/paths.h"
#include "base/product.h"
#include "forms/config/add_client_frm.h"
#include "forms/shared/settings_messages.h"
#include "store/passphrase_seal.h"
#include "store/settings_transfer.h"
#include "ui/form.h"
#include "ui/message_box.h"

namespace {

using namespace settings_transfer_frm;

constexpr int kLongest = static_cast<int>(seal::kLongestPassphrase);
constexpr ui::ControlSpec kExportControls[] = {
    {IntroLbl, ui::Kind::kLabel, L"transfer/export_intro", 120, 120, 5400, 1020},
    {PassLbl[0], ui::Kind::kLabel, L"transfer/passphrase", 120, 1260, 5400, 255},
    {PassTxt[0], ui::Kind::kPasswordBox, nullptr, 120, 1500, 5400, 300, nullptr, 0, 0, kLongest},
    {PassLbl[1], ui::Kind::kLabel, L"transfer/repeat", 120, 1920, 5400, 255},
    {PassTxt[1], ui::Kind::kPasswordBox, nullptr, 120, 2160, 5400, 300, nullptr, 0, 0, kLongest},
    {WorkLbl, ui::Kind::kLabel, L"transfer/working", 120, 2580, 5400, 255},
    {OkCmd, ui::Kind::kDefaultButton, L"transfer/ok", 2880, 2940, 1215, 375},
    {CancelCmd, ui::Kind::kButton, L"general/abort", 4200, 2940, 1320, 375},
};
constexpr ui::ControlSpec kImportControls[] = {
    {IntroLbl, ui::Kind::kLabel, L"transfer/import_intro", 120, 120, 5400, 1020},
    {PassLbl[0], ui::Kind::kLabel, L"transfer/passphrase", 120, 1260, 5400, 255},
    {PassTxt[0], ui::Kind::kPasswordBox, nullptr, 120, 1500, 5400, 300, nullptr, 0, 0, kLongest},
    {WorkLbl, ui::Kind::kLabel, L"transfer/working", 120, 1920, 5400, 255},
    {OkCmd, ui::Kind::kDefaultButton, L"transfer/ok", 2880, 2280, 1215, 375},
    {CancelCmd, ui::Kind::kButton, L"general/abort", 4200, 2280, 1320, 375},
};

std::wstring Caption(bool exporting) {
    return ProductTitle(exporting ? LangText(L"transfer", L"export_caption")
                                  : LangText(L"transfer", L"import_caption"));
}

// What the window's thread does once the slow part is done: true closes the window, false keeps
// it open for another try.
using Finish = std::function<bool()>;
// The slow part of a transfer (the key derivation), given the passphrase: it runs on a worker
// thread and touches nothing but what it was given.
using Work = std::function<Finish(std::wstring passphrase)>;

// A secret held by the work and by what finishes it, cleared when the last of them lets it go
// (after a cancel, on the worker).
struct Secret {
    std::string text;
    ~Secret() { ClearSecret(text); }
};

// The window that asks for the passphrase and then waits for the work, answering all the while:
// it shows that it works, and Cancel leaves the work to end unheard. It keeps what was typed
// only until the work has it.
class PassphraseFrm : public ui::Form {
public:
    PassphraseFrm(bool twice, Work work)
        : ui::Form({Caption(twice), 5640, twice ? 3435 : 2775, {}},
                   twice ? std::span<const ui::ControlSpec>(kExportControls)
                         : std::span<const ui::ControlSpec>(kImportControls)),
          twice_(twice),
          work_(std::move(work)) {}

protected:
    void Form_Load() override {
        ShowItem(WorkLbl, false);
        SetFocus(Item(PassTxt[0]));
    }

    void OnCommand(int id, int code) override {
        if (code != BN_CLICKED) return;
        if (id == CancelCmd) OnClose();
        if (id == OkCmd && !job_) OkCmd_Click();
    }

    void OnClose() override {
        // Whatever the worker still does, nothing comes of it.
        if (job_) job_->abandoned = true;
        job_.reset();
        Unload();
    }

    INT_PTR OnMessage(UINT msg, WPARAM, LPARAM, bool& handled) override {
        handled = msg == kWorkDone;
        if (!handled || !job_) return 0;
        Finish finish = std::move(job_->finish);
        job_.reset();
        if (finish && finish()) {
            Unload();
            return 0;
        }
        // Another try: the field ready for it.
        ShowWorking(false);
        SendMessageW(Item(PassTxt[0]), EM_SETSEL, 0, -1);
        SetFocus(Item(PassTxt[0]));
        return 0;
    }

    void Form_Unload() override {
        // The typed text goes with the window, not later.
        SetItemText(PassTxt[0], L"");
        if (twice_) SetItemText(PassTxt[1], L"");
    }

private:
    static constexpr UINT kWorkDone = WM_APP + 1;

    // The work under way, shared with its worker.
    struct Job {
        std::atomic<bool> abandoned{false};
        Finish finish;
    };

    void OkCmd_Click() {
        std::wstring typed = ItemText(PassTxt[0]);
        std::wstring refusal;
        if (twice_) {
            std::wstring repeated = ItemText(PassTxt[1]);
            if (typed.size() < seal::kShortestPassphrase)
                refusal = LangText(L"transfer", L"too_short");
            else if (typed != repeated)
                refusal = LangText(L"transfer", L"not_repeated");
            ClearSecret(repeated);
        }
        if (!refusal.empty()) {
            ClearSecret(typed);
            ui::MsgBox(refusal, MB_OK | MB_ICONWARNING);
            SetFocus(Item(PassTxt[0]));
            return;
        }
        ShowWorking(true);
        job_ = std::make_shared<Job>();
        std::thread([job = job_, work = work_, window = hwnd(), passphrase = std::move(typed)]() mutable {
            Finish finish = work(passphrase);
            ClearSecret(passphrase);
            job->finish = std::move(finish);
            if (!job->abandoned) PostMessageW(window, kWorkDone, 0, 0);
        }).detach();
    }

    // While the work runs, the fields and OK rest and a line says why; Cancel stays.
    void ShowWorking(bool working) {
        ShowItem(WorkLbl, working);
        EnableItem(PassTxt[0], !working);
        if (twice_) EnableItem(PassTxt[1], !working);
        EnableItem(OkCmd, !working);
        if (working) SetFocus(Item(CancelCmd));
    }

    bool twice_;
    Work work_;
    std::shared_ptr<Job> job_;
};

// Asks for the passphrase and runs the work with it; returns once the window is closed.
void AskPassphraseAndWork(HWND owner, bool twice, Work work) {
    PassphraseFrm window(twice, std::move(work));
    window.ShowModal(owner);
}

// The file in a Save or Open dialog; empty when the player cancelled.
std::wstring AskForFile(HWND owner, bool save) {
    base::ComPtr<IFileDialog> dialog;
    if (FAILED(CoCreateInstance(save ? CLSID_FileSaveDialog : CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                                save ? IID_IFileSaveDialog : IID_IFileOpenDialog,
                                reinterpret_cast<void**>(dialog.put()))))
        return {};
    const std::wstring filter = LangText(L"transfer", L"file_filter");
    const COMDLG_FILTERSPEC types[] = {{filter.c_str(), L"*.corvalink"}};
    dialog->SetFileTypes(1, types);
    dialog->SetDefaultExtension(L"corvalink");
    dialog->SetTitle(Caption(save).c_str());
    if (save) dialog->SetFileName(LangText(L"transfer", L"file_name").c_str());
    FILEOPENDIALOGOPTIONS options = 0;
    dialog->GetOptions(&options);
    dialog->SetOptions(options | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST |
                       (save ? FOS_OVERWRITEPROMPT : FOS_FILEMUSTEXIST));
    if (FAILED(dialog->Show(owner))) return {};
    base::ComPtr<IShellItem> item;
    if (FAILED(dialog->GetResult(item.put()))) return {};
    base::CoTaskMemString path;
    if (FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, path.put())) || !path.get()) return {};
    return path.get();
}

std::wstring Listed(const std::vector<std::wstring>& names) {
    std::wstring text;
    for (const std::wstring& name : names) text += (text.empty() ? L"" : L", ") + name;
    return text;
}

// Why an export may not go to this file, in words.
std::wstring TargetRefusal(const ExportTarget& target, const std::wstring& file) {
    using Kind = ExportTarget::Kind;
    std::wstring why;
    switch (target.kind) {
        case Kind::kNew:
        case Kind::kReplaces: return {};
        case Kind::kTooLong: return LangFormat(L"transfer", L"target_too_long", {file, std::to_wstring(file.size())});
        case Kind::kNoFolder: return LangFormat(L"command", L"no_folder", {file});
        case Kind::kFolder: why = LangFormat(L"transfer", L"target_folder", {file}); break;
        case Kind::kSettingsFile: why = LangFormat(L"transfer", L"target_settings", {file}); break;
        case Kind::kBackup: why = LangFormat(L"transfer", L"target_backup", {file}); break;
        case Kind::kLog: why = LangFormat(L"transfer", L"target_log", {file}); break;
        case Kind::kLanguageFile: why = LangFormat(L"transfer", L"target_language", {file}); break;
        case Kind::kProgram: why = LangFormat(L"transfer", L"target_program", {file}); break;
        case Kind::kClientFile: why = LangFormat(L"transfer", L"target_client", {file, target.client}); break;
    }
    return why + L" " + LangFormat(L"transfer", L"target_refused", {LangText(L"transfer", L"file_name")});
}

// What went wrong, in words; empty for a transfer that worked.
std::wstring ProblemText(const TransferOutcome& outcome, const std::wstring& file) {
    using Kind = TransferOutcome::Kind;
    using Seal = SealProblem::Kind;
    switch (outcome.kind) {
        case Kind::kDone: return {};
        case Kind::kNothingToExport: return LangText(L"transfer", L"nothing_to_export");
        case Kind::kFileMissing: return LangFormat(L"command", L"no_file", {file});
        case Kind::kNoSettingsFile: return LangFormat(L"transfer", L"no_settings", {file});
        case Kind::kTargetRefused: return TargetRefusal(outcome.target, file);
        case Kind::kSettingsUnreadable:
        case Kind::kFileUnreadable:
        case Kind::kWriteFailed: return DescribeSaveFailure(outcome.save);
        case Kind::kSealProblem: break;
    }
    switch (outcome.seal.kind) {
        case Seal::kNotOurs: return LangFormat(L"transfer", L"not_ours", {file});
        case Seal::kOtherVersion: return LangFormat(L"transfer", L"other_version", {file});
        case Seal::kTruncated: return LangFormat(L"transfer", L"truncated", {file});
        case Seal::kWrongPassphraseOrChanged: return LangFormat(L"transfer", L"wrong_passphrase", {file});
        case Seal::kNoCryptography: break;
    }
    wchar_t status[16];
    swprintf(status, 16, L"0x%08lX", outcome.seal.status);
    return LangFormat(L"transfer", L"no_cryptography", {status});
}

}  // namespace

bool ExportSettingsAsked(HWND owner, const Settings& settings, std::wstring file) {
    if (!CheckSettingsBeforeUse(settings)) return false;
    const OwnFiles own = OwnFilesOf(settings, LogFile());
    // A file named on the command line is asked about here; one picked in the Save dialog was
    // asked about there, and a refused one is picked again.
    const bool picked = file.empty();
    for (;;) {
        if (picked) file = AskForFile(owner, true);
        if (file.empty()) return false;
        const ExportTarget target = CheckExportTarget(file, own);
        if (target.kind == ExportTarget::Kind::kReplaces && !picked &&
            ui::MsgBox(LangFormat(L"transfer", L"replace", {file}), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) !=
                IDYES)
            return false;
        if (target.allowed()) break;
        ui::MsgBox(TargetRefusal(target, file), MB_OK | MB_ICONWARNING);
        if (!picked) return false;
    }
    auto plain = std::make_shared<Secret>();
    TransferOutcome outcome = PortableSettings(settings, plain->text);
    const std::vector<std::wstring> unreadable = outcome.unreadable;
    if (outcome.ok()) {
        bool done = false;
        AskPassphraseAndWork(owner, true, [&, plain](std::wstring passphrase) -> Finish {
            auto sealed = std::make_shared<Secret>();
            TransferOutcome sealing = SealPortable(plain->text, passphrase, seal::kIterations, sealed->text);
            return [&, sealed, sealing] {
                outcome = sealing.ok() ? WriteExport(sealed->text, file, own) : sealing;
                done = true;
                return true;
            };
        });
        if (!done) return false;  // cancelled
    }
    if (!outcome.ok()) {
        ui::MsgBox(ProblemText(outcome, file), MB_OK | MB_ICONERROR);
        return false;
    }
    std::wstring text = LangFormat(L"transfer", L"exported", {file});
    if (!unreadable.empty()) text += L"\r\n\r\n" + LangFormat(L"transfer", L"not_readable_here", {Listed(unreadable)});
    ui::MsgBox(text, MB_OK | MB_ICONINFORMATION);
    return true;
}

bool ImportSettingsAsked(HWND owner, Settings& settings, std::wstring file) {
    if (file.empty()) file = AskForFile(owner, false);
    if (file.empty()) return false;
    // What the file's header tells is told before a passphrase is asked for.
    std::string sealed;
    TransferOutcome outcome = ReadExport(file, sealed);
    if (outcome.ok()) {
        bool done = false;
        AskPassphraseAndWork(owner, false, [&, sealed](std::wstring passphrase) -> Finish {
            auto plain = std::make_shared<Secret>();
            const TransferOutcome opening = OpenExport(sealed, passphrase, plain->text);
            if (opening.kind == TransferOutcome::Kind::kSealProblem &&
                opening.seal.kind == SealProblem::Kind::kWrongPassphraseOrChanged)
                // Perhaps only mistyped: the window stays for another try.
                return [&, opening] {
                    ui::MsgBox(ProblemText(opening, file), MB_OK | MB_ICONWARNING);
                    return false;
                };
            return [&, plain, opening] {
                outcome = opening.ok() ? StoreImport(settings, plain->text) : opening;
                done = true;
                return true;
            };
        });
        if (!done) return false;  // cancelled
    }
    if (!outcome.ok()) {
        ui::MsgBox(ProblemText(outcome, file), MB_OK | MB_ICONERROR);
        return false;
    }
    std::wstring text = LangFormat(L"transfer", L"imported", {file});
    if (!outcome.backup.empty()) text += L" " + LangFormat(L"transfer", L"imported_backup", {outcome.backup});
    using Protection = ImportReport::Protection;
    if (outcome.protection == Protection::kKeptFromHere)
        text += L"\r\n\r\n" + LangText(L"transfer", L"protection_kept");
    else if (outcome.protection == Protection::kAsExportedNotHere)
        text += L"\r\n\r\n" + LangText(L"transfer", L"protection_from_export");
    if (!outcome.unreadable.empty())
        text += L"\r\n\r\n" + LangFormat(L"transfer", L"not_readable_here", {Listed(outcome.unreadable)});
    const std::vector<std::wstring> missing = settings.ClientsWithoutFolder();
    if (missing.empty()) {
        ui::MsgBox(text, MB_OK | MB_ICONINFORMATION);
        return true;
    }
    text += L"\r\n\r\n" + LangFormat(L"transfer", L"missing_folders", {Listed(missing)}) + L"\r\n\r\n" +
            LangText(L"transfer", L"show_clients");
    if (ui::MsgBox(text, MB_YESNO | MB_ICONWARNING) == IDYES) ShowClientWindow(owner, settings, [] {});
    return true;
}
