/*
 * Three file-system probes, each holding its handle in a scoped wrapper so it is closed on return.
 * A directory search tells whether a path names an entry. A shared read open tells whether a file
 * can be read. An open with backup semantics yields a folder's volume serial and file index.
 */
#include "store/file_check.h"

#include "base/handles.h"

#include <windows.h>

bool FileExists(const std::wstring& path) {
    if (path.empty()) return false;
    WIN32_FIND_DATAW data;
    return static_cast<bool>(base::ScopedFind(FindFirstFileW(path.c_str(), &data)));
}

unsigned long ProbeReadable(const std::wstring& path) {
    const base::ScopedFile opened(CreateFileW(path.c_str(), GENERIC_READ,
                                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (opened) return 0;
    const DWORD error = GetLastError();
    // A missing file or path counts as readable, so only files that exist and cannot be opened
    // report an error.
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? 0 : error;
}

bool FolderIdentity(const std::wstring& folder, BY_HANDLE_FILE_INFORMATION& info) {
    // Access 0 with FILE_FLAG_BACKUP_SEMANTICS opens a handle to a folder without asking for read
    // rights.
    const base::ScopedFile handle(CreateFileW(folder.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return handle && GetFileInformationByHandle(handle.get(), &info) != FALSE;
}
