#include "login/process_family.h"

#include <shellapi.h>
#include <tlhelp32.h>

#include <algorithm>

#include "store/file_check.h"

namespace {

// The system's answer to a program whose manifest asks for higher rights (winerror.h's 740,
// which the cross compiler's headers lack).
constexpr DWORD kElevationRequired = 740;
// A window of a process the family does not know asks for a look at most this often.
constexpr ULONGLONG kUnknownWindowLookMs = 100;

// A process as the family remembers it without opening it: its id and its parent's. An id alone
// is given again soon after its process ended; with its parent's, it is another process's only
// by a rare chance, and then the family merely looks at it again.
ULONGLONG Key(const ProcessEntry& entry) { return (static_cast<ULONGLONG>(entry.id) << 32) | entry.parent; }

ULONGLONG FileTimeNow() {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    return (static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
}

// When the process was created; 0 while that is not known. A process that has only just been
// created may not tell it yet: Wine then answers with a time that has not come (seen under load:
// 0x5555555555555555), which would make every child of it look older than its parent.
ULONGLONG CreationTime(HANDLE process) {
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
    const ULONGLONG time = (static_cast<ULONGLONG>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
    return time > FileTimeNow() ? 0 : time;
}

}  // namespace

base::ScopedHandle StartProgram(const std::wstring& program, const std::wstring& arguments, const std::wstring& folder,
                                DWORD& error, DWORD* id) {
    std::wstring commandLine = L"\"" + program + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    error = 0;
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &started)) {
        error = GetLastError();
        return {};
    }
    CloseHandle(started.hThread);
    if (id) *id = started.dwProcessId;
    return base::ScopedHandle(started.hProcess);
}

DWORD ProcessFamily::Start(const std::wstring& program, const std::wstring& folder) {
    installationKnown_ = FolderIdentity(folder, installation_);
    if (const base::ScopedFile snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0)); snapshot) {
        PROCESSENTRY32W entry{};
        entry.dwSize = sizeof(entry);
        for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry))
            before_.push_back(Key({entry.th32ProcessID, entry.th32ParentProcessID}));
        std::sort(before_.begin(), before_.end());
    }
    startedAfter_ = FileTimeNow();
    DWORD error = 0, id = 0;
    base::ScopedHandle process = StartProgram(program, {}, folder, error, &id);
    if (!process) return error == kElevationRequired ? StartThroughShell(program, folder) : error;
    Take(id, std::move(process));
    return 0;
}

DWORD ProcessFamily::StartThroughShell(const std::wstring& program, const std::wstring& folder) {
    SHELLEXECUTEINFOW start{};
    start.cbSize = sizeof(start);
    start.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    start.lpFile = program.c_str();
    start.lpDirectory = folder.c_str();
    start.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExW(&start)) {
        // The code ShellExecute would give: its error numbers below 32 are the system's.
        const auto code = reinterpret_cast<INT_PTR>(start.hInstApp);
        return code > 0 && code <= 32 ? static_cast<DWORD>(code) : GetLastError();
    }
    base::ScopedHandle process(start.hProcess);
    if (process) Take(GetProcessId(process.get()), std::move(process));
    return 0;
}

// The launcher: when its creation cannot be read yet, the moment before its start stands in
// (its children are younger still).
void ProcessFamily::Take(DWORD id, base::ScopedHandle process) {
    const ULONGLONG created = CreationTime(process.get());
    members_.push_back({id, std::move(process), created ? created : startedAfter_});
}

bool ProcessFamily::IsMember(DWORD id) const {
    return std::any_of(members_.begin(), members_.end(), [id](const Member& m) { return m.id == id; });
}

bool ProcessFamily::Owns(HWND window) {
    DWORD process = 0;
    if (!window || !GetWindowThreadProcessId(window, &process) || !process || members_.empty()) return false;
    if (IsMember(process)) return true;
    // Another run's windows carry the same titles: they ask for a look at most this often.
    const ULONGLONG now = GetTickCount64();
    if (now - lastLookMs_ < kUnknownWindowLookMs) return false;
    lastLookMs_ = now;
    Adopt();
    return IsMember(process);
}

void ProcessFamily::Watch() {
    bool memberEnded = false;
    for (Member& m : members_)
        if (!m.ended && WaitForSingleObject(m.process.get(), 0) == WAIT_OBJECT_0) memberEnded = m.ended = true;
    if (memberEnded) Adopt();
}

std::vector<KnownProcess> ProcessesToAdopt(
    std::vector<KnownProcess> members, const std::vector<ProcessEntry>& table,
    const std::function<std::optional<ProcessFacts>(const ProcessEntry&)>& factsOf, std::vector<DWORD>* undecided) {
    std::vector<KnownProcess> adopted;
    if (members.empty()) return adopted;
    const ULONGLONG launcherCreated = members.front().created;
    const auto known = [&](DWORD id) {
        return std::any_of(members.begin(), members.end(), [id](const KnownProcess& m) { return m.id == id; });
    };
    const auto entryOf = [&](DWORD id) {
        return std::find_if(table.begin(), table.end(), [id](const ProcessEntry& e) { return e.id == id; });
    };
    // Grandchildren too: repeated until a pass finds nobody new.
    for (bool found = true; found;) {
        found = false;
        for (const ProcessEntry& p : table) {
            if (p.id == p.parent || known(p.id)) continue;
            const auto parent =
                std::find_if(members.begin(), members.end(), [&](const KnownProcess& m) { return m.id == p.parent; });
            const bool childOfMember = parent != members.end();
            const std::optional<ProcessFacts> facts = factsOf(p);
            if (!facts || facts->stranger) continue;
            if (childOfMember) {
                if (facts->created < parent->created) continue;
            } else {
                // An orphan: its parent is gone, or its parent's id now names a younger process.
                if (!facts->inInstallation || facts->created < launcherCreated) continue;
                if (const auto parentEntry = entryOf(p.parent); parentEntry != table.end()) {
                    const std::optional<ProcessFacts> parentFacts = factsOf(*parentEntry);
                    if (!parentFacts) {
                        if (undecided) undecided->push_back(p.id);
                        continue;
                    }
                    // Older than the process: its real parent, and not the family's.
                    if (parentFacts->created <= facts->created) continue;
                }
            }
            members.push_back({p.id, facts->created});
            adopted.push_back({p.id, facts->created});
            found = true;
        }
    }
    return adopted;
}

std::optional<ProcessFacts> ProcessFamily::FactsOf(const ProcessEntry& entry,
                                                   std::vector<std::pair<DWORD, base::ScopedHandle>>& opened,
                                                   std::vector<DWORD>& unsure) {
    const ULONGLONG key = Key(entry);
    if (std::binary_search(before_.begin(), before_.end(), key)) return ProcessFacts{0, false, true};
    for (const auto& [strangerKey, created] : strangers_)
        if (strangerKey == key) return ProcessFacts{created, false, true};
    const DWORD id = entry.id;
    base::ScopedHandle process(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
    if (!process) return std::nullopt;
    // A process that has only just been created may not tell its times or its program yet: it is
    // asked again at the next look rather than taken for a stranger.
    ProcessFacts facts{CreationTime(process.get()), false};
    if (!facts.created) return std::nullopt;
    if (installationKnown_) {
        wchar_t image[MAX_PATH * 2];
        DWORD length = MAX_PATH * 2;
        std::wstring path =
            QueryFullProcessImageNameW(process.get(), 0, image, &length) ? std::wstring(image, length) : std::wstring();
        path.erase(path.find_last_of(L"\\/") + 1);
        BY_HANDLE_FILE_INFORMATION folder{};
        if (path.empty()) unsure.push_back(id);
        facts.inInstallation = !path.empty() && FolderIdentity(path, folder) &&
                               folder.dwVolumeSerialNumber == installation_.dwVolumeSerialNumber &&
                               folder.nFileIndexHigh == installation_.nFileIndexHigh &&
                               folder.nFileIndexLow == installation_.nFileIndexLow;
    }
    opened.emplace_back(id, std::move(process));
    return facts;
}

void ProcessFamily::Adopt() {
    const base::ScopedFile snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return;
    std::vector<ProcessEntry> table;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry))
        table.push_back({entry.th32ProcessID, entry.th32ParentProcessID});
    std::vector<KnownProcess> known;
    for (const Member& m : members_) known.push_back({m.id, m.created});
    // The handles opened to learn of a process are the ones the family keeps.
    std::vector<std::pair<DWORD, base::ScopedHandle>> opened;
    std::vector<DWORD> unsure;  // opened, but its program or its parent could not be read yet
    const std::vector<KnownProcess> adopted = ProcessesToAdopt(
        known, table, [&](const ProcessEntry& e) { return FactsOf(e, opened, unsure); }, &unsure);
    for (auto& [id, process] : opened) {
        const auto joins =
            std::find_if(adopted.begin(), adopted.end(), [id](const KnownProcess& p) { return p.id == id; });
        if (joins == adopted.end()) {
            if (std::find(unsure.begin(), unsure.end(), id) != unsure.end()) continue;
            for (const ProcessEntry& e : table)
                if (e.id == id) strangers_.emplace_back(Key(e), CreationTime(process.get()));
            continue;
        }
        if (!process || IsMember(id)) continue;
        // Its creation as the rule of adoption read it (never unknown there).
        members_.push_back({id, std::move(process), joins->created});
    }
}

bool ProcessFamily::Alive() const {
    return std::any_of(members_.begin(), members_.end(), [](const Member& m) {
        return m.process && WaitForSingleObject(m.process.get(), 0) == WAIT_TIMEOUT;
    });
}
