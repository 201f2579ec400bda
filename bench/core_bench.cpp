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

void BM_WriteMifFile(benchmark::State& state) {
    strip::Words columnWords;
    FillStrip(columnWords);
    const auto path = (std::filesystem::temp_directory_path() / "tolvane-bench.mif").string();
    for (auto _ : state) {
        if (!mif::WriteMifFile(path, "/home/ana/strips/font.bmp", columnWords)) state.SkipWithError("write failed");
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_WriteMifFile);

}  // namespace

BENCHMARK_MAIN();
