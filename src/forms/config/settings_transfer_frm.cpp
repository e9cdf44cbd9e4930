#include "forms/config/settings_transfer_frm.h"

#include <shobjidl.h>

#include <optional>

#include "base/handles.h"
#include "base/lang.h"
#include "base/product.h"
#include "forms/config/add_client_frm.h"
#include "forms/shared/settings_messages.h"
#include "store/passphrase_seal.h"
#include "store/settings_transfer.h"
#include "ui/form.h"
#include "ui/message_box.h"

namespace {

using namespace settings_transfer_frm;

constexpr ui::ControlSpec kExportControls[] = {
    {IntroLbl, ui::Kind::kLabel, L"transfer/export_intro", 120, 120, 5400, 1020},
    {PassLbl[0], ui::Kind::kLabel, L"transfer/passphrase", 120, 1260, 5400, 255},
    {PassTxt[0], ui::Kind::kPasswordBox, nullptr, 120, 1500, 5400, 300},
    {PassLbl[1], ui::Kind::kLabel, L"transfer/repeat", 120, 1920, 5400, 255},
    {PassTxt[1], ui::Kind::kPasswordBox, nullptr, 120, 2160, 5400, 300},
    {OkCmd, ui::Kind::kDefaultButton, L"transfer/ok", 2880, 2700, 1215, 375},
    {CancelCmd, ui::Kind::kButton, L"general/abort", 4200, 2700, 1320, 375},
};
constexpr ui::ControlSpec kImportControls[] = {
    {IntroLbl, ui::Kind::kLabel, L"transfer/import_intro", 120, 120, 5400, 1020},
    {PassLbl[0], ui::Kind::kLabel, L"transfer/passphrase", 120, 1260, 5400, 255},
    {PassTxt[0], ui::Kind::kPasswordBox, nullptr, 120, 1500, 5400, 300},
    {OkCmd, ui::Kind::kDefaultButton, L"transfer/ok", 2880, 2040, 1215, 375},
    {CancelCmd, ui::Kind::kButton, L"general/abort", 4200, 2040, 1320, 375},
};

std::wstring Caption(bool exporting) {
    return ProductTitle(exporting ? LangText(L"transfer", L"export_caption")
                                  : LangText(L"transfer", L"import_caption"));
}

// The window that asks for the passphrase; it keeps what was typed only until it is taken.
class PassphraseFrm : public ui::Form {
public:
    explicit PassphraseFrm(bool twice)
        : ui::Form({Caption(twice), 5640, twice ? 3195 : 2535, {}},
                   twice ? std::span<const ui::ControlSpec>(kExportControls)
                         : std::span<const ui::ControlSpec>(kImportControls)),
          twice_(twice) {}

    // The passphrase the player confirmed with OK; nothing after Cancel.
    std::optional<std::wstring> Take() { return std::move(passphrase_); }

protected:
    void Form_Load() override { SetFocus(Item(PassTxt[0])); }

    void OnCommand(int id, int code) override {
        if (code != BN_CLICKED) return;
        if (id == CancelCmd) Unload();
        if (id == OkCmd) OkCmd_Click();
    }

    void Form_Unload() override {
        // The typed text goes with the window, not later.
        SetItemText(PassTxt[0], L"");
        if (twice_) SetItemText(PassTxt[1], L"");
    }

private:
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
        passphrase_ = std::move(typed);
        Unload();
    }

    bool twice_;
    std::optional<std::wstring> passphrase_;
};

std::optional<std::wstring> AskPassphrase(HWND owner, bool twice) {
    PassphraseFrm window(twice);
    window.ShowModal(owner);
    return window.Take();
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

// What went wrong, in words; empty for a transfer that worked.
std::wstring ProblemText(const TransferOutcome& outcome, const std::wstring& file) {
    using Kind = TransferOutcome::Kind;
    using Seal = SealProblem::Kind;
    switch (outcome.kind) {
        case Kind::kDone: return {};
        case Kind::kNothingToExport: return LangText(L"transfer", L"nothing_to_export");
        case Kind::kFileMissing: return LangFormat(L"command", L"no_file", {file});
        case Kind::kNoSettingsFile: return LangFormat(L"transfer", L"no_settings", {file});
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
    if (file.empty()) file = AskForFile(owner, true);
    if (file.empty()) return false;
    std::optional<std::wstring> passphrase = AskPassphrase(owner, true);
    if (!passphrase) return false;
    const TransferOutcome outcome = ExportSettings(settings, *passphrase, file);
    ClearSecret(*passphrase);
    if (!outcome.ok()) {
        ui::MsgBox(ProblemText(outcome, file), MB_OK | MB_ICONERROR);
        return false;
    }
    std::wstring text = LangFormat(L"transfer", L"exported", {file});
    if (!outcome.unreadable.empty())
        text += L"\r\n\r\n" + LangFormat(L"transfer", L"not_readable_here", {Listed(outcome.unreadable)});
    ui::MsgBox(text, MB_OK | MB_ICONINFORMATION);
    return true;
}

bool ImportSettingsAsked(HWND owner, Settings& settings, std::wstring file) {
    if (file.empty()) file = AskForFile(owner, false);
    if (file.empty()) return false;
    std::optional<std::wstring> passphrase = AskPassphrase(owner, false);
    if (!passphrase) return false;
    const TransferOutcome outcome = ImportSettings(settings, file, *passphrase);
    ClearSecret(*passphrase);
    if (!outcome.ok()) {
        ui::MsgBox(ProblemText(outcome, file), MB_OK | MB_ICONERROR);
        return false;
    }
    ReportMissingBackup(outcome.save);
    std::wstring text = LangFormat(L"transfer", L"imported", {file});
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
