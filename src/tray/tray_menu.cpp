/*
 * Builds the tray's popup menu from a TrayMenuState in two steps. TrayMenuItems lays out a tree of
 * item ids: fixed commands, QuickLogins, teams, a submenu for running games, and the cancel and
 * quit items. MenuBuilder then turns that tree into Win32 menus with captions, hotkeys and greyed
 * or checked marks. QuickLogins, teams and running games share one run of command ids starting at
 * kFirstListCommand, in that order. ListCommand and ListItemOf convert between those ids and list
 * positions. Lists too long for a screen are grouped by server and realm and cut into parts.
 */
#include "tray/tray_menu.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

#include "base/lang.h"
#include "base/shown_text.h"
#include "forms/shared/settings_messages.h"
#include "store/settings.h"

namespace {

using Kind = TrayListItem::Kind;

// A menu shows "&" as the underline of the next letter: double it to show it as written.
std::wstring MenuText(std::wstring_view text) {
    // Every "&" is doubled after ShownText has made the text, so "R&D" shows as "R&D" and not as
    // "RD" with an underlined D.
    std::wstring out;
    for (wchar_t c : ShownText(text)) {
        if (c == L'&') out += L'&';
        out += c;
    }
    return out;
}

TrayMenuItem Leaf(UINT id) { return {id, {}}; }

// A list longer than a screen is cut into parts of equal length, and the parts again, until one
// screen holds them.
std::vector<TrayMenuItem> FitScreen(std::vector<TrayMenuItem> items) {
    using tray_menu::kScreenItems;
    // Take a screen of 20 items and a list of 46. That gives partCount 3 and partLength 16, so the
    // parts hold 16, 16 and 14 items. With 500 items the first pass makes 25 parts, still more
    // than 20, so a second pass nests them into parts of 13 and 12.
    while (items.size() > kScreenItems) {
        const size_t partCount = (items.size() + kScreenItems - 1) / kScreenItems;
        // The length is rounded up so that the parts never number more than partCount, and only
        // the last part may be shorter.
        const size_t partLength = (items.size() + partCount - 1) / partCount;
        std::vector<TrayMenuItem> parts;
        for (size_t at = 0; at < items.size(); at += partLength) {
            const auto begin = items.begin() + static_cast<std::ptrdiff_t>(at);
            const auto end = items.begin() + static_cast<std::ptrdiff_t>(std::min(items.size(), at + partLength));
            parts.push_back({tray_menu::popupmenue_part,
                             std::vector<TrayMenuItem>(std::make_move_iterator(begin), std::make_move_iterator(end))});
        }
        items = std::move(parts);
    }
    return items;
}

// The QuickLogins of a long menu: one submenu per server and realm, in the order their first
// entries stand; an entry without a server stands beside them.
std::vector<TrayMenuItem> GroupedQuickLogins(const TrayMenuState& state) {
    // Entries without a server stay where they stand in the list. Grouped entries collect in a
    // submenu placed where their group's first entry stood.
    std::vector<TrayMenuItem> items;
    std::unordered_map<std::wstring, size_t> groupAt;
    for (size_t i = 0; i < state.quickLoginEntries.size(); ++i) {
        TrayMenuItem leaf = Leaf(ListCommand(state, {Kind::kQuickLogin, i}));
        const std::wstring group = QuickLoginEntry::QuickLoginGroup(state.quickLoginEntries[i]);
        if (group.empty()) {
            items.push_back(std::move(leaf));
            continue;
        }
        // The group keeps the position of its first entry. A later entry joins that submenu even
        // when other items have been added in between.
        const auto [at, added] = groupAt.try_emplace(group, items.size());
        // A popupmenue_group item holds a group's QuickLogins; Caption names it through Group,
        // using its first entry.
        if (added) items.push_back(Leaf(tray_menu::popupmenue_group));
        items[at->second].items.push_back(std::move(leaf));
    }
    // Each group is cut to a screen first, and then the whole list. A large group can therefore
    // hold parts within parts.
    for (TrayMenuItem& item : items)
        if (item.id == tray_menu::popupmenue_group) item.items = FitScreen(std::move(item.items));
    return FitScreen(std::move(items));
}

}  // namespace

// Take 3 QuickLogins and 2 teams. Team 1 becomes kFirstListCommand + 4, and running game 0 becomes
// kFirstListCommand + 5. A change to either list shifts the ids after it, so ids are only valid
// for the state they were built from.
UINT ListCommand(const TrayMenuState& state, TrayListItem item) {
    size_t offset = 0;
    if (item.kind == Kind::kTeam) offset = state.quickLoginEntries.size();
    if (item.kind == Kind::kRunningGame) offset = state.quickLoginEntries.size() + state.teamNames.size();
    return tray_menu::kFirstListCommand + static_cast<UINT>(offset + item.index);
}

TrayListItem ListItemOf(const TrayMenuState& state, UINT command) {
    // An id below the range, such as a fixed command, gives an empty TrayListItem.
    if (command < tray_menu::kFirstListCommand) return {};
    size_t at = command - tray_menu::kFirstListCommand;
    const std::pair<Kind, size_t> lists[] = {{Kind::kQuickLogin, state.quickLoginEntries.size()},
                                             {Kind::kTeam, state.teamNames.size()},
                                             {Kind::kRunningGame, state.runningGames.size()}};
    // The lists are subtracted in turn. With 3 QuickLogins and 2 teams, offset 4 is past the
    // QuickLogins, leaves 1, and so means team 1. An offset past all three lists also gives an
    // empty item.
    for (const auto& [kind, size] : lists) {
        if (at < size) return {kind, at};
        at -= size;
    }
    return {};
}

std::vector<TrayMenuItem> TrayMenuItems(const TrayMenuState& state) {
    using namespace tray_menu;
    std::vector<TrayMenuItem> items{
        Leaf(popupmenue_about),
        Leaf(popupmenue_config),
        Leaf(popupmenue_trennlinie3),
        {popupmenue_daoc, {Leaf(popupmenue_daoc_lizenzen[0]), Leaf(popupmenue_daoc_lizenzen[1])}},
        Leaf(popupmenue_trennlinie2)};
    std::vector<TrayMenuItem> teams;
    for (size_t i = 0; i < state.teamNames.size(); ++i) teams.push_back(Leaf(ListCommand(state, {Kind::kTeam, i})));
    // QuickLogins and teams stand flat in the menu when together they fit one screen. Otherwise
    // the QuickLogins are grouped and the teams move into their own submenu.
    if (state.quickLoginEntries.size() + teams.size() <= kScreenItems) {
        for (size_t i = 0; i < state.quickLoginEntries.size(); ++i)
            items.push_back(Leaf(ListCommand(state, {Kind::kQuickLogin, i})));
        items.insert(items.end(), teams.begin(), teams.end());
    } else {
        for (TrayMenuItem& item : GroupedQuickLogins(state)) items.push_back(std::move(item));
        if (!teams.empty()) items.push_back({popupmenue_teams, FitScreen(std::move(teams))});
    }
    // The running games submenu exists only while a game runs. It lists each game, then the
    // commands for all games, arranging, window places and priorities.
    if (!state.runningGames.empty()) {
        TrayMenuItem running = Leaf(popupmenue_running);
        running.items.push_back(Leaf(popupmenue_games_overview));
        running.items.push_back(Leaf(kSeparator));
        for (size_t i = 0; i < state.runningGames.size(); ++i)
            running.items.push_back(Leaf(ListCommand(state, {Kind::kRunningGame, i})));
        for (UINT id : {kSeparator, popupmenue_games_next, popupmenue_games_previous, kSeparator,
                        popupmenue_games_minimize, popupmenue_games_restore, popupmenue_games_close, kSeparator})
            running.items.push_back(Leaf(id));
        running.items.push_back(
            {popupmenue_arrange,
             {Leaf(popupmenue_arrange_grid), Leaf(popupmenue_arrange_main), Leaf(popupmenue_arrange_grid_all),
              Leaf(popupmenue_arrange_main_all), Leaf(popupmenue_arrange_remembered)}});
        for (UINT id : {popupmenue_games_swap, kSeparator, popupmenue_places_remember, popupmenue_places_forget,
                        kSeparator, popupmenue_games_background, popupmenue_games_cores, popupmenue_games_front_main})
            running.items.push_back(Leaf(id));
        items.push_back(std::move(running));
    }
    // The cancel item appears only while a run is under way.
    if (state.runInProgress) items.push_back(Leaf(popupmenue_cancel_run));
    // A separator goes before the quit item unless the last item already is one, so two never
    // stand together.
    if (items.back().id != kSeparator) items.push_back(Leaf(popupmenue_trennlinie));
    items.push_back(Leaf(popupmenue_beenden));
    return items;
}

namespace {

// Builds a menu's items with their captions; the fixed items have mnemonics (the underlined
// letter).
class MenuBuilder {
public:
    // Keeps a reference to the state, which must outlive the builder. BuildTrayMenu uses it within
    // one expression.
    explicit MenuBuilder(const TrayMenuState& state) : state_(state) {}

    void Append(HMENU menu, const std::vector<TrayMenuItem>& items) const {
        for (const TrayMenuItem& item : items) {
            if (item.id == tray_menu::kSeparator) {
                AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            } else if (!item.items.empty()) {
                HMENU sub = CreatePopupMenu();  // owned by `menu` once appended
                Append(sub, item.items);
                AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), Caption(item).c_str());
            } else {
                // While a login runs, its QuickLogins and teams are greyed; while a team runs, the
                // QuickLogins stay.
                const Kind kind = ListItemOf(state_, item.id).kind;
                const bool enabled = (kind != Kind::kQuickLogin && kind != Kind::kTeam) || state_.quickLoginsEnabled ||
                                     (kind == Kind::kQuickLogin && state_.quickLoginsBesideTeam);
                const TrayListItem listed = ListItemOf(state_, item.id);
                const auto switchItem = std::find(std::begin(tray_menu::kSwitchMenuCommands),
                                                  std::end(tray_menu::kSwitchMenuCommands), item.id);
                // An item is checked when it is a switch whose flag is set at its position in
                // kSwitchMenuCommands, or when it is the running game whose window is the one in
                // front.
                const bool checked =
                    (switchItem != std::end(tray_menu::kSwitchMenuCommands) &&
                     state_.switches[static_cast<size_t>(switchItem - std::begin(tray_menu::kSwitchMenuCommands))]) ||
                    (listed.kind == Kind::kRunningGame && state_.gameInFront &&
                     state_.runningWindows[listed.index] == state_.gameInFront);
                // Its hotkey in the menu's column for them, right-aligned.
                const std::wstring keys = Keys(item);
                AppendMenuW(menu, MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED) | (checked ? MF_CHECKED : 0u), item.id,
                            (Caption(item) + (keys.empty() ? L"" : L"\t" + keys)).c_str());
                // What a double click on the icon does, in bold.
                if (item.id == tray_menu::popupmenue_config) SetMenuDefaultItem(menu, item.id, FALSE);
            }
        }
    }

private:
    // The command for all games that a menu item carries out, by its name in the file; empty for
    // another item.
    static std::wstring GamesCommandOf(UINT id) {
        // The position in kGamesMenuCommands is used as the position in kGamesCommands, so the two
        // tables must keep the same order.
        for (size_t i = 0; i < std::size(tray_menu::kGamesMenuCommands); ++i)
            if (tray_menu::kGamesMenuCommands[i] == id) return kGamesCommands[i];
        return {};
    }

    // The item's hotkey as the player reads it; empty for an item without one.
    std::wstring Keys(const TrayMenuItem& item) const {
        using namespace tray_menu;
        // The first hotkey that matches the item is shown. A QuickLogin matches by
        // QuickLoginEntry::Same, a team by its exact name, and a games command by its name.
        const TrayListItem listed = ListItemOf(state_, item.id);
        for (const Hotkey& hotkey : state_.hotkeys) {
            const bool mine = (hotkey.kind == Hotkey::Kind::kQuickLogin && listed.kind == Kind::kQuickLogin &&
                               QuickLoginEntry::Same(hotkey.target, state_.quickLoginEntries[listed.index])) ||
                              (hotkey.kind == Hotkey::Kind::kTeam && listed.kind == Kind::kTeam &&
                               hotkey.target == state_.teamNames[listed.index]) ||
                              (hotkey.kind == Hotkey::Kind::kGames && GamesCommandOf(item.id) == hotkey.target);
            if (mine) return ShownKeys(hotkey.keys);
        }
        return {};
    }

    // Fixed ids get their language text without passing through MenuText. Group, part and list
    // captions come from the file or from names, and do pass through it.
    std::wstring Caption(const TrayMenuItem& item) const {
        using namespace tray_menu;
        switch (item.id) {
            case popupmenue_about: return LangText(L"tray", L"about");
            case popupmenue_config: return LangText(L"tray", L"config");
            case popupmenue_daoc: return LangText(L"tray", L"game");
            case popupmenue_daoc_lizenzen[0]: return LangText(L"tray", L"agreement");
            case popupmenue_daoc_lizenzen[1]: return LangText(L"tray", L"conduct");
            case popupmenue_running: return LangText(L"tray", L"running");
            case popupmenue_places_remember: return LangText(L"tray", L"remember_places");
            case popupmenue_places_forget: return LangText(L"tray", L"forget_places");
            case popupmenue_games_next: return LangText(L"tray", L"games_next");
            case popupmenue_games_previous: return LangText(L"tray", L"games_previous");
            case popupmenue_games_minimize: return LangText(L"tray", L"games_minimize");
            case popupmenue_games_restore: return LangText(L"tray", L"games_restore");
            case popupmenue_games_close: return LangText(L"tray", L"games_close");
            case popupmenue_games_background: return LangText(L"tray", L"games_background");
            case popupmenue_games_cores: return LangText(L"tray", L"games_cores");
            case popupmenue_games_front_main: return LangText(L"tray", L"games_front_main");
            case popupmenue_games_overview: return LangText(L"tray", L"games_overview");
            case popupmenue_arrange: return LangText(L"tray", L"arrange");
            case popupmenue_arrange_grid: return LangText(L"tray", L"arrange_grid");
            case popupmenue_arrange_main: return LangText(L"tray", L"arrange_main");
            case popupmenue_arrange_remembered: return LangText(L"tray", L"arrange_remembered");
            case popupmenue_arrange_grid_all: return LangText(L"tray", L"arrange_grid_all");
            case popupmenue_arrange_main_all: return LangText(L"tray", L"arrange_main_all");
            case popupmenue_games_swap: return LangText(L"tray", L"games_swap");
            case popupmenue_cancel_run: return LangText(L"tray", L"cancel_run");
            case popupmenue_beenden: return LangText(L"tray", L"quit");
            case popupmenue_teams: return LangText(L"tray", L"teams");
            case popupmenue_group: return MenuText(Group(item));
            case popupmenue_part:
                return MenuText(LangFormat(L"tray", L"part", {EndName(item, false), EndName(item, true)}));
            default: break;
        }
        // What is left is a list item, named from the list at its index. Other ids get an empty
        // caption.
        const TrayListItem listed = ListItemOf(state_, item.id);
        if (listed.kind == Kind::kQuickLogin)
            return MenuText(QuickLoginEntry::QuickLoginCaption(state_.quickLoginEntries[listed.index]));
        if (listed.kind == Kind::kTeam) return MenuText(LangFormat(L"tray", L"team", {state_.teamNames[listed.index]}));
        if (listed.kind == Kind::kRunningGame) return MenuText(state_.runningGames[listed.index]);
        return {};
    }

    // A group's "<server>/<realm>": its first QuickLogin's.
    std::wstring Group(const TrayMenuItem& item) const {
        // Goes down through the first item of nested parts to the group's first QuickLogin. This
        // works because a group holds only QuickLogin items.
        const TrayMenuItem* first = &item;
        while (!first->items.empty()) first = &first->items.front();
        return QuickLoginEntry::QuickLoginGroup(state_.quickLoginEntries[ListItemOf(state_, first->id).index]);
    }

    // What names the first or the last item of a part: a group by its server and realm, a
    // QuickLogin by its character, a team by its name.
    std::wstring EndName(const TrayMenuItem& part, bool last) const {
        // A part that starts or ends in another part is named by that inner part's first or last
        // item, and so on downward.
        const TrayMenuItem& end = last ? part.items.back() : part.items.front();
        if (end.id == tray_menu::popupmenue_part) return EndName(end, last);
        if (end.id == tray_menu::popupmenue_group) return Group(end);
        const TrayListItem listed = ListItemOf(state_, end.id);
        // A team part is named by the team name, since teams are never grouped.
        if (listed.kind == Kind::kTeam) return state_.teamNames[listed.index];
        const std::wstring& entry = state_.quickLoginEntries[listed.index];
        const std::wstring caption = QuickLoginEntry::QuickLoginCaption(entry),
                           group = QuickLoginEntry::QuickLoginGroup(entry);
        // Under a group name the caption loses its leading group and the two characters after it,
        // which keeps part names short. min stops substr from being given a start past the end of
        // a shorter caption.
        return group.empty() ? caption : caption.substr(std::min(caption.size(), group.size() + 2));
    }

    const TrayMenuState& state_;
};

}  // namespace

// The ScopedMenu owns the root popup; each submenu belongs to the menu it was appended to.
base::ScopedMenu BuildTrayMenu(const TrayMenuState& state) {
    base::ScopedMenu menu(CreatePopupMenu());  // popupmenue_dummy
    MenuBuilder(state).Append(menu.get(), TrayMenuItems(state));
    return menu;
}
