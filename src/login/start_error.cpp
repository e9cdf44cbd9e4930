/*
 * Sorts the Windows error code from a failed program start into a StartError kind and builds the
 * log text from that kind. StartErrorForLog always goes through KindOfStartError, so the log and
 * the kind never disagree about a code.
 */
#include "login/start_error.h"

namespace {

// Codes that the toolchain's headers do not name.
constexpr DWORD kVirusInfected = 225, kVirusDeleted = 226, kElevationRequired = 740;

}  // namespace

// Several codes fold into one kind: a missing file, folder, network path or drive all read as
// kMissing. Any code not listed here, 0 included, falls to kOther.
StartError KindOfStartError(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_BAD_NETPATH:
        case ERROR_INVALID_DRIVE: return StartError::kMissing;
        case ERROR_BAD_FORMAT:
        case ERROR_BAD_EXE_FORMAT:
        case ERROR_INVALID_EXE_SIGNATURE:
        case ERROR_EXE_MACHINE_TYPE_MISMATCH:
        case ERROR_EXE_MARKED_INVALID: return StartError::kNotAnApplication;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case kVirusInfected:
        case kVirusDeleted:
        case ERROR_ACCESS_DISABLED_BY_POLICY: return StartError::kDenied;
        case kElevationRequired: return StartError::kNeedsAdmin;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
        case ERROR_COMMITMENT_LIMIT:
        case ERROR_NO_SYSTEM_RESOURCES: return StartError::kNoMemory;
        default: return StartError::kOther;
    }
}

std::wstring StartErrorForLog(DWORD error) {
    // Stays empty for kOther, so an unlisted code is logged as its bare number.
    // ERROR_ACCESS_DENIED (5) gives "5: access denied".
    const wchar_t* words = L"";
    switch (KindOfStartError(error)) {
        case StartError::kMissing: words = L": not found"; break;
        case StartError::kNotAnApplication: words = L": not a valid application"; break;
        case StartError::kDenied: words = L": access denied"; break;
        case StartError::kNeedsAdmin: words = L": asks for administrator rights"; break;
        case StartError::kNoMemory: words = L": not enough memory"; break;
        case StartError::kOther: break;
    }
    return std::to_wstring(error) + words;
}
