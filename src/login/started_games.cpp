/*
 * Writes the records of started games as tab-separated UTF-8 text and reads them back. It also
 * reads a running process's creation time, which together with the process id tells one process
 * from a later one that reuses the id. RecordsText writes five fields to a line, each line ending
 * in CRLF. RecordsFrom keeps only lines of that exact shape, so text from RecordsText reads back
 * as the same records, except that tabs and line breaks inside an entry or caption come back as
 * blanks.
 */
#include "login/started_games.h"

#include <sstream>

#include "base/handles.h"
#include "store/file_encoding.h"

namespace {

// A field as the file keeps it: no tab or line break can stand inside one.
std::string Field(const std::wstring& text) {
    // The text is converted first, and the bytes are scanned afterwards. In UTF-8 a tab, CR or LF
    // is always a single byte and never part of a longer character, so replacing them byte by byte
    // cannot damage other characters.
    std::string bytes = ToCodePage(text, CP_UTF8);
    for (char& c : bytes)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return bytes;
}

}  // namespace

std::string RecordsText(const std::vector<StartedGameRecord>& records) {
    std::string text;
    for (const StartedGameRecord& r : records)
        text += std::to_string(r.process) + "\t" + std::to_string(r.created) + "\t" + (r.front ? "1" : "0") + "\t" +
                Field(r.entry) + "\t" + Field(r.caption) + "\r\n";
    return text;
}

std::vector<StartedGameRecord> RecordsFrom(const std::string& text) {
    std::vector<StartedGameRecord> records;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // getline splits on '\n' only, so the '\r' that RecordsText writes before it is dropped
        // here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> fields;
        // Splits at every tab and keeps empty fields: "a\t\tb" gives three fields. An empty
        // caption is therefore a valid last field.
        for (size_t from = 0;;) {
            const size_t tab = line.find('\t', from);
            fields.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
            if (tab == std::string::npos) break;
            from = tab + 1;
        }
        // A line is skipped unless it has five fields, a non-empty digits-only process and time, a
        // front flag of "0" or "1" and a non-empty entry. The process is capped at 10 digits and
        // the time at 20.
        if (fields.size() != 5 || fields[0].empty() || fields[1].empty() || fields[3].empty() ||
            fields[0].find_first_not_of("0123456789") != std::string::npos ||
            fields[1].find_first_not_of("0123456789") != std::string::npos || (fields[2] != "0" && fields[2] != "1") ||
            fields[0].size() > 10 || fields[1].size() > 20)
            continue;
        StartedGameRecord r;
        r.process = static_cast<DWORD>(std::stoull(fields[0]));
        r.created = std::stoull(fields[1]);
        r.front = fields[2] == "1";
        r.entry = FromCodePage(fields[3], CP_UTF8);
        r.caption = FromCodePage(fields[4], CP_UTF8);
        records.push_back(std::move(r));
    }
    return records;
}

ULONGLONG ProcessCreationTime(DWORD process) {
    // Asks only for limited query rights. A process that cannot be opened, for example one already
    // gone, yields 0.
    const base::ScopedHandle handle(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process));
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!handle || !GetProcessTimes(handle.get(), &created, &exited, &kernel, &user)) return 0;
    DWORD code = 0;
    // A process that has already exited yields 0 even while a handle still reaches it, so a
    // finished game never matches a record. If the exit code itself cannot be read, the time is
    // still returned.
    if (GetExitCodeProcess(handle.get(), &code) && code != STILL_ACTIVE) return 0;
    // The two FILETIME halves are joined into one 64-bit tick count, the form
    // StartedGameRecord::created holds.
    return (static_cast<ULONGLONG>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}
