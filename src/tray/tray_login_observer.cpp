/*
 * Turns what a login reports into what the tray shows: the running state and a tip while it waits
 * for a window, a help text when the launcher appears and another when the login completes, and an
 * error message built from the problem's kind and fields. LoginProblemText and GameWindowText map
 * each kind to a language text. LoginEnded puts the tray back to not running with the plain
 * product title, and only then hands the outcome to tray_.runEnded when one is set.
 */
#include "tray/tray_login_observer.h"

#include <windows.h>

#include <cwchar>

#include "base/lang.h"
#include "base/paths.h"
#include "base/product.h"
#include "forms/info/helper_frm.h"
#include "forms/shared/settings_messages.h"
#include "login/start_error.h"
#include "ui/message_box.h"

namespace {

// Two line breaks put a blank line between the language texts joined into one help or error
// message.
constexpr wchar_t kParagraph[] = L"\r\n\r\n";

void ShowLauncherHelp(Settings& settings) {
    ShowHelp(settings, LangText(L"help", L"topic2"),
             LangText(L"help", L"txt2_1") + kParagraph + LangText(L"help", L"txt2_2") + kParagraph +
                 LangText(L"help", L"txt2_3"),
             1);
}

// Its last paragraph says where the log of the login is, for a player who asks for help.
void ShowFinalHelp(Settings& settings) {
    // The log's place is filled in with LogFile() each time the help is shown, not taken from a
    // fixed text.
    ShowHelp(settings, LangText(L"help", L"topic3"),
             LangText(L"help", L"txt3_1") + kParagraph + LangText(L"help", L"txt3_2") + kParagraph +
                 LangText(L"help", L"txt3_3") + kParagraph + LangFormat(L"help", L"log_where", {LogFile()}),
             1);
}

// Why Windows would not start the launcher, with the number for whoever helps.
std::wstring StartErrorText(const std::wstring& code) {
    // The code arrives as decimal text. wcstoul gives 0 for text that holds no number. The message
    // always shows the code text as it came, not the parsed number.
    const DWORD error = static_cast<DWORD>(std::wcstoul(code.c_str(), nullptr, 10));
    switch (KindOfStartError(error)) {
        case StartError::kMissing: return LangFormat(L"login", L"start_missing", {code});
        case StartError::kNotAnApplication: return LangFormat(L"login", L"start_not_application", {code});
        case StartError::kDenied: return LangFormat(L"login", L"start_denied", {code});
        case StartError::kNeedsAdmin: return LangFormat(L"login", L"start_needs_admin", {code});
        case StartError::kNoMemory: return LangFormat(L"login", L"start_no_memory", {code});
        // kOther falls out of the switch to the general Windows error text below, which also shows
        // the code.
        case StartError::kOther: break;
    }
    return LangFormat(L"rules", L"windows_error", {code});
}

}  // namespace

// Each kind picks its own text and fills its placeholders from p.name, p.value or p.save, as that
// kind needs them. kClientFolderTooLong also adds the length of value: a folder of 300 characters
// shows "300".
std::wstring LoginProblemText(const LoginProblem& p) {
    using Kind = LoginProblem::Kind;
    switch (p.kind) {
        case Kind::kIncomplete: return LangFormat(L"login", L"incomplete", {p.value});
        case Kind::kNoClientFolder: return LangFormat(L"login", L"no_client_folder", {p.name});
        case Kind::kClientFolderGone: return LangFormat(L"login", L"client_folder_gone", {p.name, p.value});
        case Kind::kClientFolderTooLong:
            return LangFormat(L"login", L"client_folder_too_long", {p.name, p.value, std::to_wstring(p.value.size())});
        case Kind::kNoLauncher: return LangFormat(L"login", L"no_launcher", {p.name, p.value});
        case Kind::kNoServerAddress: return LangFormat(L"login", L"no_server_address", {p.name});
        case Kind::kPlaceholderAddress: return LangFormat(L"login", L"placeholder_address", {p.name, p.value});
        case Kind::kPasswordUnreadable: return LangFormat(L"login", L"password_unreadable", {p.name});
        case Kind::kNoAccount: return LangFormat(L"login", L"no_account", {p.name});
        case Kind::kUserDatNotWritten:
            return LangFormat(L"login", L"user_dat_not_written", {p.value, DescribeSaveFailure(p.save)});
        case Kind::kStartFailed: return LangFormat(L"login", L"start_failed", {StartErrorText(p.value)});
        case Kind::kNoPlayButton: return LangText(L"login", L"no_play_button");
        case Kind::kAccessDenied:
            return LangText(L"login", L"access_denied_1") + kParagraph + LangText(L"login", L"access_denied_2");
        case Kind::kTimedOut: return LangFormat(L"login", L"timed_out", {p.value});
        case Kind::kCompanionFailed: return LangFormat(L"login", L"companion_failed", {p.value});
        case Kind::kInstallationBusy: return LangFormat(L"login", L"installation_busy_login", {p.value});
    }
    // A kind outside the switch gives an empty text.
    return {};
}

std::wstring GameWindowText(GameWindow window) {
    switch (window) {
        case GameWindow::kLauncher: return LangText(L"login", L"wait_launcher");
        case GameWindow::kGameWindow: return LangText(L"login", L"wait_game");
        case GameWindow::kLoginDialog: return LangText(L"login", L"wait_dialog");
        case GameWindow::kAgreement: return LangText(L"login", L"wait_agreement");
        case GameWindow::kTerms: return LangText(L"login", L"wait_terms");
    }
    return {};
}

void TrayLoginObserver::LoginStarted() { tray_.SetRunning(true); }

bool TrayLoginObserver::ConfirmSecondGame() {
    // Only an explicit No declines; any other answer from the box counts as consent to start the
    // second game.
    return ui::MsgBox(LangText(L"login", L"already_running"), MB_YESNO | MB_ICONQUESTION) != IDNO;
}

void TrayLoginObserver::LoginWaitingFor(GameWindow window) {
    // The tip names the window the login is waiting for, wrapped in the product title.
    tray_.SetTip(ProductTitle(LangFormat(L"login", L"waiting", {GameWindowText(window)})));
}

void TrayLoginObserver::LauncherShown() { ShowLauncherHelp(settings()); }

void TrayLoginObserver::LoginFailed(const LoginProblem& problem) { ShowError(LoginProblemText(problem)); }

void TrayLoginObserver::LoginEnded(LoginOutcome outcome) {
    // What the tray shows running now is the tray window's to say (runEnded).
    tray_.SetRunning(false);
    tray_.SetTip(kProductName);
    // The final help shows only after a completed login, not after a failure or a cancel.
    if (outcome == LoginOutcome::kCompleted) ShowFinalHelp(settings());
    // runEnded may be unset. It runs last, so it finds the tray already reset and can set its own
    // state over it.
    if (tray_.runEnded) tray_.runEnded(outcome);
}
