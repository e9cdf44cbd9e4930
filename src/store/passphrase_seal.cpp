/*
 * Seal builds the header in place at the front of its output, fills the salt and nonce with random
 * bytes, derives a key from the passphrase, encrypts straight after the header and writes the tag
 * at the end. Unseal first lets HeaderProblem reject a form by its header alone. It then derives
 * the key from the stored salt and count and decrypts, so a wrong passphrase and a changed byte
 * both surface as a tag mismatch. Provider and GcmKey tie each CNG handle to a scope, and GcmKey
 * clears the derived key bytes once the key object exists. AuthInfo gives encryption and
 * decryption the same nonce and the same authenticated header.
 */
#include "store/passphrase_seal.h"

#include <windows.h>
#include <bcrypt.h>

#include <array>
#include <cstring>

#include "store/file_encoding.h"

namespace {

using Kind = SealProblem::Kind;

// The sizes match the header table: the 16-byte salt at 14 ends at 30, where the 12-byte nonce
// starts, and 30 + 12 = 42 is kHeaderSize.
constexpr size_t kSaltSize = 16, kNonceSize = 12, kKeySize = 32;
// Where the header's fields stand (see passphrase_seal.h).
constexpr size_t kVersionAt = 8, kIterationsAt = 10, kSaltAt = 14, kNonceAt = 30;
// BCryptDecrypt's answer when the tag does not match.
constexpr NTSTATUS kAuthTagMismatch = static_cast<NTSTATUS>(0xC000A002L);

// An NTSTATUS with its severity bit set is negative, so an error status fails this test while
// success and informational statuses pass.
bool Failed(NTSTATUS status) { return status < 0; }

// An algorithm provider, closed with its scope.
class Provider {
public:
    // Nothing is thrown: the status is kept and the handle stays null, so callers check status()
    // before they use get().
    Provider(const wchar_t* algorithm, ULONG flags) {
        status_ = BCryptOpenAlgorithmProvider(&handle_, algorithm, nullptr, flags);
    }
    ~Provider() {
        // Only a handle that was opened is closed.
        if (handle_) BCryptCloseAlgorithmProvider(handle_, 0);
    }
    Provider(const Provider&) = delete;
    Provider& operator=(const Provider&) = delete;
    BCRYPT_ALG_HANDLE get() const { return handle_; }
    NTSTATUS status() const { return status_; }

private:
    BCRYPT_ALG_HANDLE handle_ = nullptr;
    NTSTATUS status_ = 0;
};

// An AES-256 key in GCM, made from the derived key bytes (which are cleared at once).
class GcmKey {
public:
    // aes_ is built first, and each later step runs only if the one before it succeeded. The key
    // bytes are zeroed whatever happened, so the derived key does not outlive construction.
    explicit GcmKey(std::array<unsigned char, kKeySize>& bytes) : aes_(BCRYPT_AES_ALGORITHM, 0) {
        status_ = aes_.status();
        if (!Failed(status_))
            status_ = BCryptSetProperty(aes_.get(), BCRYPT_CHAINING_MODE,
                                        reinterpret_cast<PUCHAR>(const_cast<wchar_t*>(BCRYPT_CHAIN_MODE_GCM)),
                                        sizeof(BCRYPT_CHAIN_MODE_GCM), 0);
        if (!Failed(status_))
            status_ = BCryptGenerateSymmetricKey(aes_.get(), &key_, nullptr, 0, bytes.data(), kKeySize, 0);
        SecureZeroMemory(bytes.data(), bytes.size());
    }
    // The destructor body runs before the member aes_ is destroyed, so the key object goes before
    // the provider it was made from.
    ~GcmKey() {
        if (key_) BCryptDestroyKey(key_);
    }
    GcmKey(const GcmKey&) = delete;
    GcmKey& operator=(const GcmKey&) = delete;
    BCRYPT_KEY_HANDLE get() const { return key_; }
    NTSTATUS status() const { return status_; }

private:
    Provider aes_;
    BCRYPT_KEY_HANDLE key_ = nullptr;
    NTSTATUS status_ = 0;
};

// The key from the passphrase: PBKDF2 with HMAC-SHA-256.
NTSTATUS DeriveKey(std::wstring_view passphrase, const unsigned char* salt, uint32_t iterations,
                   std::array<unsigned char, kKeySize>& key) {
    // Opened with the HMAC flag, the SHA-256 provider serves as PBKDF2's pseudo-random function.
    const Provider hmac(BCRYPT_SHA256_ALGORITHM, BCRYPT_ALG_HANDLE_HMAC_FLAG);
    if (Failed(hmac.status())) return hmac.status();
    // The passphrase becomes UTF-8 bytes before derivation, so the same characters give the same
    // key whatever code page the system uses; the copy is cleared right after.
    std::string secret = ToCodePage(passphrase, CP_UTF8);
    const NTSTATUS status =
        BCryptDeriveKeyPBKDF2(hmac.get(), reinterpret_cast<PUCHAR>(secret.data()), static_cast<ULONG>(secret.size()),
                              const_cast<PUCHAR>(salt), kSaltSize, iterations, key.data(), kKeySize, 0);
    ClearSecret(secret);
    return status;
}

// Seal and Unseal both build their mode info here, so they agree: the nonce comes from offset 30
// and all 42 header bytes are authenticated data. A changed version, count or salt therefore makes
// the tag fail. The struct points into header and tag, so both must outlive the cipher call.
BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO AuthInfo(const unsigned char* header, unsigned char* tag) {
    BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO info;
    BCRYPT_INIT_AUTH_MODE_INFO(info);
    info.pbNonce = const_cast<PUCHAR>(header + kNonceAt);
    info.cbNonce = kNonceSize;
    info.pbAuthData = const_cast<PUCHAR>(header);
    info.cbAuthData = seal::kHeaderSize;
    info.pbTag = tag;
    info.cbTag = seal::kTagSize;
    return info;
}

// Lowest byte first: 600000 (0x927C0) in 4 bytes becomes C0 27 09 00.
void PutLittleEndian(unsigned char* at, uint32_t value, size_t bytes) {
    for (size_t i = 0; i < bytes; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

// The inverse of PutLittleEndian for up to 4 bytes: C0 27 09 00 reads back as 600000.
uint32_t GetLittleEndian(const unsigned char* at, size_t bytes) {
    uint32_t value = 0;
    for (size_t i = 0; i < bytes; ++i) value |= static_cast<uint32_t>(at[i]) << (8 * i);
    return value;
}

}  // namespace

std::variant<std::string, SealProblem> Seal(std::string_view plain, std::wstring_view passphrase, uint32_t iterations) {
    // One buffer holds the whole form: 42 header bytes, as many encrypted bytes as plain ones, and
    // 16 tag bytes. An empty plain gives 58 bytes.
    std::string sealed(seal::kHeaderSize + plain.size() + seal::kTagSize, '\0');
    auto* header = reinterpret_cast<unsigned char*>(sealed.data());
    std::memcpy(header, seal::kMark, sizeof(seal::kMark));
    PutLittleEndian(header + kVersionAt, seal::kVersion, 2);
    PutLittleEndian(header + kIterationsAt, iterations, 4);
    // Salt and nonce lie next to each other (offsets 14 to 42), so one call fills both with fresh
    // random bytes.
    NTSTATUS status =
        BCryptGenRandom(nullptr, header + kSaltAt, kSaltSize + kNonceSize, BCRYPT_USE_SYSTEM_PREFERRED_RNG);
    if (Failed(status)) return SealProblem{Kind::kNoCryptography, static_cast<unsigned long>(status)};
    std::array<unsigned char, kKeySize> keyBytes{};
    // The salt is read back from the header that was just filled, so the key depends on exactly
    // what is stored.
    status = DeriveKey(passphrase, header + kSaltAt, iterations, keyBytes);
    if (Failed(status)) return SealProblem{Kind::kNoCryptography, static_cast<unsigned long>(status)};
    const GcmKey key(keyBytes);
    if (Failed(key.status())) return SealProblem{Kind::kNoCryptography, static_cast<unsigned long>(key.status())};
    // BCryptEncrypt writes the tag here, directly after the encrypted bytes.
    unsigned char* tag = header + seal::kHeaderSize + plain.size();
    BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO info = AuthInfo(header, tag);
    ULONG written = 0;
    status = BCryptEncrypt(key.get(), reinterpret_cast<PUCHAR>(const_cast<char*>(plain.data())),
                           static_cast<ULONG>(plain.size()), &info, nullptr, 0, header + seal::kHeaderSize,
                           static_cast<ULONG>(plain.size()), &written, 0);
    // GCM adds no padding, so any count other than exactly plain.size() bytes out counts as
    // failure.
    if (Failed(status) || written != plain.size())
        return SealProblem{Kind::kNoCryptography, static_cast<unsigned long>(status)};
    return sealed;
}

std::optional<SealProblem> HeaderProblem(std::string_view sealed) {
    // The mark is checked before the length is compared with a header, so a short file of another
    // kind reads as kNotOurs and not as kTruncated.
    if (sealed.size() < sizeof(seal::kMark) || std::memcmp(sealed.data(), seal::kMark, sizeof(seal::kMark)) != 0)
        return SealProblem{Kind::kNotOurs};
    // Past this check the size is at least 58, so Unseal's length subtraction cannot go below
    // zero.
    if (sealed.size() < seal::kHeaderSize + seal::kTagSize) return SealProblem{Kind::kTruncated};
    const auto* header = reinterpret_cast<const unsigned char*>(sealed.data());
    if (GetLittleEndian(header + kVersionAt, 2) != seal::kVersion) return SealProblem{Kind::kOtherVersion};
    // A count beyond this version's margin: a later version's, or a changed header. Either way
    // it is not derived, so that no file can keep the program busy.
    const uint32_t iterations = GetLittleEndian(header + kIterationsAt, 4);
    // A count of zero is refused along with the ones that are too large; 1200000 is the highest
    // count accepted.
    if (iterations == 0 || iterations > seal::kMostIterations) return SealProblem{Kind::kOtherVersion};
    return std::nullopt;
}

std::variant<std::string, SealProblem> Unseal(std::string_view sealed, std::wstring_view passphrase) {
    // No key is derived for a form that the header already rules out.
    if (std::optional<SealProblem> problem = HeaderProblem(sealed)) return *problem;
    const auto* header = reinterpret_cast<const unsigned char*>(sealed.data());
    const uint32_t iterations = GetLittleEndian(header + kIterationsAt, 4);
    std::array<unsigned char, kKeySize> keyBytes{};
    NTSTATUS status = DeriveKey(passphrase, header + kSaltAt, iterations, keyBytes);
    if (Failed(status)) return SealProblem{Kind::kNoCryptography, static_cast<unsigned long>(status)};
    const GcmKey key(keyBytes);
    if (Failed(key.status())) return SealProblem{Kind::kNoCryptography, static_cast<unsigned long>(key.status())};
    // Example: a 100-byte form holds 100 - 42 - 16 = 42 encrypted bytes, and its tag starts at
    // offset 84.
    const size_t length = sealed.size() - seal::kHeaderSize - seal::kTagSize;
    // The tag is copied into an array of its own because AuthInfo takes a writable tag pointer,
    // while the sealed bytes are only a view.
    std::array<unsigned char, seal::kTagSize> tag{};
    std::memcpy(tag.data(), header + seal::kHeaderSize + length, seal::kTagSize);
    BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO info = AuthInfo(header, tag.data());
    std::string plain(length, '\0');
    ULONG written = 0;
    status = BCryptDecrypt(key.get(), const_cast<PUCHAR>(header + seal::kHeaderSize), static_cast<ULONG>(length), &info,
                           nullptr, 0, reinterpret_cast<PUCHAR>(plain.data()), static_cast<ULONG>(length), &written, 0);
    if (Failed(status)) {
        // Nothing of what did not prove whole stays in memory.
        ClearSecret(plain);
        // Only the tag-mismatch status means a wrong passphrase or changed bytes; any other
        // failure is reported with the system's status.
        return SealProblem{status == kAuthTagMismatch ? Kind::kWrongPassphraseOrChanged : Kind::kNoCryptography,
                           static_cast<unsigned long>(status)};
    }
    return plain;
}

void ClearSecret(std::wstring& secret) {
    // The size counts characters, so it is multiplied by the width of wchar_t to cover every byte.
    SecureZeroMemory(secret.data(), secret.size() * sizeof(wchar_t));
    secret.clear();
}

void ClearSecret(std::string& secret) {
    SecureZeroMemory(secret.data(), secret.size());
    secret.clear();
}
