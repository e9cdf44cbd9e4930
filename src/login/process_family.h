// The processes one login started: the launcher it ran and every process that one started
// (the game may run in a process of its own). A run knows its windows by them, so two logins
// under way side by side never take each other's windows, whatever order those come in.
//
// The family owns what it trusts: a handle to every member while the family lasts (so that no
// member's id can be given to a stranger's process), and a child adopted only when it was created
// after its parent. It looks at the system's processes only when it must: when a member ended
// (its children are adopted before they could end too) and when a window of a process it does not
// know appears (a game started through a middle process that ended at once is an orphan by then,
// and the rule of adoption takes it by its program's folder). (A job object would keep the family
// for us, but under Wine a game started into one never shows its windows.)
#pragma once
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/handles.h"

// Starts `program` with `arguments` (the folder: `folder`, or this program's own when empty) at
// normal priority, whatever this program's own class: a child would otherwise take it, and this
// program idles while games start. The process's handle; empty with `error` set when it did not start.
base::ScopedHandle StartProgram(const std::wstring& program, const std::wstring& arguments, const std::wstring& folder,
                                DWORD& error, DWORD* id = nullptr);

// A line of the system's process table, a known member of a family, and what can be learnt of a
// process by opening it, as the rule of adoption sees them.
struct ProcessEntry {
    DWORD id, parent;
};
struct KnownProcess {
    DWORD id;
    ULONGLONG created;  // FILETIME as one number
};
struct ProcessFacts {
    ULONGLONG created;
    bool inInstallation;    // its program lies in the family's installation folder
    bool stranger = false;  // found not to be the family's at an earlier look (or there before it)
};
// The processes of `table` that join a family of `members` (the launcher first), in the order
// they join:
// - the children of members (and their children) created after their parent. A process whose
//   parent id is a member's but that is older than that member had a parent that ended before the
//   member was given its id: it is a stranger.
// - an orphan (its parent is gone from the table) created after the launcher whose program lies
//   in the family's installation: a launcher that starts its game through a process that ends at
//   once (a launcher restarting itself, "cmd /c start") leaves the game an orphan before anybody
//   could look. One installation has one login waiting for its game at a time (its quick-start
//   entry is held until the game took it), so the orphan is this family's.
// `factsOf` tells what opening a process shows (for a stranger, what was learnt of it before),
// nothing when it cannot be opened now (it ended, or is not ours to look at). An orphan whose
// parent id names a process that cannot be opened now is neither taken nor refused: it is named
// in `undecided`, to be looked at again (that id may be a younger process's by now).
std::vector<KnownProcess> ProcessesToAdopt(
    std::vector<KnownProcess> members, const std::vector<ProcessEntry>& table,
    const std::function<std::optional<ProcessFacts>(const ProcessEntry&)>& factsOf,
    std::vector<DWORD>* undecided = nullptr);

class ProcessFamily {
public:
    ProcessFamily() = default;

    // Starts `program` in `folder` at normal priority, whatever this program's own class, as the
    // root of a new family. 0 when it runs; otherwise the system's error code. A launcher that
    // asks for higher rights is started through the shell, with its prompt.
    DWORD Start(const std::wstring& program, const std::wstring& folder);

    // Whether the window belongs to a live process of the family.
    bool Owns(HWND window);
    // Keeps the family's members known while the game starts: call it on every tick then. A
    // member that ended has its children adopted before they could end too.
    void Watch();
    // Whether any process of the family still runs.
    bool Alive() const;
    // The launcher's process id (0 before a start).
    DWORD RootId() const { return members_.empty() ? 0 : members_.front().id; }

private:
    struct Member {
        DWORD id;
        base::ScopedHandle process;
        ULONGLONG created;  // FILETIME as one number
        bool ended = false;
    };
    DWORD StartThroughShell(const std::wstring& program, const std::wstring& folder);
    // What opening a process shows, for the rule of adoption; the handle is kept in `opened`, and
    // a process whose program could not be read yet is named in `unsure` (it is asked again).
    std::optional<ProcessFacts> FactsOf(const ProcessEntry& entry,
                                        std::vector<std::pair<DWORD, base::ScopedHandle>>& opened,
                                        std::vector<DWORD>& unsure);
    void Take(DWORD id, base::ScopedHandle process);
    // Takes in the children that members started (grandchildren too).
    void Adopt();
    bool IsMember(DWORD id) const;

    std::vector<Member> members_;
    BY_HANDLE_FILE_INFORMATION installation_{};  // the identity of the launcher's folder
    bool installationKnown_ = false;
    ULONGLONG startedAfter_ = 0;  // FILETIME as one number, just before the launcher's start
    // The processes there before the launcher started (none is ours, each older than the
    // launcher), and those found not to be ours, with their creation: not opened again. Each by
    // its id and its parent's.
    std::vector<ULONGLONG> before_;
    std::vector<std::pair<ULONGLONG, ULONGLONG>> strangers_;
    ULONGLONG lastLookMs_ = 0;
};
