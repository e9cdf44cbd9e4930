// The configuration window's hotkeys: the field for the chosen row or team, the field for the
// commands for all running games, and the desktop shortcut for the chosen row or team.
#include <algorithm>

#include "base/lang.h"
#include "forms/config/desktop_shortcut.h"
#include "forms/config/login_cnf_window.h"
#include "forms/shared/games_commands.h"
#include "forms/shared/settings_messages.h"
#include "store/ini_handling.h"
#include "ui/controls.h"
#include "ui/message_box.h"

namespace login_cnf_frm {

namespace {

// Windows' hotkey field and RegisterHotKey name the modifier keys with different flags.
constexpr std::pair<BYTE, unsigned> kModifierFlags[] = {
    {HOTKEYF_SHIFT, MOD_SHIFT}, {HOTKEYF_CONTROL, MOD_CONTROL}, {HOTKEYF_ALT, MOD_ALT}};
BYTE FieldFlags(unsigned modifiers) {
    BYTE flags = 0;
    for (const auto& [field, modifier] : kModifierFlags)
        if (modifiers & modifier) flags |= field;
    return flags;
}
unsigned Modifiers(BYTE fieldFlags) {
    unsigned modifiers = 0;
    for (const auto& [field, modifier] : kModifierFlags)
        if (fieldFlags & field) modifiers |= modifier;
    return modifiers;
}

}  // namespace

void LoginCnfFrm::ShowHotkeyOf(const HotkeyTarget& target) {
    hotkeyTarget_ = target;
    ShowStoredHotkey(HotkeyTxt);
    SetItemText(HotkeyFor,
                target.kind == Hotkey::Kind::kTeam
                    ? LangFormat(L"config", L"hotkey_for_team", {target.target})
                    : LangFormat(L"config", L"hotkey_for", {QuickLoginEntry::QuickLoginCaption(target.target)}));
}

// The commands for all running games, each with its hotkey as the draft holds it; the one
// chosen stays chosen, the first at the start.
void LoginCnfFrm::ShowGamesCommands() {
    const LRESULT chosen = SendMessageW(Item(GamesCmb), CB_GETCURSEL, 0, 0);
    ui::ComboClear(Item(GamesCmb));
    for (const wchar_t* name : kGamesCommands) {
        const std::wstring keys = draft_.HotkeyOf(Hotkey::Kind::kGames, name);
        ui::ComboAdd(Item(GamesCmb), GamesCommandCaption(name) + (keys.empty() ? L"" : L" \u2013 " + ShownKeys(keys)));
    }
    ui::ComboSelect(Item(GamesCmb), chosen < 0 ? 0 : static_cast<int>(chosen));
}

// The command for all running games chosen in GamesCmb, which GamesKeyTxt speaks for.
std::optional<LoginCnfFrm::HotkeyTarget> LoginCnfFrm::GamesTarget() const {
    const LRESULT chosen = SendMessageW(Item(GamesCmb), CB_GETCURSEL, 0, 0);
    if (chosen < 0 || static_cast<size_t>(chosen) >= std::size(kGamesCommands)) return std::nullopt;
    return HotkeyTarget{Hotkey::Kind::kGames, kGamesCommands[chosen]};
}

// A shortcut on the desktop for the chosen QuickLogin or team, as the file holds it: the
// shortcut names it, so it must be saved and its name must be its own.
void LoginCnfFrm::ShortcutCmd_Click() {
    if (!hotkeyTarget_) {
        ShowError(LangText(L"config", L"shortcut_choose"));
        return;
    }
    const bool team = hotkeyTarget_->kind == Hotkey::Kind::kTeam;
    const std::wstring& target = hotkeyTarget_->target;
    const std::wstring caption = team ? target : QuickLoginEntry::QuickLoginCaption(target);
    std::vector<std::wstring> names;
    if (team) {
        names = settings_.TeamNames();
    } else {
        for (const std::wstring& entry : settings_.ReadQuickLoginTexts())
            names.push_back(QuickLoginEntry::QuickLoginCaption(entry));
    }
    const auto sameName = [&](const std::wstring& name) { return UpperCase(name) == UpperCase(caption); };
    const bool saved = team ? std::any_of(names.begin(), names.end(), sameName) : settings_.HasQuickLogin(target);
    if (!saved) {
        ShowError(LangFormat(L"config", L"shortcut_save_first", {caption}));
        return;
    }
    if (std::count_if(names.begin(), names.end(), sameName) > 1) {
        ShowError(LangFormat(L"config", L"shortcut_ambiguous", {caption}));
        return;
    }
    const std::wstring title = team ? LangFormat(L"config", L"shortcut_team", {caption}) : caption;
    const std::optional<std::wstring> made =
        MakeDesktopShortcut(title, team ? TeamArguments(caption) : LoginArguments(caption));
    if (!made) {
        ShowError(LangText(L"config", L"shortcut_failed"));
        return;
    }
    ui::MsgBox(LangFormat(L"config", L"shortcut_made", {title, *made}), MB_OK | MB_ICONINFORMATION);
}

// The hotkey field speaks for nothing until a row or team is chosen.
void LoginCnfFrm::ShowNoHotkeyTarget() {
    hotkeyTarget_.reset();
    showingHotkey_ = true;
    SendMessageW(Item(HotkeyTxt), HKM_SETHOTKEY, 0, 0);
    showingHotkey_ = false;
    SetItemText(HotkeyFor, LangText(L"config", L"hotkey_none"));
}

// What a hotkey field speaks for: the chosen QuickLogin or team, or the chosen command for
// all games.
std::optional<LoginCnfFrm::HotkeyTarget> LoginCnfFrm::TargetOf(int field) const {
    return field == GamesKeyTxt ? GamesTarget() : hotkeyTarget_;
}

// A key combination typed into a hotkey field belongs to what the field speaks for from now
// on (and to nothing else). Modifier keys alone change nothing: Alt held for an underlined
// letter leaves the hotkey as it was.
void LoginCnfFrm::HotkeyField_Change(int field) {
    const std::optional<HotkeyTarget> target = TargetOf(field);
    if (showingHotkey_ || !target) return;
    const WORD value = LOWORD(SendMessageW(Item(field), HKM_GETHOTKEY, 0, 0));
    if (!LOBYTE(value) || !(HIBYTE(value) & HOTKEYF_CONTROL)) return;  // only a key, only with Ctrl
    draft_.SetHotkey(target->kind, target->target, Hotkey::KeysText(Modifiers(HIBYTE(value)), LOBYTE(value)));
    if (field == GamesKeyTxt) ShowGamesCommands();
}

// Backspace or Delete in a hotkey field takes the hotkey away, on purpose.
void LoginCnfFrm::HotkeyField_Cleared(int field) {
    const std::optional<HotkeyTarget> target = TargetOf(field);
    if (!target) return;
    draft_.SetHotkey(target->kind, target->target, {});
    if (field == GamesKeyTxt) ShowGamesCommands();
}

// The field shows the hotkey of what it speaks for again (after modifier keys alone were let
// go, or another target was chosen).
void LoginCnfFrm::ShowStoredHotkey(int field) {
    const std::optional<HotkeyTarget> target = TargetOf(field);
    WORD value = 0;
    unsigned modifiers = 0, key = 0;
    if (target && Hotkey::ParseKeys(draft_.HotkeyOf(target->kind, target->target), modifiers, key))
        value = MAKEWORD(key, FieldFlags(modifiers));
    showingHotkey_ = true;
    SendMessageW(Item(field), HKM_SETHOTKEY, value, 0);
    showingHotkey_ = false;
}

}  // namespace login_cnf_frm
