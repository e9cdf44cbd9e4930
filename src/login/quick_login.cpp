#include "login/quick_login.h"

#include <windows.h>

#include "login/game_login.h"
#include "login/game_names.h"
#include "login/login_log.h"
#include "login/login_observer.h"
#include "login/user_dat_holds.h"
#include "login/what_runs.h"
#include "store/file_check.h"
#include "store/ini_handling.h"
#include "store/ini_transaction.h"
#include "store/settings.h"

namespace {

// The "entry0" quick-start value the game reads from section "quick" of its user.dat:
// "<character>, <SERVER>, <address>, <port>, <realm number>, <tag>".
std::wstring QuickStartEntry(const std::wstring& character, const std::wstring& serverUpper,
                             const std::wstring& address, short realmNumber, const std::wstring& tag) {
    std::wstring entry =
        character + L", " + serverUpper + L", " + address + L", " + std::to_wstring(realmNumber) + L", " + tag;
    // Without a tag the entry would end in a blank, which the game never reads: it is not written.
    while (!entry.empty() && entry.back() == L' ') entry.pop_back();
    return entry;
}

}  // namespace

std::optional<LoginProblem> ResolveQuickLogin(const Settings& settings, const std::wstring& entry,
                                              ResolvedLogin& resolved) {
    using Kind = LoginProblem::Kind;
    if (!QuickLoginEntry::HasAllFields(entry)) return LoginProblem{Kind::kIncomplete, {}, entry};
    const QuickLoginEntry login = QuickLoginEntry::FromText(entry);
    const std::wstring clientDir = settings.ClientDir(login.client);
    if (clientDir.empty()) return LoginProblem{Kind::kNoClientFolder, login.client, {}};
    // Windows starts no program whose path, or whose working folder, is as long as MAX_PATH.
    if (clientDir.size() + 1 + std::wstring(game::kLauncherFile).size() >= MAX_PATH)
        return LoginProblem{Kind::kClientFolderTooLong, login.client, clientDir};
    const DWORD folder = GetFileAttributesW(clientDir.c_str());
    if (folder == INVALID_FILE_ATTRIBUTES || !(folder & FILE_ATTRIBUTE_DIRECTORY))
        return LoginProblem{Kind::kClientFolderGone, login.client, clientDir};
    if (!FileExists(clientDir + L"\\" + game::kLauncherFile))
        return LoginProblem{Kind::kNoLauncher, login.client, clientDir};
    const std::wstring server = UpperCase(login.server);
    const std::optional<ServerRecord> record = settings.Server(server);
    if (!record) return LoginProblem{Kind::kNoServerAddress, server, {}};
    if (IsPlaceholderAddress(record->address)) return LoginProblem{Kind::kPlaceholderAddress, server, record->address};
    const std::wstring value = QuickStartEntry(login.character, server, *settings.ServerAddress(server),
                                               RealmNumber(UpperCase(login.realm)), settings.ServerTag(server));

    const Settings::Password password = settings.AccountPassword(login.account);
    if (password.state == Settings::Password::State::kUnreadable)
        return LoginProblem{Kind::kPasswordUnreadable, login.account, {}};
    if (password.state == Settings::Password::State::kMissing) return LoginProblem{Kind::kNoAccount, login.account, {}};

    resolved = {login, clientDir, value, password.text};
    return std::nullopt;
}

bool RunQuickLogin(const Settings& settings, const std::wstring& entry, LoginObserver& observer,
                   const RunTerms& terms) {
    // The user.dat of a login under way may still be read: nothing is written then.
    if (!terms.besideOthers && GameLoginRunning()) return false;
    ResolvedLogin resolved;
    const std::wstring who = QuickLoginEntry::QuickLoginCaption(entry);
    if (const std::optional<LoginProblem> problem = ResolveQuickLogin(settings, entry, resolved)) {
        LogLogin(who, L"not started: " + ProblemForLog(*problem));
        observer.LoginFailed(*problem);
        return false;
    }
    // Another login's game may still read this installation's user.dat.
    const std::wstring installation = InstallationKey(resolved.clientDir);
    if (Room().holds.HolderOf(installation)) {
        const LoginProblem busy{LoginProblem::Kind::kInstallationBusy, {}, resolved.clientDir};
        LogLogin(who, L"not started: " + ProblemForLog(busy));
        observer.LoginFailed(busy);
        return false;
    }
    // The game's own file: changed whole or not at all, its previous content kept beside it.
    const std::wstring userDat = resolved.clientDir + L"\\user.dat";
    IniTransaction quickStart(userDat);
    quickStart.KeepBackupAs(userDat + L".bak");
    quickStart.Set(L"quick", L"entry0", resolved.quickStart);
    quickStart.Set(L"quick", L"setentry", L"1");
    // A backup that cannot be kept does not stop the login.
    if (const SaveResult saved = quickStart.Commit(); !saved.ok()) {
        const LoginProblem problem{LoginProblem::Kind::kUserDatNotWritten, {}, userDat, saved};
        LogLogin(who, L"not started: " + ProblemForLog(problem));
        observer.LoginFailed(problem);
        return false;
    }

    GameWindowCare care{entry, {}, settings.WindowPlaceOf(entry)};
    if (settings.RenamesGameWindows()) care.caption = GameWindowCaption(resolved.entry);
    LogLogin(who, L"quick-start entry written to " + userDat);
    return DriveGameLogin(
        {resolved.entry.account, resolved.password, resolved.clientDir, std::move(care), who, terms, installation},
        observer);
}
