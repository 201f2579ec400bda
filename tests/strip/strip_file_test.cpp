// Loading takes the bytes from offset 62 as they are, however long or short the file.

#include <gtest/gtest.h>

#include <algorithm>

#include "strip/strip_file.h"
#include "strip_fixture.h"
#include "temp_dir.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

using fixture::Bytes;
using strip::Word;

class StripFileLoad : public testing::Test {
protected:
    void SetUp() override { std::fill(std::begin(words_), std::end(words_), 0x1234); }

    // Loads a file of `bytes` over a strip of words 0x1234.
    bool Load(const Bytes& bytes) {
        fixture::WriteFile(path_, bytes);
        return strip::LoadStripFile(path_, words_);
    }

    void ExpectWordsFrom(int first, Word value) {
        for (int i = first; i < 512; ++i) ASSERT_EQ(words_[i], value) << "word " << i;
    }

    fixture::TempDir dir_;
    const std::string path_ = dir_ / "strip.bmp";
    strip::Words words_;
};

// Pixel-data byte k of value (k * 7 + 3) mod 256: every position distinct enough
// that a shifted or swapped byte shows.
Bytes Pattern(std::size_t count) {
    Bytes bytes(count);
    for (std::size_t k = 0; k < count; ++k) bytes[k] = static_cast<unsigned char>(k * 7 + 3);
    return bytes;
}

Bytes WithHeader(const Bytes& pixelData) {
    Bytes file(62 + pixelData.size(), 0xEE);
    std::copy(pixelData.begin(), pixelData.end(), file.begin() + 62);
    return file;
}

TEST_F(StripFileLoad, FullStripFillsEveryWordFirstByteLow) {
    const Bytes data = Pattern(1024);
    ASSERT_TRUE(Load(fixture::StripFile(data)));
    for (int i = 0; i < 512; ++i) ASSERT_EQ(words_[i], data[2 * i] | data[2 * i + 1] << 8) << "word " << i;
}

TEST_F(StripFileLoad, BytesPastTheStripAreNotRead) {
    Bytes file = fixture::StripFile(Bytes(1024, 0x00));
    file.resize(4096, 0xAA);
    ASSERT_TRUE(Load(file));
    ExpectWordsFrom(0, 0x0000);
}

TEST_F(StripFileLoad, FilesEndingAtOrBeforeThePixelDataChangeNothing) {
    for (const std::size_t size : {0u, 1u, 61u, 62u}) {
        SCOPED_TRACE(size);
        ASSERT_TRUE(Load(Bytes(size, 0xAB)));
        ExpectWordsFrom(0, 0x1234);
    }
}

TEST_F(StripFileLoad, OddCountReplacesOnlyTheLowHalfOfTheLastWord) {
    ASSERT_TRUE(Load(WithHeader({0xAB})));
    EXPECT_EQ(words_[0], 0x12AB);
    ExpectWordsFrom(1, 0x1234);

    ASSERT_TRUE(Load(WithHeader({0xAB, 0xCD, 0xEF})));
    EXPECT_EQ(words_[0], 0xCDAB);
    EXPECT_EQ(words_[1], 0x12EF);
    ExpectWordsFrom(2, 0x1234);
}

TEST_F(StripFileLoad, ShortFileAfterAFullOneKeepsTheRest) {
    ASSERT_TRUE(Load(fixture::StripFile(Bytes(1024, 0xFF))));
    ASSERT_TRUE(Load(WithHeader(Bytes(100, 0x00))));
    ExpectWordsFrom(50, 0xFFFF);
    EXPECT_EQ(words_[49], 0x0000);
}

TEST_F(StripFileLoad, LineEndAndEndOfFileBytesAreStoredLikeAnyOther) {
    ASSERT_TRUE(Load(WithHeader({0x0D, 0x0A, 0x1A, 0x0D, 0x0A, 0x0A})));
    EXPECT_EQ(words_[0], 0x0A0D);
    EXPECT_EQ(words_[1], 0x0D1A);
    EXPECT_EQ(words_[2], 0x0A0A);
    ExpectWordsFrom(3, 0x1234);
}

TEST_F(StripFileLoad, WhatCannotBeOpenedChangesNothing) {
    EXPECT_FALSE(strip::LoadStripFile(dir_ / "missing.bmp", words_));
    EXPECT_FALSE(strip::LoadStripFile(dir_.path(), words_));
    EXPECT_FALSE(strip::LoadStripFile("", words_));
    ExpectWordsFrom(0, 0x1234);
}

#ifndef _WIN32
TEST_F(StripFileLoad, FifoIsRefusedWithoutBlocking) {
    const std::string fifo = dir_ / "strip.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(strip::LoadStripFile(fifo, words_));
    EXPECT_FALSE(strip::LoadStripFile("/dev/zero", words_));
    ExpectWordsFrom(0, 0x1234);
}
#endif

}  // namespace
