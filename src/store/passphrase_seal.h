// Bytes sealed under a passphrase: encrypted and authenticated so that only the passphrase opens
// them and any change to a single byte is found. Windows' own cryptography does the work (CNG):
// the key is derived from the passphrase's UTF-8 bytes with PBKDF2 and HMAC-SHA-256 over a
// random salt, the bytes are encrypted with AES-256 in GCM with a random nonce, and the header
// is authenticated with them.
//
// The sealed form, integers little-endian:
//   offset  size  what
//        0     8  the mark "CVLKSETS"
//        8     2  the format's version, 1
//       10     4  PBKDF2's iteration count
//       14    16  the salt
//       30    12  the nonce
//       42     n  the encrypted bytes (as many as the plain ones)
//     42+n    16  the authentication tag (over the header and the encrypted bytes)
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace seal {

inline constexpr char kMark[8] = {'C', 'V', 'L', 'K', 'S', 'E', 'T', 'S'};
inline constexpr uint16_t kVersion = 1;
inline constexpr size_t kHeaderSize = 42, kTagSize = 16;
// About half a second on an ordinary PC, as today's guidance for PBKDF2 with SHA-256 asks.
inline constexpr uint32_t kIterations = 600000;
// More than this in a header is refused before any key is derived: twice what this version writes,
// room for a later version's stronger count, while a changed header cannot keep the program busy
// for more than about a second.
inline constexpr uint32_t kMostIterations = 2 * kIterations;
// The shortest and the longest passphrase that are accepted (a longer one only costs time).
inline constexpr size_t kShortestPassphrase = 10, kLongestPassphrase = 256;

}  // namespace seal

struct SealProblem {
    enum class Kind {
        kNotOurs,                   // no mark: a file of another kind
        kOtherVersion,              // a version this program does not know
        kTruncated,                 // shorter than a header and a tag, or a header that makes no sense
        kWrongPassphraseOrChanged,  // the tag does not match: another passphrase, or a changed byte
        kNoCryptography,            // Windows' cryptography refused (a system without AES-GCM or PBKDF2)
    } kind;
    unsigned long status = 0;  // kNoCryptography: what the system said
};

// The sealed form of `plain` under the passphrase; a problem only when the system's cryptography
// fails (kNoCryptography).
std::variant<std::string, SealProblem> Seal(std::string_view plain, std::wstring_view passphrase,
                                            uint32_t iterations = seal::kIterations);
// What the header alone tells against opening the sealed form (no mark, too short, another
// version, an iteration count this version does not open); nothing when it may open. No key is
// derived: it answers at once.
std::optional<SealProblem> HeaderProblem(std::string_view sealed);
// The plain bytes of a sealed form, once the tag proved them whole and the passphrase right.
std::variant<std::string, SealProblem> Unseal(std::string_view sealed, std::wstring_view passphrase);

// Overwrites a secret's characters before its memory is given back.
void ClearSecret(std::wstring& secret);
void ClearSecret(std::string& secret);
