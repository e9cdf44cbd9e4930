/*
 * Test helpers for driving the built program and its game double. Paths to the build come from
 * environment variables holding Unix paths, which are turned into the Z: paths that Windows
 * programs under Wine use. ProgramFolder copies the program into a folder of its own.
 * RunningProgram owns one started process and kills it when destroyed, unless it was moved from.
 * WaitUntil, StaysTrue and LogSays poll a condition every 20 ms, while the guard types restore the
 * startup shortcut or remove a filler file on destruction.
 */
#include "support/automation.h"

#include "tray/tray_menu.h"
#include "version.h"

#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <stdexcept>
#include <thread>
#include <utility>

#include "base/handles.h"
#include "base/product.h"
#include "store/ansi.h"
#include "store/scrambled_form.h"
#include "store/simple_crypt.h"
#include "tray/systray_icon.h"

namespace uia {

namespace {

// The result is empty both when the variable is missing and when its value needs 4096 or more
// characters, since GetEnvironmentVariableW then returns the size it needs rather than the length.
std::wstring EnvVar(const wchar_t* name) {
    wchar_t buffer[4096];
    DWORD n = GetEnvironmentVariableW(name, buffer, 4096);
    return n && n < 4096 ? std::wstring(buffer, n) : std::wstring();
}

void CopyOrThrow(const std::wstring& from, const std::wstring& to) {
    if (!CopyFileW(from.c_str(), to.c_str(), FALSE))
        throw std::runtime_error("cannot copy a file of the built program folder");
}

}  // namespace

// A Unix path from the environment, as Windows programs under Wine see it.
static std::wstring UnixPathFromEnv(const wchar_t* name) {
    // For example, "/tmp/build/bin" becomes "Z:\tmp\build\bin"; a missing or overlong variable
    // throws.
    std::wstring unix = EnvVar(name);
    if (unix.empty()) throw std::runtime_error("a path of the build is missing from the environment");
    for (wchar_t& c : unix)
        if (c == L'/') c = L'\\';
    return L"Z:" + unix;
}

std::wstring BuiltProgramDir() { return UnixPathFromEnv(L"CORVALINK_PROGRAM_DIR"); }

std::wstring AboutTitle() {
    return L"Corvalink :: Version "
           L"" CORVALINK_VERSION_TEXT;
}
std::wstring BuiltGameDouble() { return UnixPathFromEnv(L"CORVALINK_GAME_DOUBLE"); }

// The condition is checked every 20 ms and once more after the time is up, so even a zero duration
// checks it twice; the first false result returns false.
bool StaysTrue(const std::function<bool()>& condition, std::chrono::milliseconds duration) {
    const auto end = std::chrono::steady_clock::now() + duration;
    do {
        if (!condition()) return false;
        Sleep(20);
    } while (std::chrono::steady_clock::now() < end);
    return condition();
}

std::wstring StartupFolderGuard::Shortcut() {
    wchar_t path[MAX_PATH];
    SHGetFolderPathW(nullptr, CSIDL_STARTUP, nullptr, SHGFP_TYPE_CURRENT, path);
    return std::wstring(path) + L"\\" + kProductName + L".lnk";
}

// The shortcut's bytes are kept only if one exists now, so the destructor either restores it
// exactly or deletes whatever the test left behind.
StartupFolderGuard::StartupFolderGuard() {
    if (GetFileAttributesW(Shortcut().c_str()) != INVALID_FILE_ATTRIBUTES)
        saved_ = testing_support::ReadBytes(Shortcut());
}

StartupFolderGuard::~StartupFolderGuard() {
    if (saved_)
        testing_support::WriteBytes(Shortcut(), *saved_);
    else
        DeleteFileW(Shortcut().c_str());
}

std::wstring RigFolder() { return UnixPathFromEnv(L"CORVALINK_RIG"); }

std::wstring RigRamDisk() {
    const std::wstring rig = RigFolder();
    if (GetFileAttributesW((rig + L"\\ramdisk.mounted").c_str()) == INVALID_FILE_ATTRIBUTES) return {};
    return rig + L"\\ramdisk";
}

// The folder is filled until writes fail, and then shrunk so that pagesLeft pages of 4096 bytes
// are free again; if the filler cannot be created, nothing is filled, but the destructor still
// deletes the path.
FullDisk::FullDisk(const std::wstring& folder, int pagesLeft) : filler_(folder + L"\\filler.bin") {
    base::ScopedFile fill(CreateFileW(filler_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    if (!fill) return;
    std::string block(65536, 'x');
    // The block size is halved after each failed write (65536, 32768, … 1), so the disk fills down
    // to its last byte; halving 1 gives 0 and ends the loop.
    for (size_t size = block.size(); size > 0; size /= 2) {
        DWORD written = 0;
        while (WriteFile(fill.get(), block.data(), static_cast<DWORD>(size), &written, nullptr) && written == size) {
        }
    }
    if (pagesLeft > 0) {
        LARGE_INTEGER end{};
        GetFileSizeEx(fill.get(), &end);
        // For example, a filler of 10000 bytes with pagesLeft 1 is cut to 10000/4096*4096 - 4096 =
        // 4096 bytes; the result is clamped at 0.
        end.QuadPart = std::max<LONGLONG>(0, end.QuadPart / 4096 * 4096 - 4096LL * pagesLeft);
        SetFilePointerEx(fill.get(), end, nullptr, FILE_BEGIN);
        SetEndOfFile(fill.get());
    }
}

FullDisk::~FullDisk() { DeleteFileW(filler_.c_str()); }

// Only bare file names are returned, not paths, and the list is empty when the build has no
// language files.
std::vector<std::wstring> BuiltLanguageFiles() {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((BuiltProgramDir() + L"\\Corvalink*.lng").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do names.emplace_back(found.cFileName);
    while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

// The executable is always copied, while Modal.exe and the language files are copied only as parts
// asks; any failed copy throws.
ProgramFolder::ProgramFolder(Parts parts, const std::wstring& parent, const std::wstring& name) : dir_(parent, name) {
    const std::wstring built = BuiltProgramDir();
    CopyOrThrow(built + L"\\Corvalink.exe", Exe());
    if (parts.companion) CopyOrThrow(built + L"\\Modal.exe", File(L"Modal.exe"));
    if (parts.languageFile)
        for (const std::wstring& language : BuiltLanguageFiles()) CopyOrThrow(built + L"\\" + language, File(language));
}

void ProgramFolder::Write(const std::wstring& name, const std::string& ansiBytes) const {
    testing_support::WriteBytes(File(name), ansiBytes);
}

std::string ProgramFolder::Read(const std::wstring& name) const { return testing_support::ReadBytes(File(name)); }

// Corvalink.log is read again at each poll, and the poll succeeds once text occurs at least times
// times.
bool LogSays(const ProgramFolder& folder, const std::string& text, int times, std::chrono::milliseconds bound) {
    return WaitUntil(
        [&] {
            const std::string log = folder.Read(L"Corvalink.log");
            int found = 0;
            // The search resumes after the end of each match, so matches never overlap: "aa"
            // counts once in "aaa".
            for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + text.size())) ++found;
            return found >= times;
        },
        bound);
}

bool ProgramFolder::Has(const std::wstring& name) const {
    return GetFileAttributesW(File(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::wstring> ProgramFolder::Backups() const {
    return testing_support::FilesMatching(File(L"Corvalink.dat.*.bak"));
}

// The condition is checked before the deadline, so one that is already true returns at once even
// with a zero bound; after each sleep it is checked again before giving up.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(20ms);
    }
}

RunningProgram RunningProgram::Start(const ProgramFolder& folder, const std::wstring& arguments) {
    return StartExe(folder.Exe(), arguments);
}

// The program starts in its own folder, and the path is also passed as the application name.
RunningProgram RunningProgram::StartExe(const std::wstring& exe, const std::wstring& arguments) {
    std::wstring commandLine = L"\"" + exe + L"\"";
    if (!arguments.empty()) commandLine += L" " + arguments;
    const std::wstring dir = exe.substr(0, exe.find_last_of(L'\\'));
    return StartCommandLine(commandLine, dir, exe);
}

RunningProgram RunningProgram::StartCommandLine(std::wstring commandLine, const std::wstring& dir,
                                                const std::wstring& exe) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    // On a busy machine a program just copied may not start at the first try (seen once, under
    // load): it is tried again for a while before the test gives up, naming the system's reason.
    const auto until = std::chrono::steady_clock::now() + kDefaultWait;
    // An empty exe leaves the application name null, so Windows takes the program from the command
    // line's first token. Failures are retried every 100 ms until kDefaultWait has passed, and the
    // last error code is then thrown.
    while (!CreateProcessW(exe.empty() ? nullptr : exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                           dir.c_str(), &startup, &info)) {
        const DWORD error = GetLastError();
        if (std::chrono::steady_clock::now() > until)
            throw std::runtime_error("cannot start a program (error " + std::to_string(error) + ")");
        Sleep(100);
    }
    CloseHandle(info.hThread);
    return RunningProgram(info.hProcess, info.dwProcessId);
}

// The source's handle is nulled, so its destructor neither kills nor closes anything.
RunningProgram::RunningProgram(RunningProgram&& other) noexcept
    : process_(std::exchange(other.process_, nullptr)), pid_(other.pid_) {}

// A process still running when its owner goes away is killed, so no test leaves one behind.
RunningProgram::~RunningProgram() {
    if (!process_) return;
    Kill();
    CloseHandle(process_);
}

bool RunningProgram::Running() const { return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }

// On a timeout or a failed wait the result is nullopt; otherwise it is the process's exit code.
std::optional<DWORD> RunningProgram::WaitForExit(std::chrono::milliseconds bound) const {
    if (WaitForSingleObject(process_, static_cast<DWORD>(bound.count())) != WAIT_OBJECT_0) return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(process_, &code);
    return code;
}

void RunningProgram::Kill() {
    if (Running()) {
        // Exit code 99 marks a killed process; the wait that follows gives it up to 5 s to end
        // before the handle is closed.
        TerminateProcess(process_, 99);
        WaitForSingleObject(process_, 5000);
    }
}

// For example, key 3 gives "3=", the ANSI bytes of the scrambled text and then CRLF.
std::string QuickLoginLine(int key, const std::wstring& text) {
    return std::to_string(key) + "=" + Scrambled(text) + "\r\n";
}

std::string Scrambled(const std::wstring& text) { return ToAnsi(EncodeScrambled(text)); }

// The login and the password are each passed through CryptText with an empty second argument and
// converted to ANSI; the line ends with CRLF.
std::string AccountLine(const std::wstring& login, const std::wstring& password) {
    return ToAnsi(CryptText(login, L"")) + "=" + ToAnsi(CryptText(password, L"")) + "\r\n";
}

std::string Ansi(const std::wstring& text) { return ToAnsi(text); }
std::wstring FromAnsiBytes(const std::string& bytes) { return FromAnsi(bytes); }

std::string ToUtf8(const std::wstring& text) {
    if (text.empty()) return {};
    // The first call only measures the UTF-8 length; the second fills a buffer of exactly that
    // size.
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

}  // namespace uia
