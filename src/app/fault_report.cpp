#include "app/fault_report.h"

#include <windows.h>

#include <cwchar>
#include <exception>

#include "base/lang.h"
#include "base/paths.h"
#include "login/login_log.h"
#include "ui/message_box.h"
#include "version.h"

namespace {

// What the handler writes and what the next start looks for; the log is UTF-8, these are ASCII.
constexpr char kFaultMark[] = " Corvalink stopped: ";
constexpr wchar_t kToldWho[] = L"Corvalink";
constexpr wchar_t kToldWhat[] = L"the player was told that the last run stopped unexpectedly";
constexpr char kToldMark[] = " Corvalink: the player was told that the last run stopped unexpectedly";

// How much of the log's end the next start reads: the fault line is the last the run wrote.
constexpr DWORD kTailBytes = 64 * 1024;

#if defined(_WIN64)
constexpr wchar_t kBuild[] = L"64-bit";
#else
constexpr wchar_t kBuild[] = L"32-bit";
#endif

// Fixed at installation: the handler runs where the heap may be broken, so it allocates nothing.
wchar_t g_logPath[MAX_PATH * 4];

const wchar_t* FaultName(unsigned long code) {
    switch (code) {
        case EXCEPTION_ACCESS_VIOLATION: return L" (access violation)";
        case EXCEPTION_STACK_OVERFLOW: return L" (stack overflow)";
        case EXCEPTION_ILLEGAL_INSTRUCTION: return L" (illegal instruction)";
        case EXCEPTION_INT_DIVIDE_BY_ZERO: return L" (division by zero)";
        case EXCEPTION_IN_PAGE_ERROR: return L" (in-page error)";
        case STATUS_HEAP_CORRUPTION: return L" (heap corruption)";
        default: return L"";
    }
}

// Appends one line (stamped as the log's other lines) to the log with the system's own calls.
void AppendRaw(const wchar_t* what) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    wchar_t line[1024];
    const int n = swprintf(line, 1024, L"%04u-%02u-%02u %02u:%02u:%02u.%03u %ls\r\n", now.wYear, now.wMonth, now.wDay,
                           now.wHour, now.wMinute, now.wSecond, now.wMilliseconds, what);
    if (n <= 0) return;
    char bytes[4096] = "\xEF\xBB\xBF";
    const HANDLE file = CreateFileW(g_logPath, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    LARGE_INTEGER size{};
    const int mark = GetFileSizeEx(file, &size) && size.QuadPart == 0 ? 3 : 0;
    const int written =
        WideCharToMultiByte(CP_UTF8, 0, line, n, bytes + mark, static_cast<int>(sizeof bytes) - mark, nullptr, nullptr);
    DWORD done = 0;
    if (written > 0) WriteFile(file, bytes, static_cast<DWORD>(written + mark), &done, nullptr);
    CloseHandle(file);
}

LONG WINAPI OnUnhandledFault(EXCEPTION_POINTERS* info) {
    const EXCEPTION_RECORD& record = *info->ExceptionRecord;
    const auto address = reinterpret_cast<ULONG_PTR>(record.ExceptionAddress);
    wchar_t module[MAX_PATH] = L"?";
    ULONG_PTR base = 0;
    HMODULE found = nullptr;
    if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           static_cast<LPCWSTR>(record.ExceptionAddress), &found) &&
        GetModuleFileNameW(found, module, MAX_PATH)) {
        base = reinterpret_cast<ULONG_PTR>(found);
    }
    const wchar_t* name = module;
    for (const wchar_t* c = module; *c; ++c)
        if (*c == L'\\' || *c == L'/') name = c + 1;
    wchar_t what[512];
    swprintf(what, 512, L"Corvalink stopped: fault 0x%08lX%ls at %ls+0x%llX, version %hs (%ls)", record.ExceptionCode,
             FaultName(record.ExceptionCode), name, static_cast<unsigned long long>(address - base),
             CORVALINK_VERSION_TEXT, kBuild);
    AppendRaw(what);
    // The process ends here, without the system's debugger or error window.
    return EXCEPTION_EXECUTE_HANDLER;
}

[[noreturn]] void OnTerminate() {
    wchar_t what[256];
    swprintf(what, 256, L"Corvalink stopped: an error without a handler, version %hs (%ls)", CORVALINK_VERSION_TEXT,
             kBuild);
    AppendRaw(what);
    TerminateProcess(GetCurrentProcess(), 3);
    for (;;) Sleep(INFINITE);
}

std::string ReadLogTail() {
    const HANDLE file = CreateFileW(LogFile().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::string tail;
    LARGE_INTEGER size{};
    if (GetFileSizeEx(file, &size)) {
        LARGE_INTEGER from{};
        from.QuadPart = size.QuadPart > kTailBytes ? size.QuadPart - kTailBytes : 0;
        tail.resize(static_cast<size_t>(size.QuadPart - from.QuadPart));
        DWORD read = 0;
        if (!SetFilePointerEx(file, from, nullptr, FILE_BEGIN) ||
            !ReadFile(file, tail.data(), static_cast<DWORD>(tail.size()), &read, nullptr))
            read = 0;
        tail.resize(read);
    }
    CloseHandle(file);
    return tail;
}

// Whether the newest fault line of the log's end has no note after it that the player was told.
bool UntoldFaultIn(std::string_view logTail) {
    const size_t fault = logTail.rfind(kFaultMark);
    return fault != std::string_view::npos && logTail.find(kToldMark, fault) == std::string_view::npos;
}

}  // namespace

void InstallFaultReport() {
    const std::wstring& path = LogFile();
    if (path.size() < std::size(g_logPath)) wcscpy(g_logPath, path.c_str());
    // Room for the handler itself when the fault is the stack's overflow.
    ULONG guarantee = 32 * 1024;
    SetThreadStackGuarantee(&guarantee);
    SetUnhandledExceptionFilter(OnUnhandledFault);
    std::set_terminate(OnTerminate);
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
}

void TellOfLastFault() {
    if (!UntoldFaultIn(ReadLogTail())) return;
    LogLogin(kToldWho, kToldWhat);
    ui::MsgBox(LangFormat(L"general", L"last_run_fault", {LogFile()}), MB_OK | MB_ICONWARNING);
}
