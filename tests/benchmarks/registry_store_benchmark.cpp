// Time of starting on a wide settings store within every limit (20 keys of
// 512 levels of 255 characters, 2.6 MB) and writing one value to it, as a
// start of the program does. Run: build/tests/registry_store_benchmark; the
// label gives the figure of the store that wrote every key's full path.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/system/internal_registry_format.h"
#include "platform/testing/registry_capture.h"
#include "platform/win.h"

namespace {

std::string wideStore()
{
    using namespace tubrix_platform::shellarea;
    std::string text = "tubrix registry 1\n";
    for (int k = 0; k < 20; ++k) {
        text += "K :HKEY_CURRENT_USER";
        for (std::size_t level = 0; level < REGISTRY_DEPTH_MAX; ++level)
            text += "\\" + std::string(REGISTRY_KEY_NAME_MAX - 3, static_cast<char>('a' + k)) +
                    std::to_string(100 + level);
        text += "\nV :v 1 :" + std::to_string(k) + "%00\n";
    }
    return text;
}

void WideStoreStartAndOneWrite(benchmark::State& state)
{
    char pattern[] = "/tmp/tubrix-bench-XXXXXX";
    const std::string folder = mkdtemp(pattern) ? pattern : "/tmp";
    const std::string path = folder + "/registry";
    const std::string text = wideStore();
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream(path, std::ios::binary) << text;
        state.ResumeTiming();
        tubrix_test::useRegistryFile(path);
        HKEY key = nullptr;
        RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Tubrix\\Options", 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE, nullptr, &key, nullptr);
        RegSetValueExA(key, "PrintBW", 0, REG_SZ, reinterpret_cast<const BYTE*>("1"), 2);
        RegCloseKey(key);
    }
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / (1 << 20);
    state.SetLabel("reference before: 28 s CPU and 1.27 GB at start, never rewritten");
    tubrix_test::useMemoryRegistry();
    std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(WideStoreStartAndOneWrite)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
