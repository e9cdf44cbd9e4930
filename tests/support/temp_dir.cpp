/*
 * Creates a uniquely named scratch folder for a test, under a given parent or the system temp
 * folder, optionally with a named subfolder inside it. On destruction it ends any process whose
 * image lies under the folder and then deletes the whole tree, unless the keep environment
 * variable is set. The free helpers support tests that use such folders: one writes a file and
 * retries while another process holds it, one reads a file while letting others write or replace
 * it, and one lists the names matching a wildcard pattern in sorted order.
 */
#include "support/temp_dir.h"

#include <cstdlib>

#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace testing_support {

// The name joins the process id, the tick count and a process-wide counter, so two folders made in
// the same process and the same tick still differ, as in "-4120-90312-0" and then "-4120-90312-1".
TempDir::TempDir(const std::wstring& parent, const std::wstring& name) {
    // Atomic, so constructions on different threads never draw the same number.
    static std::atomic<unsigned> counter{0};
    std::wstring base = parent;
    if (base.empty()) {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        base = temp;
    }
    if (base.back() != L'\\') base += L'\\';
    path_ = base + L"corvalink-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
            std::to_wstring(GetTickCount64()) + L"-" + std::to_wstring(counter++);
    // CreateDirectoryW fails on an existing folder, so a name clash throws instead of reusing
    // another test's folder.
    if (!CreateDirectoryW(path_.c_str(), nullptr)) throw std::runtime_error("cannot create a temporary folder");
    // With a name, path_ is the named subfolder and root_ the unique folder above it, so the
    // destructor removes both; without one, root_ stays empty.
    if (!name.empty()) {
        root_ = path_;
        path_ += L"\\" + name;
        if (!CreateDirectoryW(path_.c_str(), nullptr)) throw std::runtime_error("cannot create a temporary folder");
    }
}

TempDir::~TempDir() {
    // Any value, even an empty one, keeps the folder and its processes for inspection.
    if (std::getenv("CORVALINK_KEEP_TEMP")) return;
    // A running process holds its image file open, which would stop RemoveTree from deleting it,
    // so processes are ended first.
    EndProcessesIn(path_);
    RemoveTree(root_.empty() ? path_ : root_);
}

void EndProcessesIn(const std::wstring& folder) {
    // The trailing backslash and the uppercasing give a case-insensitive match on whole folder
    // names, so "C:\T\a" does not match "C:\T\ab\x.exe".
    std::wstring prefix = folder + L"\\";
    CharUpperBuffW(prefix.data(), static_cast<DWORD>(prefix.size()));
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE | SYNCHRONIZE, FALSE,
                                     entry.th32ProcessID);
        // Processes that cannot be opened with these rights are skipped.
        if (!process) continue;
        wchar_t image[MAX_PATH * 2];
        DWORD size = MAX_PATH * 2;
        if (QueryFullProcessImageNameW(process, 0, image, &size)) {
            std::wstring path(image, size);
            CharUpperBuffW(path.data(), static_cast<DWORD>(path.size()));
            if (path.rfind(prefix, 0) == 0) {
                // The wait of up to 5 seconds lets the process release its image before the tree
                // is deleted.
                TerminateProcess(process, 99);
                WaitForSingleObject(process, 5000);
            }
        }
        CloseHandle(process);
    }
    CloseHandle(snapshot);
}

void RemoveTree(const std::wstring& path) {
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &data);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = data.cFileName;
            // Skipping these entries keeps the recursion from walking back up or looping on
            // itself.
            if (name == L"." || name == L"..") continue;
            const std::wstring child = path + L"\\" + name;
            // Clearing the attributes lets read-only entries be deleted; the directory test reads
            // the attributes found earlier, so it is unaffected.
            SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(child);
            else
                DeleteFileW(child.c_str());
        } while (FindNextFileW(search, &data));
        FindClose(search);
    }
    // The folder goes last, once its contents are gone; failures along the way are ignored.
    RemoveDirectoryW(path.c_str());
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
    // The program may be reading the file at this moment (a busy machine makes that moment long);
    // a person's editor would try again, and so does the test, for as long as any wait of the rig.
    HANDLE file = INVALID_HANDLE_VALUE;
    // Retries every 20 ms for up to 30 seconds, but only while the error is a sharing or lock
    // violation; any other error ends the loop at once.
    for (const ULONGLONG until = GetTickCount64() + 30000;;) {
        file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        // Read straight after CreateFileW, before any other call can overwrite it.
        const DWORD error = GetLastError();
        if (file != INVALID_HANDLE_VALUE || GetTickCount64() > until) break;
        if (error != ERROR_SHARING_VIOLATION && error != ERROR_LOCK_VIOLATION) break;
        Sleep(20);
    }
    if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot write a test file");
    DWORD written = 0;
    // CREATE_ALWAYS empties an existing file first; a share mode of 0 keeps other openers out
    // during the write.
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

std::string ReadBytes(const std::wstring& path) {
    // Shared for deleting too: a test that keeps reading the settings file while the program saves
    // must never be the program that holds it (a save puts a new copy in the file's place).
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // A missing or unopenable file yields an empty string, just as an empty file does.
    if (file == INVALID_HANDLE_VALUE) return {};
    std::string bytes(GetFileSize(file, nullptr), '\0');
    DWORD read = 0;
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    // Shrinks the string to the bytes actually read.
    bytes.resize(read);
    CloseHandle(file);
    return bytes;
}

// Returns bare names without folders, sorted so callers get a stable order; no match gives an
// empty list.
std::vector<std::wstring> FilesMatching(const std::wstring& pattern) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do names.emplace_back(found.cFileName);
    while (FindNextFileW(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace testing_support
