// The key derivation of a settings export (PBKDF2 with HMAC-SHA-256 at the export's iteration
// count, in Windows' CNG) beside its target of about half a second on an ordinary PC. Beside it,
// the same at twice the count, which must take about twice as long (the figure measures the
// derivation, not the rest of the sealing), and a seal at one iteration (the rest alone). Then the
// running program: an import's derivation on its worker, from OK to the answer, beside how long
// the tray took to answer a message meanwhile (probed without pause from outside).
#include <algorithm>
#include <chrono>
#include <string>

#include "bench_util.h"
#include "forms/config/settings_transfer_frm.h"
#include "store/passphrase_seal.h"
#include "store/settings_transfer.h"
#include "support/automation.h"
#include "support/temp_dir.h"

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

// The running program asked to import an export sealed at this version's count, answered with a
// wrong passphrase (so that the window stays for the next round): the time from OK to the answer,
// and the tray's answer times meanwhile. False when the program did not get that far.
bool ImportBesideTheTray() {
    using namespace std::chrono;
    testing_support::TempDir between;
    const std::wstring file = between / L"bench.corvalink";
    {
        testing_support::TempDir from;
        testing_support::WriteBytes(from / L"Corvalink.dat", "[accounts]\r\n" + uia::AccountLine(L"acc1", L"secret12"));
        Settings exported(from / L"Corvalink.dat");
        if (!ExportSettings(exported, L"lange Nacht in Emain", file, OwnFilesOf(exported, L"")).ok()) return false;
    }
    uia::ProgramFolder folder;
    folder.Write(L"Corvalink.dat", "[accounts]\r\n" + uia::AccountLine(L"acc1", L"secret12") +
                                       "[help]\r\n1=0\r\n[quicklogin]\r\n" +
                                       uia::QuickLoginLine(0, L"Aldwin,LYONESSE,Albion,acc1,Main"));
    uia::RunningProgram program = uia::RunningProgram::Start(folder);
    const HWND tray = uia::WaitForTrayWindow(program.pid());
    if (!tray) return false;
    uia::RunningProgram::Start(folder, L"/import \"" + file + L"\"").WaitForExit();
    const HWND asking = uia::WaitForWindow(program.pid(), L"#32770", L"Corvalink :: Einstellungen importieren");
    if (!asking) return false;
    std::vector<double> derivations, answers;
    for (int round = 0; round < 3; ++round) {
        uia::SetTextOf(GetDlgItem(asking, settings_transfer_frm::PassTxt[0]), L"Kurze Nacht in Emain");
        const auto ok = steady_clock::now();
        PostMessageW(asking, WM_COMMAND, MAKEWPARAM(settings_transfer_frm::OkCmd, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(asking, settings_transfer_frm::OkCmd)));
        HWND box = nullptr;
        while (!box && steady_clock::now() - ok < seconds(60)) {
            const auto asked = steady_clock::now();
            DWORD_PTR result = 0;
            SendMessageTimeoutW(tray, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result);
            answers.push_back(bench::Milliseconds(steady_clock::now() - asked));
            box = uia::WaitForMessageBox(program.pid(), milliseconds(0));
        }
        if (!box) return false;
        derivations.push_back(bench::Milliseconds(steady_clock::now() - ok));
        uia::PressButton(box, IDOK);
    }
    std::sort(answers.begin(), answers.end());
    std::printf(
        "| Import's key derivation on its worker in the running program, %u iterations, OK to the answer "
        "(median of 3) | %.0f ms | the tray answered %zu probes meanwhile: median %.1f ms, slowest %.1f ms | "
        "%.3f× |\n",
        seal::kIterations, bench::Median(derivations), answers.size(), answers[answers.size() / 2], answers.back(),
        answers.back() / bench::Median(derivations));
    return true;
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
    if (!ImportBesideTheTray()) {
        std::printf("the running program's import did not get as far as its answer\n");
        return 1;
    }
    return 0;
}
