// The key derivation of a settings export (PBKDF2 with HMAC-SHA-256 at the export's iteration
// count, in Windows' CNG) beside its target of about half a second on an ordinary PC. Beside it,
// the same at twice the count, which must take about twice as long (the figure measures the
// derivation, not the rest of the sealing), and a seal at one iteration (the rest alone).
#include <chrono>
#include <string>

#include "bench_util.h"
#include "store/passphrase_seal.h"

namespace {

double SealMilliseconds(const std::string& plain, uint32_t iterations) {
    std::vector<double> ms;
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const auto sealed = Seal(plain, L"lange Nacht in Emain", iterations);
        ms.push_back(bench::Milliseconds(std::chrono::steady_clock::now() - start));
        if (!std::holds_alternative<std::string>(sealed)) return -1;
    }
    return bench::Median(ms);
}

}  // namespace

int main() {
    const std::string plain(64 * 1024, 'x');  // a settings file of a player with many QuickLogins
    const double once = SealMilliseconds(plain, 1), full = SealMilliseconds(plain, seal::kIterations),
                 twice = SealMilliseconds(plain, 2 * seal::kIterations);
    if (once < 0 || full < 0 || twice < 0) {
        std::printf("Windows' cryptography refused the seal\n");
        return 1;
    }
    std::printf(
        "| Export's key derivation, %u iterations (median of 5; a 64 KiB file) | %.0f ms | target about 500 ms "
        "| %.2f× |\n",
        seal::kIterations, full, full / 500);
    std::printf(
        "| The same at twice the iterations; a seal at one iteration | %.0f ms | %.1f ms | %.2f× of the above |\n",
        twice, once, full > 0 ? twice / full : 0.0);
    return 0;
}
