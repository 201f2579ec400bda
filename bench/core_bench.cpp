// The three steps of a conversion, each on its own.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "mif/mif_writer.h"
#include "strip/column_words.h"
#include "strip/preview.h"

namespace {

void FillStrip(strip::Words& words) {
    for (std::size_t i = 0; i < strip::kWordCount; ++i) words[i] = static_cast<strip::Word>(i * 40503u);
}

void BM_BuildColumnWords(benchmark::State& state) {
    strip::Words stripWords, columnWords;
    FillStrip(stripWords);
    for (auto _ : state) {
        strip::BuildColumnWords(stripWords, columnWords);
        benchmark::DoNotOptimize(columnWords);
    }
}
BENCHMARK(BM_BuildColumnWords);

void BM_WalkPreviewIntoBuffer(benchmark::State& state) {
    strip::Words stripWords;
    FillStrip(stripWords);
    static unsigned long image[strip::kHeight][strip::kWidth];
    for (auto _ : state) {
        strip::WalkPreview(stripWords, [](int x, int y, unsigned long colour) { image[y][x] = colour; });
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_WalkPreviewIntoBuffer);

const char kSource[] = "/home/ana/strips/font.bmp";

std::string BenchPath() { return (std::filesystem::temp_directory_path() / "tolvane-bench.mif").string(); }

void BM_FormatMif(benchmark::State& state) {
    strip::Words columnWords;
    FillStrip(columnWords);
    for (auto _ : state) benchmark::DoNotOptimize(mif::FormatMif(kSource, columnWords));
}
BENCHMARK(BM_FormatMif);

// The yardstick for the replace: truncating the old file and writing over it,
// which a failure or a second writer can leave half done.
void BM_WriteMifInPlace(benchmark::State& state) {
    strip::Words columnWords;
    FillStrip(columnWords);
    const std::string path = BenchPath();
    for (auto _ : state) {
        const std::string text = mif::FormatMif(kSource, columnWords);
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file || std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fclose(file) != 0) {
            state.SkipWithError("write failed");
        }
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_WriteMifInPlace)->UseRealTime();

// Over an existing file, as a rebuild does: temporary file, sync, rename.
void BM_WriteMifFile(benchmark::State& state) {
    strip::Words columnWords;
    FillStrip(columnWords);
    const std::string path = BenchPath();
    for (auto _ : state) {
        if (!mif::WriteMifFile(path, kSource, columnWords)) state.SkipWithError("write failed");
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_WriteMifFile)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
