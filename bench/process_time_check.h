// The measure of another process's processor time (bench::UnixCpuMilliseconds), held against a
// process that spins for a known 2 s, as a line of the table.
#pragma once
#include <cstdio>
#include <string>

#include "bench_util.h"
#include "support/automation.h"

namespace bench {

// Prints the check; `whose` names what the figures below measure. False when nothing could be
// measured at all.
inline bool CheckAgainstASpinningProcess(const char* whose) {
    const std::wstring spin = uia::BuiltProgramDir() + L"\\..\\bench\\spin.exe";
    uia::RunningProgram program = uia::RunningProgram::StartExe(spin);
    Sleep(3000);  // its 2 s of spinning are over, and it idles
    const double ms = UnixCpuMilliseconds(spin);
    const bool within = ms > 1700 && ms < 2300;
    std::printf("| Check of the processor-time measure: a process that spins 2000 ms | %.0f ms | %s%s%s | |\n", ms,
                within ? "within 15 %: the figures below are " : "OFF: do not trust them", within ? whose : "",
                within ? "'s own" : "");
    return ms > 0;
}

}  // namespace bench
