/*
 * Keeps an INI file's bytes as a vector of lines, each with its own line break, and edits them the
 * way the profile functions would read them. FindSection finds a header by its name regardless of
 * case, and NextHeader and BodyEnd bound that section's body. KeyName picks out key lines. Set,
 * SetAll, Remove, ReplaceSection and RemoveSection change or insert only the lines they act on.
 * Bytes then joins each text with its stored break, so untouched lines come out byte for byte.
 * Names with only ASCII bytes compare by folding a to z. Other names are first converted from the
 * file's code page.
 */
#include "store/ini_text.h"

#include <windows.h>

#include <iterator>
#include <unordered_map>

#include "store/file_encoding.h"

namespace {

constexpr size_t npos = std::string::npos;

// Strips spaces and tabs only, and an all-blank line gives an empty view. For " a=b " first is 1
// and the last non-blank is 3, giving "a=b".
std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The section name of a header line "[name]", or nothing. As for the profile functions, the
// name ends at the line's last "]"; a line without one is no header.
bool HeaderName(std::string_view line, std::string_view& name) {
    const std::string_view t = Trim(line);
    if (t.empty() || t.front() != '[') return false;
    const size_t close = t.rfind(']');
    if (close == npos) return false;
    // Position 0 is '[', so close is at least 1; "[]" gives an empty name and is still a header.
    name = Trim(t.substr(1, close - 1));
    return true;
}

bool KeyName(std::string_view line, std::string_view& name) {
    // The key is the trimmed text before the first '='; a line without '=' is not a key line, so
    // blank lines are skipped.
    const size_t equals = line.find('=');
    if (equals == npos) return false;
    name = Trim(line.substr(0, equals));
    return true;
}

// Built by appending: GCC 12 warns falsely (-Wrestrict) about "literal" + std::string.
std::string KeyLine(std::string_view key, std::string_view value) {
    std::string line;
    line.reserve(key.size() + value.size() + 1);
    line.append(key).append(1, '=').append(value);
    return line;
}

std::string HeaderLine(std::string_view section) {
    std::string line;
    line.reserve(section.size() + 2);
    line.append(1, '[').append(section).append(1, ']');
    return line;
}

}  // namespace

bool IniText::SameName(std::string_view a, std::string_view b) const {
    if (a == b) return true;
    // Names of plain ASCII (numbered keys, most sections) compare without a conversion: a file of
    // thousands of keys is edited key by key.
    const auto ascii = [](std::string_view s) {
        for (char c : s)
            if (static_cast<unsigned char>(c) >= 0x80) return false;
        return true;
    };
    // Both names are ASCII here: equal lengths, then byte by byte with a to z folded to A to Z, so
    // "Key1" matches "KEY1".
    if (ascii(a) && ascii(b)) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            const auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
            if (fold(a[i]) != fold(b[i])) return false;
        }
        return true;
    }
    // A name with any byte of 0x80 or more is converted from codePage_ and compared ordinally,
    // ignoring case.
    const std::wstring wa = FromCodePage(a, codePage_), wb = FromCodePage(b, codePage_);
    return CompareStringOrdinal(wa.data(), static_cast<int>(wa.size()), wb.data(), static_cast<int>(wb.size()), TRUE) ==
           CSTR_EQUAL;
}

// SetAll keys a hash map with this, so names that SameName counts as equal must give the same
// folded string.
std::wstring IniText::FoldedName(std::string_view name) const {
    std::wstring folded = FromCodePage(name, codePage_);
    if (!folded.empty()) CharUpperBuffW(folded.data(), static_cast<DWORD>(folded.size()));
    return folded;
}

size_t IniText::FirstBrokenHeader() const {
    std::string_view name;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const std::string_view t = Trim(lines_[i].text);
        // A trimmed line starting with '[' that has no ']' fails HeaderName; the first such index
        // is returned.
        if (!t.empty() && t.front() == '[' && !HeaderName(t, name)) return i;
    }
    return npos;
}

IniText::IniText(std::string_view bytes, unsigned codePage) : codePage_(codePage) {
    size_t start = 0;
    // Splits at each '\n'; a '\r' just before it goes into the line's break, not its text.
    // "a\r\nb" gives ("a","\r\n") and ("b",""). A trailing '\n' adds no empty line, and empty
    // input gives no lines.
    while (start < bytes.size()) {
        const size_t lf = bytes.find('\n', start);
        if (lf == npos) {
            lines_.push_back({std::string(bytes.substr(start)), ""});
            break;
        }
        const bool cr = lf > start && bytes[lf - 1] == '\r';
        lines_.push_back({std::string(bytes.substr(start, lf - start - (cr ? 1 : 0))), cr ? "\r\n" : "\n"});
        start = lf + 1;
    }
    // New lines follow the file's own style.
    if (!lines_.empty() && lines_.front().end[0] == '\n') newline_ = "\n";
}

size_t IniText::FindSection(std::string_view section, size_t from) const {
    std::string_view name;
    // Starting at `from` lets callers step on to later sections of the same name.
    for (size_t i = from; i < lines_.size(); ++i)
        if (HeaderName(lines_[i].text, name) && SameName(name, section)) return i;
    return npos;
}

size_t IniText::NextHeader(size_t header) const {
    std::string_view name;
    // Yields lines_.size() when no header follows, so the result always bounds the body.
    size_t i = header + 1;
    while (i < lines_.size() && !HeaderName(lines_[i].text, name)) ++i;
    return i;
}

size_t IniText::BodyEnd(size_t header) const {
    // Steps back over blank lines before the next header, but never past header+1. Keys inserted
    // here then follow the last entry, and the blank gap before the next section stays.
    size_t end = NextHeader(header);
    while (end > header + 1 && Trim(lines_[end - 1].text).empty()) --end;
    return end;
}

void IniText::AppendSection(std::string_view section, const std::vector<std::string>& bodyLines) {
    // A last line without a break gets newline_ first, or the new header would run onto it.
    if (!lines_.empty() && !*lines_.back().end) lines_.back().end = newline_;
    lines_.push_back({HeaderLine(section), newline_});
    for (const std::string& line : bodyLines) lines_.push_back({line, newline_});
}

void IniText::Set(std::string_view section, std::string_view key, std::string_view value) {
    // Only the first section of that name is searched, and the first matching key line is
    // rewritten whole.
    const size_t header = FindSection(section);
    if (header == npos) {
        AppendSection(section, {KeyLine(key, value)});
        return;
    }
    const size_t next = NextHeader(header);
    std::string_view name;
    for (size_t i = header + 1; i < next; ++i) {
        if (KeyName(lines_[i].text, name) && SameName(name, key)) {
            lines_[i].text = KeyLine(key, value);
            return;
        }
    }
    // At the file's end, a last line without a break would join the inserted line, so it gets
    // newline_ first.
    const size_t end = BodyEnd(header);
    if (end == lines_.size() && !lines_.empty() && !*lines_.back().end) lines_.back().end = newline_;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(end), Line{KeyLine(key, value), newline_});
}

void IniText::SetAll(std::string_view section, const std::vector<std::pair<std::string, std::string>>& values) {
    if (values.empty()) return;
    // When the section is missing, Set creates it with the first value. The loop below then
    // rewrites that same line.
    if (FindSection(section) == npos) Set(section, values.front().first, values.front().second);
    const size_t header = FindSection(section);
    // The first line of each key of the section, and the lines to add at its end.
    std::unordered_map<std::wstring, size_t> lineOf;
    std::string_view name;
    // Maps each folded key to its first line in the section; emplace keeps the first of duplicate
    // keys.
    for (size_t i = header + 1, next = NextHeader(header); i < next; ++i)
        if (KeyName(lines_[i].text, name)) lineOf.emplace(FoldedName(name), i);
    std::vector<Line> added;
    std::unordered_map<std::wstring, size_t> addedAt;
    // A key already in the file is rewritten in place. A key repeated in `values` overwrites its
    // pending line, and the rest queue in their given order. Values a=1, B=2, b=3 in an empty
    // section add "a=1" and "b=3".
    for (const auto& [key, value] : values) {
        const std::wstring folded = FoldedName(key);
        if (const auto at = lineOf.find(folded); at != lineOf.end()) {
            lines_[at->second].text = KeyLine(key, value);
        } else if (const auto later = addedAt.find(folded); later != addedAt.end()) {
            added[later->second].text = KeyLine(key, value);
        } else {
            addedAt.emplace(folded, added.size());
            added.push_back({KeyLine(key, value), newline_});
        }
    }
    if (added.empty()) return;
    // All pending lines go in with one insert at BodyEnd, rather than one shift of the vector per
    // key.
    const size_t end = BodyEnd(header);
    if (end == lines_.size() && !lines_.empty() && !*lines_.back().end) lines_.back().end = newline_;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(end), std::make_move_iterator(added.begin()),
                  std::make_move_iterator(added.end()));
}

void IniText::Remove(std::string_view section, std::string_view key) {
    // Visits every section of that name. After an erase, i stays on the line that moved in and
    // next shrinks by one.
    for (size_t header = FindSection(section); header != npos; header = FindSection(section, header + 1)) {
        std::string_view name;
        size_t next = NextHeader(header);
        for (size_t i = header + 1; i < next;) {
            if (KeyName(lines_[i].text, name) && SameName(name, key)) {
                lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
                --next;
            } else {
                ++i;
            }
        }
    }
}

void IniText::ReplaceSection(std::string_view section,
                             const std::vector<std::pair<std::string, std::string>>& entries) {
    std::vector<std::string> body;
    body.reserve(entries.size());
    for (const auto& [key, value] : entries) body.push_back(KeyLine(key, value));
    const size_t header = FindSection(section);
    if (header == npos) {
        AppendSection(section, body);
        return;
    }
    // Keys of later sections of the same name would still be read: they go too.
    for (size_t later = FindSection(section, header + 1); later != npos; later = FindSection(section, header + 1))
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(later),
                     lines_.begin() + static_cast<std::ptrdiff_t>(NextHeader(later)));
    // Only the body up to BodyEnd is cleared, so blank lines before the next section stay after
    // the new entries.
    const size_t end = BodyEnd(header);
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(header + 1),
                 lines_.begin() + static_cast<std::ptrdiff_t>(end));
    // If the header is now the file's last line and lacks a break, it gets one so the first entry
    // starts on a new line.
    if (header + 1 == lines_.size() && !*lines_.back().end) lines_.back().end = newline_;
    std::vector<Line> inserted;
    inserted.reserve(body.size());
    for (std::string& line : body) inserted.push_back({std::move(line), newline_});
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(header + 1), inserted.begin(), inserted.end());
}

void IniText::RemoveSection(std::string_view section) {
    // Searches again from the same index after each erase, because the following lines have moved
    // up to it.
    for (size_t header = FindSection(section); header != npos; header = FindSection(section, header))
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(header),
                     lines_.begin() + static_cast<std::ptrdiff_t>(NextHeader(header)));
}

std::vector<std::pair<std::string, std::string>> IniText::Entries(std::string_view section) const {
    std::vector<std::pair<std::string, std::string>> entries;
    const size_t header = FindSection(section);
    if (header == npos) return entries;
    const size_t next = NextHeader(header);
    for (size_t i = header + 1; i < next; ++i) {
        std::string_view name;
        if (!KeyName(lines_[i].text, name)) continue;
        // The value is the trimmed text after the first '='. One pair of matching quotes around it
        // is removed, so ' "x y" ' gives x y. Only the first section of that name is read.
        std::string_view value = Trim(std::string_view(lines_[i].text).substr(lines_[i].text.find('=') + 1));
        if (value.size() >= 2 && value.front() == value.back() && (value.front() == '"' || value.front() == '\''))
            value = value.substr(1, value.size() - 2);
        entries.emplace_back(name, value);
    }
    return entries;
}

std::string IniText::Bytes() const {
    std::string out;
    size_t size = 0;
    // Two extra bytes per line cover the longest break, so the joins below need no reallocation.
    for (const Line& line : lines_) size += line.text.size() + 2;
    out.reserve(size);
    for (const Line& line : lines_) out.append(line.text).append(line.end);
    return out;
}
