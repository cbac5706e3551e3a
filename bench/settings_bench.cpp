// Benchmarks of the settings store on a 5 MB REGEDIT4 file of 100,000 keys: one read of a value
// and one write, each next to a plain read of the same file measured in the same run.
#include "platform/settings_store.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace quv {
namespace {

constexpr int kKeys = 100'000;

// The file, written once for the whole run.
class BigSettingsFile
{
public:
    BigSettingsFile()
    {
        QByteArray text = "REGEDIT4\r\n\r\n";
        for (int k = 0; k < kKeys; ++k) {
            text += "[HKEY_CURRENT_USER\\Software\\Vendor" + QByteArray::number(k % 97) +
                    "\\Product" + QByteArray::number(k) +
                    "]\r\n\"Path\"=\"C:\\\\Program Files\\\\Product\"\r\n\r\n";
        }
        QFile file(path());
        file.open(QIODevice::WriteOnly);
        file.write(text);
    }
    QString path() const { return m_dir.filePath(QStringLiteral("user.reg")); }
    // The key in the middle of the file.
    static QString middleKey()
    {
        return QStringLiteral("Software\\Vendor%1\\Product%2").arg(kKeys / 2 % 97).arg(kKeys / 2);
    }

private:
    QTemporaryDir m_dir;
};

const BigSettingsFile& bigFile()
{
    static const BigSettingsFile file;
    return file;
}

// The anchor: the median time of reading the whole file into memory, in seconds.
double plainReadSeconds()
{
    static const double seconds = [] {
        std::vector<double> times;
        for (int k = 0; k < 21; ++k) {
            const auto start = std::chrono::steady_clock::now();
            QFile file(bigFile().path());
            file.open(QIODevice::ReadOnly);
            benchmark::DoNotOptimize(file.readAll().size());
            times.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        std::nth_element(times.begin(), times.begin() + 10, times.end());
        return times[10];
    }();
    return seconds;
}

// Runs `step` as the benchmark and reports its time per iteration as a multiple of the anchor.
template <typename Step> void againstPlainRead(benchmark::State& state, Step step)
{
    const double anchor = plainReadSeconds();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        step();
    const double each =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
        double(state.iterations());
    state.counters["plain_read_ms"] = anchor * 1000;
    state.counters["x_plain_read"] = each / anchor;
    state.SetBytesProcessed(std::int64_t(state.iterations()) * QFile(bigFile().path()).size());
}

void BM_SettingsRead5MB(benchmark::State& state)
{
    const SettingsStore store(bigFile().path());
    againstPlainRead(state, [&] {
        const auto key = store.openKey(BigSettingsFile::middleKey(), false);
        benchmark::DoNotOptimize(key->readString(QStringLiteral("Path")));
    });
}
BENCHMARK(BM_SettingsRead5MB)->Unit(benchmark::kMillisecond);

void BM_SettingsWrite5MB(benchmark::State& state)
{
    SettingsKey key =
        SettingsStore(bigFile().path()).openKey(BigSettingsFile::middleKey(), false).value();
    int n = 0;
    againstPlainRead(state, [&] {
        benchmark::DoNotOptimize(key.writeString(QStringLiteral("Path"), QString::number(++n)));
    });
}
BENCHMARK(BM_SettingsWrite5MB)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quv
