// The configuration window's teams: the ticked rows saved as a team, a team chosen, its layout
// after the login, a team removed.
#include <algorithm>

#include "base/lang.h"
#include "forms/config/input_rules.h"
#include "forms/config/login_cnf_window.h"
#include "forms/shared/settings_messages.h"
#include "ui/controls.h"
#include "ui/message_box.h"

namespace login_cnf_frm {

// The ticked QuickLogins become the team named in the box (replacing one of that name);
// with none ticked, the team of that name is removed after a question. The rows and the
// switch are saved with the team, so that the team never names a row that is not saved.
void LoginCnfFrm::TeamCmd_Click() {
    const std::wstring name = ItemText(TeamTxt);
    std::optional<std::wstring> refusal;
    if (name.empty())
        refusal = LangText(L"config", L"team_no_name");
    else if (name.find_first_of(L"[]") != std::wstring::npos)
        refusal = LangText(L"config", L"team_brackets");
    else
        refusal = RefuseValue(LangText(L"config", L"field_team"), name, StoredAs::kKey);
    const std::vector<QuickLoginEntry> members = draft_.Ticked();
    if (!refusal && members.empty() &&
        ui::MsgBox(LangFormat(L"config", L"team_none_ticked", {name}), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (refusal) {
        ShowError(*refusal);
        return;
    }
    SaveTeam(ConfigurationChange::Team{name, members, ChosenTeamLayout()}, Item(TeamCmd));
}

// Saves (or, without members, removes) a team together with the rows and the switch, so
// that the team never names a row that is not saved.
void LoginCnfFrm::SaveTeam(ConfigurationChange::Team team, HWND button) {
    ConfigurationChange change = PendingChange();
    change.team = std::move(team);
    if (!StoreEntered(button, std::nullopt, [&] { return settings_.SaveConfiguration(change); })) return;
    Saved(change);
    // A saved team stays shown: chosen in the list, its members ticked. A removed one goes.
    const auto saved = std::find(teamNames_.begin(), teamNames_.end(), change.team->name);
    if (change.team->members.empty() || saved == teamNames_.end()) {
        SetItemText(TeamTxt, L"");
        draft_.TickMembers({});
        InvalidateRect(Item(ChrLstVw), nullptr, FALSE);
        if (hotkeyTarget_ && hotkeyTarget_->kind == Hotkey::Kind::kTeam) ShowNoHotkeyTarget();
    } else {
        ChooseItem(TeamCmb, static_cast<int>(saved - teamNames_.begin()));
        ShowHotkeyOf({Hotkey::Kind::kTeam, *saved});
        const size_t count = change.team->members.size();
        ui::MsgBox(LangCount(L"config", L"team_saved", count, {*saved, std::to_wstring(count)}),
                   MB_OK | MB_ICONINFORMATION);
    }
    SetFocus(Item(TeamTxt));
}

// The saved teams, for choosing one.
void LoginCnfFrm::FillTeamCombo() {
    teamNames_ = settings_.TeamNames();
    FillCombo(Item(TeamCmb), teamNames_);
}

// The team layout box: "Keine" (as the games come), then each of kTeamLayouts.
void LoginCnfFrm::ShowTeamLayout(const std::wstring& layout) {
    int index = 0;
    for (size_t i = 0; i < std::size(kTeamLayouts); ++i)
        if (layout == kTeamLayouts[i]) index = static_cast<int>(i) + 1;
    ui::ComboSelect(Item(TeamLayoutCmb), index);
}

std::wstring LoginCnfFrm::ChosenTeamLayout() const {
    const LRESULT chosen = SendMessageW(Item(TeamLayoutCmb), CB_GETCURSEL, 0, 0);
    return chosen >= 1 && static_cast<size_t>(chosen) <= std::size(kTeamLayouts) ? kTeamLayouts[chosen - 1] : L"";
}

// A saved team chosen: its name goes into the box and its members are ticked.
void LoginCnfFrm::TeamCmb_Click() {
    const int index = static_cast<int>(SendMessageW(Item(TeamCmb), CB_GETCURSEL, 0, 0));
    if (index < 0 || static_cast<size_t>(index) >= teamNames_.size()) return;
    const std::wstring& name = teamNames_[static_cast<size_t>(index)];
    SetItemText(TeamTxt, name);
    ShowHotkeyOf({Hotkey::Kind::kTeam, name});
    ShowTeamLayout(settings_.TeamLayout(name));
    draft_.TickMembers(settings_.TeamMembers(name));
    InvalidateRect(Item(ChrLstVw), nullptr, FALSE);
}

// Removes the team named in the box, after a question.
void LoginCnfFrm::TeamDelCmd_Click() {
    const std::wstring name = ItemText(TeamTxt);
    if (std::find(teamNames_.begin(), teamNames_.end(), name) == teamNames_.end()) {
        ui::MsgBox(name.empty() ? LangText(L"config", L"choose_team") : LangFormat(L"config", L"no_such_team", {name}),
                   MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (ui::MsgBox(LangFormat(L"config", L"remove_team", {name}), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    SaveTeam(ConfigurationChange::Team{name, {}}, Item(TeamDelCmd));
}

// The layout chosen for the saved team named in the box, where it differs from the stored one.
std::optional<std::pair<std::wstring, std::wstring>> LoginCnfFrm::TeamLayoutChange() const {
    const std::wstring name = ItemText(TeamTxt);
    if (std::find(teamNames_.begin(), teamNames_.end(), name) == teamNames_.end()) return std::nullopt;
    const std::wstring layout = ChosenTeamLayout();
    if (layout == settings_.TeamLayout(name)) return std::nullopt;
    return std::make_pair(name, layout);
}

}  // namespace login_cnf_frm
