// The strip as the preview shows it and as the memory image holds it, from the
// file bytes on, so that a byte, bit, row or column order fault shows.

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "strip/column_words.h"
#include "strip/preview.h"
#include "strip/strip_file.h"
#include "strip_fixture.h"
#include "temp_dir.h"

namespace {

using fixture::Bytes;
using strip::Word;

struct StripCase {
    const char* name;
    unsigned char fill;                    // every pixel-data byte before `draw`
    std::function<void(Bytes&)> draw;      // marks the case's pixels
    Word otherWords;                       // column words not listed below
    std::map<int, Word> columnWords;
};

void Nothing(Bytes&) {}
void Black(Bytes& d, int x, int y) { fixture::SetPixel(d, x, y, 0); }

const StripCase kCases[] = {
    {"AllOnes", 0xFF, Nothing, 0x0000, {}},
    {"AllZeros", 0x00, Nothing, 0xFFFF, {}},
    {"SinglePixelInTheMiddle", 0xFF, [](Bytes& d) { Black(d, 17, 3); }, 0x0000, {{17, 0x0008}}},
    {"TopLeftCorner", 0xFF, [](Bytes& d) { Black(d, 0, 0); }, 0x0000, {{0, 0x0001}}},
    {"BottomLeftCornerIsByteZero", 0xFF, [](Bytes& d) { d[0] = 0x7F; }, 0x0000, {{0, 0x8000}}},
    {"FirstPixelOfCellOneBottomRow", 0xFF, [](Bytes& d) { d[2] = 0x7F; }, 0x0000, {{16, 0x8000}}},
    {"LastColumnTopAndBottom", 0xFF, [](Bytes& d) { d[1023] = d[63] = 0xFE; }, 0x0000, {{511, 0x8001}}},
    {"TopRowAllBlack", 0xFF, [](Bytes& d) { for (int x = 0; x < 512; ++x) Black(d, x, 0); }, 0x0001, {}},
    {"FullColumn", 0xFF, [](Bytes& d) { for (int y = 0; y < 16; ++y) Black(d, 100, y); }, 0x0000, {{100, 0xFFFF}}},
    {"BottomRowLowBytesFirst", 0xFF, [](Bytes& d) { d[0] = 0x80; d[1] = 0x01; }, 0x0000,
     {{1, 0x8000}, {2, 0x8000}, {3, 0x8000}, {4, 0x8000}, {5, 0x8000}, {6, 0x8000}, {7, 0x8000},
      {8, 0x8000}, {9, 0x8000}, {10, 0x8000}, {11, 0x8000}, {12, 0x8000}, {13, 0x8000}, {14, 0x8000}}},
    {"TopRowByteOrder", 0xFF, [](Bytes& d) { d[960] = 0x12; d[961] = 0x34; }, 0x0000,
     {{0, 1}, {1, 1}, {2, 1}, {4, 1}, {5, 1}, {7, 1}, {8, 1}, {9, 1}, {12, 1}, {14, 1}, {15, 1}}},
};

std::map<int, Word> Diagonal() {
    std::map<int, Word> words;
    for (int k = 0; k < 16; ++k) words[80 + k] = static_cast<Word>(1u << k);
    return words;
}

std::map<int, Word> BoxOutline() {
    std::map<int, Word> words{{0, 0xFFFF}, {15, 0xFFFF}};
    for (int x = 1; x < 15; ++x) words[x] = 0x8001;
    return words;
}

const StripCase kShapes[] = {
    {"DiagonalInCellFive", 0xFF, [](Bytes& d) { for (int k = 0; k < 16; ++k) Black(d, 80 + k, k); }, 0x0000,
     Diagonal()},
    {"BoxOutlineInCellZero", 0xFF,
     [](Bytes& d) {
         for (int i = 0; i < 16; ++i) {
             Black(d, i, 0); Black(d, i, 15); Black(d, 0, i); Black(d, 15, i);
         }
     },
     0x0000, BoxOutline()},
};

class StripThroughFile : public testing::TestWithParam<StripCase> {
protected:
    // Loads the case's strip file into zeroed buffers, as a first load does.
    void SetUp() override {
        pixelData_ = Bytes(1024, GetParam().fill);
        GetParam().draw(pixelData_);
        const std::string path = dir_ / "strip.bmp";
        fixture::WriteFile(path, fixture::StripFile(pixelData_));
        ASSERT_TRUE(strip::LoadStripFile(path, stripWords_));
    }

    fixture::TempDir dir_;
    Bytes pixelData_;
    strip::Words stripWords_ = {};
};

TEST_P(StripThroughFile, ColumnWordsHoldTheBlackPixels) {
    strip::Words columnWords;
    std::fill(std::begin(columnWords), std::end(columnWords), 0x5A5A);  // every word must be overwritten
    strip::BuildColumnWords(stripWords_, columnWords);
    for (int x = 0; x < 512; ++x) {
        const auto listed = GetParam().columnWords.find(x);
        const Word expected = listed == GetParam().columnWords.end() ? GetParam().otherWords : listed->second;
        EXPECT_EQ(columnWords[x], expected) << "column " << x;
    }
}

TEST_P(StripThroughFile, PreviewPaintsValueOneWhiteAndZeroBlack) {
    int painted = 0;
    strip::WalkPreview(stripWords_, [&](int x, int y, unsigned long colour) {
        const unsigned long expected = fixture::PixelValue(pixelData_, x, y) ? strip::kWhite : strip::kBlack;
        EXPECT_EQ(colour, expected) << "pixel " << x << ", " << y;
        ++painted;
    });
    EXPECT_EQ(painted, 8192);
}

INSTANTIATE_TEST_SUITE_P(Cases, StripThroughFile, testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });
INSTANTIATE_TEST_SUITE_P(Shapes, StripThroughFile, testing::ValuesIn(kShapes),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(ColumnWords, DependOnTheStripAloneSoALoadTwiceGivesTheSameWords) {
    strip::Words stripWords;
    for (int i = 0; i < 512; ++i) stripWords[i] = static_cast<Word>(i * 40503u);
    strip::Words first = {}, second;
    std::fill(std::begin(second), std::end(second), 0xFFFF);
    strip::BuildColumnWords(stripWords, first);
    strip::BuildColumnWords(stripWords, second);
    EXPECT_TRUE(std::equal(std::begin(first), std::end(first), std::begin(second)));
}

}  // namespace
