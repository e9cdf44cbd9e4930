// Every read and write of the settings file, one short method each, which is why the file is
// long. The record formats (records.h), the backups (backups.h), the transactions
// (ini_transaction.h) and the copy that moves to another computer (settings_portable.cpp) live
// in files of their own.
#include "store/settings.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <map>
#include <set>

#include "store/backups.h"
#include "store/file_check.h"
#include "store/file_encoding.h"
#include "store/ini_handling.h"
#include "store/ini_text.h"
#include "store/password_form.h"
#include "store/protected_form.h"
#include "store/scrambled_form.h"

namespace {

// An account's password is stored under the login name in scrambled form, so AccountNames and
// AccountKeyCollision decode the keys back into names.
std::wstring AccountKey(const std::wstring& loginName) { return EncodeScrambled(loginName, true); }

// A fallback that no stored value can be: tells a missing key from an empty value.
const std::wstring kMissing(1, L'\n');

// Entries "0", "1", ... of the texts, each in the scrambled stored form.
// A place as section "places" keeps it: "<left>,<top>,<width>,<height>,<monitor>,<scrambled entry>".
std::wstring PlaceText(const StoredPlace& p) {
    // The scrambled entry goes last, so any commas it holds stay within the sixth field when
    // SplitFields reads the line back.
    return std::to_wstring(p.place.left) + L"," + std::to_wstring(p.place.top) + L"," + std::to_wstring(p.place.width) +
           L"," + std::to_wstring(p.place.height) + L"," + p.place.monitor + L"," + EncodeScrambled(p.entry);
}

std::optional<StoredPlace> PlaceFromText(std::wstring_view text) {
    // Splits into at most six fields, so commas inside the scrambled entry stay in the last one.
    const std::vector<std::wstring> f = SplitFields(text, 6);
    if (f.size() < 6) return std::nullopt;
    StoredPlace p;
    try {
        // std::stoi throws on a field without a leading number, and the catch turns that into no
        // place.
        p.place = {std::stoi(f[0]), std::stoi(f[1]), std::stoi(f[2]), std::stoi(f[3]), f[4]};
    } catch (const std::exception&) {
        return std::nullopt;  // a hand-edited line that holds no numbers
    }
    p.entry = DecodeScrambled(f[5]);
    // An entry that decodes to nothing, or a rectangle without area, counts as unreadable, so the
    // caller keeps the raw line instead.
    if (p.entry.empty() || p.place.width <= 0 || p.place.height <= 0) return std::nullopt;
    return p;
}

using IniLines = std::vector<std::pair<std::wstring, std::wstring>>;

// The places numbered "0", "1", ..., then the lines of the section that could not be read as a
// place (written by hand or by a later version): a save never drops what it could not read.
IniLines NumberedPlaces(const std::vector<StoredPlace>& places, const IniLines& unread) {
    IniLines numbered;
    for (size_t i = 0; i < places.size(); ++i) numbered.emplace_back(std::to_wstring(i), PlaceText(places[i]));
    // Unread lines are renumbered after the places and keep their values: with two places, the
    // first unread line gets key "2".
    for (const auto& line : unread) numbered.emplace_back(std::to_wstring(numbered.size()), line.second);
    return numbered;
}

constexpr wchar_t kQuickTarget[] = L"quick:";
constexpr wchar_t kTeamTarget[] = L"team:";
constexpr wchar_t kGamesTarget[] = L"games:";

std::wstring TargetText(const Hotkey& h) {
    switch (h.kind) {
        // Only a QuickLogin target is scrambled; team names and games commands are written as they
        // are. ReadHotkeys tells the three kinds apart by these prefixes.
        case Hotkey::Kind::kQuickLogin: return kQuickTarget + EncodeScrambled(h.target);
        case Hotkey::Kind::kTeam: return kTeamTarget + h.target;
        case Hotkey::Kind::kGames: return kGamesTarget + h.target;
    }
    // Reached only for a kind outside the enumeration; such a hotkey's line gets an empty value.
    return {};
}

// The hotkeys' lines, then the lines of the section that could not be read as a hotkey.
IniLines HotkeyLines(const std::vector<Hotkey>& hotkeys, const IniLines& unread) {
    IniLines lines;
    for (const Hotkey& h : hotkeys) lines.emplace_back(h.keys, TargetText(h));
    // Unread lines keep their own keys, because a hotkey's key is its key combination and not a
    // number.
    lines.insert(lines.end(), unread.begin(), unread.end());
    return lines;
}

std::vector<std::pair<std::wstring, std::wstring>> NumberedEntries(const std::vector<QuickLoginEntry>& entries) {
    std::vector<std::pair<std::wstring, std::wstring>> numbered;
    numbered.reserve(entries.size());
    // Each entry is stored scrambled under its index, which is the form ReadNumberedTexts decodes.
    for (size_t i = 0; i < entries.size(); ++i)
        numbered.emplace_back(std::to_wstring(i), EncodeScrambled(entries[i].ToText()));
    return numbered;
}

// A team's section: its members numbered "0", "1", ..., then its layout when it has one.
std::vector<std::pair<std::wstring, std::wstring>> TeamLines(const std::vector<QuickLoginEntry>& members,
                                                             const std::wstring& layout) {
    std::vector<std::pair<std::wstring, std::wstring>> lines = NumberedEntries(members);
    // The layout line follows the numbered members; ReadNumberedTexts ignores it because it stops
    // at the first missing number.
    if (!layout.empty()) lines.emplace_back(L"layout", layout);
    return lines;
}

}  // namespace

std::wstring Settings::ReadSetting(const std::wstring& section, const std::wstring& key,
                                   const std::wstring& fallback) const {
    // Reads with the ordinary setting buffer; places, passwords, hotkeys and client folders call
    // ReadIni with kWholeValueBufferSize instead.
    return ReadIni(section, key, fallback, file_, kSettingsBufferSize);
}

std::vector<std::wstring> Settings::ListSettingKeys(const std::wstring& section) const {
    return ListIniKeys(file_, section);
}

std::vector<std::wstring> Settings::ReadNumberedTexts(const std::wstring& section) const {
    // One pass over the section instead of one file read a key: menus of many entries build fast.
    std::map<std::wstring, std::wstring> stored;
    for (auto& [key, value] : ReadIniSection(file_, section, kSettingsBufferSize)) stored.emplace(key, value);
    std::vector<std::wstring> texts;
    // The numbering must run from 0 without gaps: the first missing or empty key ends the list, so
    // keys 0, 1 and 3 give two texts.
    for (int i = 0;; ++i) {
        auto it = stored.find(std::to_wstring(i));
        if (it == stored.end() || it->second.empty()) break;
        texts.push_back(DecodeScrambled(it->second));
    }
    return texts;
}

std::vector<std::wstring> Settings::ReadQuickLoginTexts() const { return ReadNumberedTexts(section::kQuickLogin); }

// Compared by QuickLoginEntry::Same, so a stored entry with extra trailing fields still counts as
// this one.
bool Settings::HasQuickLogin(const std::wstring& entry) const {
    const std::vector<std::wstring> entries = ReadQuickLoginTexts();
    return std::any_of(entries.begin(), entries.end(),
                       [&](const std::wstring& stored) { return QuickLoginEntry::Same(stored, entry); });
}

std::vector<std::wstring> Settings::AccountNames() const {
    std::vector<std::wstring> names;
    for (const std::wstring& key : ListSettingKeys(section::kAccounts)) names.push_back(DecodeScrambled(key));
    return names;
}

Settings::Password Settings::AccountPassword(const std::wstring& loginName) const {
    // kMissing tells an absent key from a key stored with an empty password; the second case is
    // found, with an empty password.
    const std::wstring stored =
        ReadIni(section::kAccounts, AccountKey(loginName), kMissing, file_, kWholeValueBufferSize);
    if (stored == kMissing) return {Password::State::kMissing, {}};
    // A protected value that cannot be unprotected is kUnreadable, not missing; any other value is
    // decoded as scrambled.
    if (IsProtectedForm(stored)) {
        std::optional<std::wstring> password = UnprotectPassword(stored);
        if (!password) return {Password::State::kUnreadable, {}};
        return {Password::State::kFound, std::move(*password)};
    }
    return {Password::State::kFound, DecodeScrambled(stored)};
}

bool Settings::PasswordsProtected() const { return ReadSetting(section::kOptions, L"protect") == L"1"; }

std::wstring Settings::Language() const { return ReadSetting(section::kOptions, L"language"); }

// On unless the value is exactly "0", so a missing option means the windows are renamed.
bool Settings::RenamesGameWindows() const { return ReadSetting(section::kOptions, L"rename") != L"0"; }

std::optional<RECT> Settings::OverviewPlace() const {
    const std::wstring value = ReadSetting(section::kOptions, L"overview");
    int left = 0, top = 0, width = 0, height = 0;
    wchar_t rest = 0;
    // The trailing %lc matches only when something follows the fourth number, which makes the
    // count 5. So "0,0,800,600" is accepted and "0,0,800,600x" is not.
    if (swscanf(value.c_str(), L"%d,%d,%d,%d%lc", &left, &top, &width, &height, &rest) != 4) return std::nullopt;
    // Width and height must be positive and at most 100000; the RECT gets right = left + width and
    // bottom = top + height.
    if (width <= 0 || height <= 0 || width > 100000 || height > 100000) return std::nullopt;
    return RECT{left, top, left + width, top + height};
}

bool Settings::OverviewOnTop() const { return ReadSetting(section::kOptions, L"overview_on_top") == L"1"; }

SaveResult Settings::StoreOverview(const RECT& place, bool onTop) {
    IniTransaction change(file_);
    // Stored as left, top, width and height, the form that OverviewPlace parses back.
    change.Set(section::kOptions, L"overview",
               std::to_wstring(place.left) + L',' + std::to_wstring(place.top) + L',' +
                   std::to_wstring(place.right - place.left) + L',' + std::to_wstring(place.bottom - place.top));
    // Off is stored by removing the key, because OverviewOnTop reads only "1" as on.
    if (onTop)
        change.Set(section::kOptions, L"overview_on_top", L"1");
    else
        change.Remove(section::kOptions, L"overview_on_top");
    return Commit(change);
}

bool Settings::IsOn(GamesSwitch games) const {
    // The enum value indexes kGamesSwitches, so the two must list the switches in the same order.
    return ReadSetting(section::kOptions, kGamesSwitches[static_cast<size_t>(games)]) == L"1";
}

TeamPacing Settings::Pacing() const {
    // Each value is parsed and clamped by TeamPacing, so a missing or bad value yields its
    // default.
    return {TeamPacing::SpacingFrom(ReadSetting(section::kOptions, L"start_spacing")),
            TeamPacing::AtOnceFrom(ReadSetting(section::kOptions, L"at_once")),
            TeamPacing::TimeLimitFrom(ReadSetting(section::kOptions, L"member_time_limit"))};
}

namespace {

// The default language is not written: a file without options stays without them.
void SetLanguage(IniTransaction& change, const std::wstring& language) {
    if (language.empty())
        change.Remove(section::kOptions, L"language");
    else
        change.Set(section::kOptions, L"language", language);
}

}  // namespace

std::wstring Settings::ClientDir(const std::wstring& clientName) const {
    // Read whole: a folder's path may be longer than a setting (and is then named as too long).
    return ReadIni(section::kClients, clientName, {}, file_, kWholeValueBufferSize);
}

std::optional<ServerRecord> Settings::Server(const std::wstring& serverName) const {
    const std::wstring stored = ReadSetting(section::kServer, serverName);
    // A value without a colon is no server, so a missing key yields nothing rather than an empty
    // address.
    if (stored.find(L':') == std::wstring::npos) return std::nullopt;
    return ServerRecord::FromStored(serverName, stored, ReadSetting(section::kTag, serverName));
}

std::optional<std::wstring> Settings::ServerAddress(const std::wstring& serverName) const {
    const std::optional<ServerRecord> server = Server(serverName);
    if (!server) return std::nullopt;
    // Address and port are joined by a comma and a space here, unlike the stored colon form.
    return server->address + L", " + server->port;
}

std::wstring Settings::ServerTag(const std::wstring& serverName) const {
    return ReadSetting(section::kTag, serverName);
}

std::optional<std::wstring> Settings::AccountKeyCollision(const std::wstring& loginName) const {
    const std::wstring key = AccountKey(loginName);
    for (const std::wstring& stored : ListSettingKeys(section::kAccounts)) {
        // Looks for another stored key that differs from this login's key only in letter case; a
        // key that is exactly identical is not a collision. The stored key is returned decoded.
        if (stored != key && CompareStringOrdinal(stored.c_str(), static_cast<int>(stored.size()), key.c_str(),
                                                  static_cast<int>(key.size()), TRUE) == CSTR_EQUAL)
            return DecodeScrambled(stored);
    }
    return std::nullopt;
}

std::optional<std::wstring> Settings::NewPasswordForm(const std::wstring& password) const {
    // The form follows the file's current protect option.
    return PasswordForm(password, PasswordsProtected());
}

SaveResult Settings::StoreAccount(const std::wstring& loginName, const std::wstring& password) {
    const std::optional<std::wstring> stored = NewPasswordForm(password);
    // When Windows refuses to protect the password, nothing is written.
    if (!stored) return {SaveResult::Failure::kNotProtected, 0};
    IniTransaction change(file_);
    change.Set(section::kAccounts, AccountKey(loginName), *stored);
    return Commit(change);
}

SaveResult Settings::AddProtectionSwitch(IniTransaction& change, bool on) const {
    // The passwords are read now: a file that cannot be read would be taken for one without any.
    if (const ReadProblem problem = CheckReadable(0); problem.kind == ReadProblem::Kind::kUnreadable)
        return {SaveResult::Failure::kUnreadable, problem.error};
    // Each stored password is converted into the requested form within the caller's transaction.
    for (const auto& [key, stored] : ReadIniSection(file_, section::kAccounts, kWholeValueBufferSize)) {
        // A password that is already in the requested form is left untouched.
        if (on == IsProtectedForm(stored)) continue;  // in the asked form already
        std::optional<std::wstring> password =
            IsProtectedForm(stored) ? UnprotectPassword(stored) : std::optional<std::wstring>(DecodeScrambled(stored));
        if (!password) continue;  // protected elsewhere or damaged: stays for the player to enter again
        const std::optional<std::wstring> form = PasswordForm(*password, on);
        // One refusal stops the whole switch before the protect option is touched;
        // SaveConfiguration then returns without committing.
        if (!form) return {SaveResult::Failure::kNotProtected, 0};
        change.Set(section::kAccounts, key, *form);
    }
    // The option goes into the same transaction as the converted passwords.
    if (on)
        change.Set(section::kOptions, L"protect", L"1");
    else
        change.Remove(section::kOptions, L"protect");
    return {};
}

SaveResult Settings::RemoveAccount(const std::wstring& loginName) {
    IniTransaction change(file_);
    change.Remove(section::kAccounts, AccountKey(loginName));
    return Commit(change);
}

SaveResult Settings::StoreClient(const std::wstring& name, const std::wstring& dir) {
    IniTransaction change(file_);
    change.Set(section::kClients, name, dir);
    return Commit(change);
}

SaveResult Settings::RemoveClient(const std::wstring& name) {
    IniTransaction change(file_);
    change.Remove(section::kClients, name);
    return Commit(change);
}

SaveResult Settings::SaveConfiguration(const ConfigurationChange& c) {
    IniTransaction change(file_);
    // Only entries that differ from what was read are written. Example: with A, B, C read and
    // entries A, X, key 1 is set to X, and the next loop removes key 2.
    for (size_t i = 0; i < c.entries.size(); ++i)
        if (i >= c.read.size() || c.entries[i] != c.read[i])
            change.Set(section::kQuickLogin, std::to_wstring(i), EncodeScrambled(c.entries[i].ToText()));
    for (size_t i = c.entries.size(); i < c.read.size(); ++i) change.Remove(section::kQuickLogin, std::to_wstring(i));
    if (c.protection) {
        // A failed protection switch returns before Commit, so none of the configuration's edits
        // are saved.
        if (SaveResult switched = AddProtectionSwitch(change, *c.protection); !switched.ok()) return switched;
    }
    if (c.language) SetLanguage(change, *c.language);
    // Renaming is the default, so turning it on removes the option and turning it off writes "0".
    if (c.renameWindows && *c.renameWindows) change.Remove(section::kOptions, L"rename");
    if (c.renameWindows && !*c.renameWindows) change.Set(section::kOptions, L"rename", L"0");
    if (c.pacing) {
        // A default is not written: the file says only what the player chose.
        const TeamPacing defaults;
        const auto setOrRemove = [&](const wchar_t* key, unsigned value, unsigned fallback) {
            if (value == fallback)
                change.Remove(section::kOptions, key);
            else
                change.Set(section::kOptions, key, std::to_wstring(value));
        };
        // Example: spacing 2 and at_once 6 remove start_spacing and write at_once=6.
        setOrRemove(L"start_spacing", c.pacing->spacingSeconds, defaults.spacingSeconds);
        setOrRemove(L"at_once", c.pacing->atOnce, defaults.atOnce);
    }
    // Places and hotkeys follow entries that were edited or removed, using c.edited and c.entries.
    AddFollowingPlacesAndHotkeys(change, c);
    // Teams follow the QuickLogins that were changed in place.
    for (const std::wstring& team : c.edited.empty() ? std::vector<std::wstring>() : TeamNames()) {
        // Names match ignoring case, as TeamNames does.
        if (c.team && UpperCase(c.team->name) == UpperCase(team)) continue;  // saved as given below
        std::vector<std::wstring> members = TeamMembers(team);
        bool followed = false;
        for (std::wstring& member : members)
            for (const auto& [before, now] : c.edited)
                if (QuickLoginEntry::Same(member, before.ToText())) {
                    member = now.ToText();
                    followed = true;
                    break;
                }
        // A team that holds none of the edited entries is not rewritten.
        if (!followed) continue;
        std::vector<QuickLoginEntry> entries;
        for (const std::wstring& member : members) entries.push_back(QuickLoginEntry::FromText(member));
        // The section is rewritten whole with the layout kept. TeamLayout gives empty for an
        // unknown layout, which is then dropped.
        change.ReplaceSection(section::kTeamPrefix + team, TeamLines(entries, TeamLayout(team)));
    }
    // A team without members is deleted: both its count line and its own section.
    if (c.team && c.team->members.empty()) {
        change.Remove(section::kTeams, c.team->name);
        change.RemoveSection(section::kTeamPrefix + c.team->name);
    } else if (c.team) {
        // The teams section stores the member count under the team's name.
        change.Set(section::kTeams, c.team->name, std::to_wstring(c.team->members.size()));
        change.ReplaceSection(section::kTeamPrefix + c.team->name, TeamLines(c.team->members, c.team->layout));
    }
    // A layout for the team saved just above is skipped, because its section already holds
    // c.team->layout.
    if (c.teamLayout && !(c.team && c.team->name == c.teamLayout->first)) {
        const auto& [name, layout] = *c.teamLayout;
        if (layout.empty())
            change.Remove(section::kTeamPrefix + name, L"layout");
        else
            change.Set(section::kTeamPrefix + name, L"layout", layout);
    }
    // When nothing changed, Commit is not called, so no backup is made either.
    if (change.HasNoEdits()) return {};
    return Commit(change);
}

std::vector<StoredPlace> Settings::WindowPlaces(IniLines* unread) const {
    std::vector<StoredPlace> places;
    // Read whole: a place holds a whole scrambled entry and more.
    for (auto& line : ReadIniSection(file_, section::kPlaces, kWholeValueBufferSize)) {
        // Lines that are not a readable place go to unread when the caller asks for them, so a
        // rewrite can keep them.
        if (std::optional<StoredPlace> place = PlaceFromText(line.second))
            places.push_back(std::move(*place));
        else if (unread)
            unread->push_back(std::move(line));
    }
    return places;
}

std::optional<WindowPlace> Settings::WindowPlaceOf(const std::wstring& entry) const {
    // The first stored place that is the same QuickLogin wins.
    for (const StoredPlace& p : WindowPlaces())
        if (QuickLoginEntry::Same(p.entry, entry)) return p.place;
    return std::nullopt;
}

SaveResult Settings::StoreWindowPlaces(const std::vector<StoredPlace>& places) {
    IniLines unread;
    std::vector<StoredPlace> all = WindowPlaces(&unread);
    for (const StoredPlace& p : places) {
        // A place for the same QuickLogin replaces the stored one at its position; a new one is
        // appended.
        auto same = std::find_if(all.begin(), all.end(),
                                 [&](const StoredPlace& q) { return QuickLoginEntry::Same(q.entry, p.entry); });
        if (same != all.end())
            *same = p;
        else
            all.push_back(p);
    }
    IniTransaction change(file_);
    // The whole section is rewritten, and places and unread lines are numbered again from 0.
    change.ReplaceSection(section::kPlaces, NumberedPlaces(all, unread));
    return Commit(change);
}

SaveResult Settings::ForgetWindowPlaces() {
    // Without any stored line, Commit is skipped and no backup is made. Keys are also listed
    // because WindowPlaces does not count the lines it cannot read.
    if (WindowPlaces().empty() && ListSettingKeys(section::kPlaces).empty()) return {};
    IniTransaction change(file_);
    change.RemoveSection(section::kPlaces);
    return Commit(change);
}

StoredHotkeys Settings::ReadHotkeys() const {
    StoredHotkeys stored;
    // Read whole: "quick:" and a whole scrambled entry may be longer than a setting.
    for (auto& line : ReadIniSection(file_, section::kHotkeys, kWholeValueBufferSize, &stored.repeated)) {
        const std::wstring_view v = line.second;
        // std::size counts the terminating null, hence the - 1: substr skips the six characters of
        // "quick:".
        const std::wstring_view quick = v.rfind(kQuickTarget, 0) == 0 ? v.substr(std::size(kQuickTarget) - 1) : L"";
        const std::wstring_view team = v.rfind(kTeamTarget, 0) == 0 ? v.substr(std::size(kTeamTarget) - 1) : L"";
        const std::wstring_view games = v.rfind(kGamesTarget, 0) == 0 ? v.substr(std::size(kGamesTarget) - 1) : L"";
        // Only a known command makes a games hotkey; "games:foo" matches neither of the other
        // prefixes and ends in unread.
        const bool knownGames = std::any_of(std::begin(kGamesCommands), std::end(kGamesCommands),
                                            [&](const wchar_t* name) { return games == name; });
        // A prefix with nothing after it leaves its view empty, so the line counts as unread.
        if (knownGames)
            stored.hotkeys.push_back({line.first, Hotkey::Kind::kGames, std::wstring(games)});
        else if (!quick.empty())
            stored.hotkeys.push_back({line.first, Hotkey::Kind::kQuickLogin, DecodeScrambled(quick)});
        else if (!team.empty())
            stored.hotkeys.push_back({line.first, Hotkey::Kind::kTeam, std::wstring(team)});
        else
            stored.unread.push_back(std::move(line));
    }
    return stored;
}

void Settings::AddFollowingPlacesAndHotkeys(IniTransaction& change, const ConfigurationChange& c) const {
    // An entry changed in place takes its place and hotkey along; one that is gone loses them.
    const auto now = [&](const std::wstring& entry) -> std::optional<std::wstring> {
        for (const auto& [before, after] : c.edited)
            if (QuickLoginEntry::Same(before.ToText(), entry)) return after.ToText();
        for (const QuickLoginEntry& e : c.entries)
            if (QuickLoginEntry::Same(e.ToText(), entry)) return entry;
        return std::nullopt;
    };
    IniLines unreadPlaces;
    const std::vector<StoredPlace> places = WindowPlaces(&unreadPlaces);
    std::vector<StoredPlace> keptPlaces;
    for (const StoredPlace& p : places)
        if (const std::optional<std::wstring> entry = now(p.entry)) keptPlaces.push_back({*entry, p.place});
    // The section is rewritten only when an entry was dropped or renamed. With equal lengths,
    // keptPlaces holds the places in their old order, so comparing by index is valid.
    bool placesChanged = keptPlaces.size() != places.size();
    for (size_t i = 0; !placesChanged && i < places.size(); ++i) placesChanged = keptPlaces[i].entry != places[i].entry;
    if (placesChanged) change.ReplaceSection(section::kPlaces, NumberedPlaces(keptPlaces, unreadPlaces));

    const StoredHotkeys read = ReadHotkeys();
    const std::vector<Hotkey>& stored = read.hotkeys;
    // Hotkeys passed in replace the stored ones; otherwise the stored ones are filtered.
    std::vector<Hotkey> hotkeys = c.hotkeys ? *c.hotkeys : stored;
    std::vector<Hotkey> keptHotkeys;
    const bool teamRemoved = c.team && c.team->members.empty();
    for (Hotkey h : hotkeys) {
        // A team removed takes its hotkey with it, as a QuickLogin does.
        if (h.kind == Hotkey::Kind::kTeam && teamRemoved && UpperCase(h.target) == UpperCase(c.team->name)) continue;
        if (h.kind == Hotkey::Kind::kQuickLogin) {
            const std::optional<std::wstring> entry = now(h.target);
            // A QuickLogin hotkey whose entry is gone is dropped.
            if (!entry) continue;
            h.target = *entry;
        }
        keptHotkeys.push_back(std::move(h));
    }
    // Compared with what was read, so the section is rewritten only when something differs; unread
    // lines are appended unchanged.
    if (keptHotkeys != stored) change.ReplaceSection(section::kHotkeys, HotkeyLines(keptHotkeys, read.unread));
}

std::vector<std::wstring> Settings::TeamNames() const {
    // A team written twice by hand is one team.
    std::vector<std::wstring> names;
    std::set<std::wstring> seen;
    // Duplicates are found by their upper-case name, and the first spelling read is kept.
    for (std::wstring& name : ListSettingKeys(section::kTeams))
        if (seen.insert(UpperCase(name)).second) names.push_back(std::move(name));
    return names;
}

std::vector<std::wstring> Settings::TeamMembers(const std::wstring& name) const {
    // Members are stored like QuickLogins: numbered and scrambled.
    return ReadNumberedTexts(section::kTeamPrefix + name);
}

std::wstring Settings::TeamLayout(const std::wstring& name) const {
    const std::wstring layout = ReadSetting(section::kTeamPrefix + name, L"layout");
    // Only a layout listed in kTeamLayouts is returned; anything else reads as no layout.
    for (const wchar_t* known : kTeamLayouts)
        if (layout == known) return layout;
    return {};
}

std::vector<ServerRecord> Settings::Servers() const {
    std::map<std::wstring, std::wstring> tags;
    // Tags are keyed by upper-case name, so a server finds its tag whatever the case of either
    // key.
    for (auto& [key, value] : ReadIniSection(file_, section::kTag, kSettingsBufferSize))
        tags.emplace(UpperCase(key), value);
    std::vector<ServerRecord> servers;
    for (auto& [key, value] : ReadIniSection(file_, section::kServer, kSettingsBufferSize)) {
        const auto tag = tags.find(UpperCase(key));
        // A server without a tag gets an empty one.
        servers.push_back(ServerRecord::FromStored(key, value, tag == tags.end() ? std::wstring() : tag->second));
    }
    return servers;
}

SaveResult Settings::StoreServer(const ServerRecord& server) {
    IniTransaction change(file_);
    change.Set(section::kServer, server.name, server.StoredAddress());
    change.Set(section::kTag, server.name, server.tag);
    return Commit(change);
}

SaveResult Settings::RemoveServer(const std::wstring& name) {
    IniTransaction change(file_);
    change.Remove(section::kServer, name);
    change.Remove(section::kTag, name);
    return Commit(change);
}

std::vector<QuickLoginEntry> Settings::QuickLoginsUsing(std::wstring QuickLoginEntry::*field,
                                                        const std::wstring& name) const {
    std::vector<QuickLoginEntry> users;
    for (const std::wstring& text : ReadQuickLoginTexts()) {
        QuickLoginEntry entry = QuickLoginEntry::FromText(text);
        // Matched ignoring case; field is a member pointer, such as &QuickLoginEntry::server.
        if (UpperCase(entry.*field) == UpperCase(name)) users.push_back(std::move(entry));
    }
    return users;
}

SaveResult Settings::StoreHelpSwitch(int number, bool show) {
    IniTransaction change(file_);
    change.Set(section::kHelp, std::to_wstring(number), show ? L"1" : L"0");
    return Commit(change);
}

SaveResult Settings::StoreSwitch(GamesSwitch games, bool on) {
    IniTransaction change(file_);
    const wchar_t* name = kGamesSwitches[static_cast<size_t>(games)];
    if (on)
        change.Set(section::kOptions, name, L"1");
    else
        change.Remove(section::kOptions, name);
    return Commit(change);
}

SaveResult Settings::AddMissingServers(const std::vector<ServerRecord>& servers) {
    IniTransaction change(file_);
    for (const ServerRecord& s : servers) {
        // kMissing tells an absent key from an existing empty value, so a value that is present,
        // even an empty one, is left as it is.
        if (ReadSetting(section::kServer, s.name, kMissing) == kMissing)
            change.Set(section::kServer, s.name, s.StoredAddress());
        if (ReadSetting(section::kTag, s.name, kMissing) == kMissing) change.Set(section::kTag, s.name, s.tag);
    }
    if (change.HasNoEdits()) return {};
    return Commit(change);
}

SaveResult Settings::StoreFirstSetup(const QuickLoginEntry& entry, const std::wstring& password,
                                     const std::wstring& clientDir, const std::wstring& language) {
    IniTransaction change(file_);
    // An empty language is not passed on, so first setup never removes a language that is already
    // stored.
    if (!language.empty()) SetLanguage(change, language);
    change.Set(section::kQuickLogin, L"0", EncodeScrambled(entry.ToText()));
    const std::optional<std::wstring> stored = NewPasswordForm(password);
    // The password form is decided before commit, and a refusal leaves the file untouched.
    if (!stored) return {SaveResult::Failure::kNotProtected, 0};
    change.Set(section::kAccounts, AccountKey(entry.account), *stored);
    change.Set(section::kClients, entry.client, clientDir);
    return Commit(change);
}

SaveResult Settings::Commit(IniTransaction& change) {
    // One backup a run that changes the file: the file as the run found it.
    if (!backedUp_) change.KeepBackupAs(BackupName(file_));
    const SaveResult result = change.Commit();
    if (result.ok() && !backedUp_ && !result.backupMissing) {
        backedUp_ = true;
        // Old backups are trimmed to kBackupGenerations once, after this run's backup exists.
        PruneBackups(file_, kBackupGenerations);
    }
    return result;
}

ReadProblem Settings::CheckReadable(int waitMs) const {
    std::string bytes;
    bool exists = false;
    SaveResult read;
    // A virus scanner or a backup program may hold the file for a moment.
    for (int waited = 0;; waited += 100) {
        read = ReadWholeFile(file_, bytes, exists);
        // Retries every 100 ms until waitMs has passed: with 250 there are at most four reads, at
        // 0, 100, 200 and 300 ms.
        if (read.ok() || waited >= waitMs) break;
        Sleep(100);
    }
    if (!read.ok()) return {ReadProblem::Kind::kUnreadable, read.error, 0, {}};
    const FileEncoding encoding = DetectEncoding(bytes);
    // A UTF-8 file without a mark is reported before any decoding.
    if (encoding == FileEncoding::kUtf8NoMark) return {ReadProblem::Kind::kUtf8NoMark, 0, 0, {}};
    std::string text;
    // Text that cannot be decoded for editing yields no problem here.
    if (!DecodeForEditing(bytes, encoding, text)) return {};
    const IniText ini(text, EditingCodePage(encoding));
    // line is zero-based; the problem carries it one-based, along with that line's text.
    if (const size_t line = ini.FirstBrokenHeader(); line != std::string::npos)
        return {ReadProblem::Kind::kBrokenHeader, 0, line + 1,
                FromCodePage(ini.LineText(line), EditingCodePage(encoding))};
    return {};
}

std::vector<std::wstring> Settings::ClientsWithoutFolder() const {
    std::vector<std::wstring> missing;
    for (const std::wstring& name : ListSettingKeys(section::kClients)) {
        const std::wstring dir = ClientDir(name);
        BY_HANDLE_FILE_INFORMATION info{};
        // A client is listed when its folder cannot be identified, and it is shown as its name
        // with the path.
        if (!FolderIdentity(dir, info)) missing.push_back(name + L" (" + dir + L")");
    }
    return missing;
}
