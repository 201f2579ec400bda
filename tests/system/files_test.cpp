#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "system/files.h"
#include "strip_fixture.h"
#include "temp_dir.h"

#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

using fixture::Bytes;
using fixture::ReadText;

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class FileIdentity : public testing::Test {
protected:
    fixture::TempDir dir_;
    void SetUp() override {
        std::filesystem::create_directory(dir_ / "sub");
        fixture::WriteFile(dir_ / "g.bmp", Bytes{'B', 'M'});
        fixture::WriteFile(dir_ / "other.bmp", Bytes{'B', 'M'});
    }
};

TEST_F(FileIdentity, EveryNameOfAFileGivesTheSameIdentity) {
    const auto original = sys::IdentifyFile(dir_ / "g.bmp");
    ASSERT_TRUE(original.has_value());
    std::vector<std::string> names = {dir_ / "./g.bmp", dir_ / "sub/../g.bmp", dir_.path() + "//g.bmp"};
#ifdef _WIN32
    names.push_back(dir_ / "G.BMP");
    std::string backslashes = dir_ / "g.bmp";
    std::replace(backslashes.begin(), backslashes.end(), '/', '\\');
    names.push_back(backslashes);
#else
    ASSERT_EQ(::symlink("g.bmp", (dir_ / "link.mif").c_str()), 0);
    ASSERT_EQ(::symlink("../link.mif", (dir_ / "sub/link-to-link.mif").c_str()), 0);
    ASSERT_EQ(::link((dir_ / "g.bmp").c_str(), (dir_ / "hard.mif").c_str()), 0);
    names.insert(names.end(), {dir_ / "link.mif", dir_ / "sub/link-to-link.mif", dir_ / "hard.mif"});
#endif
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(sys::IdentifyFile(name), original);
    }
}

TEST_F(FileIdentity, OtherFilesDifferAndAMissingOneHasNone) {
    EXPECT_NE(sys::IdentifyFile(dir_ / "other.bmp"), sys::IdentifyFile(dir_ / "g.bmp"));
    EXPECT_NE(sys::IdentifyFile(dir_ / "sub"), sys::IdentifyFile(dir_ / "g.bmp"));
    EXPECT_FALSE(sys::IdentifyFile(dir_ / "missing.mif").has_value());
    EXPECT_FALSE(sys::IdentifyFile("").has_value());
}

class WholeFile : public testing::Test {
protected:
    fixture::TempDir dir_;
    const std::string path_ = dir_ / "out.mif";
};

TEST_F(WholeFile, ReplacesAFileLeavingNothingBesideIt) {
    ASSERT_TRUE(sys::WriteWholeFile(path_, "first"));
    ASSERT_TRUE(sys::WriteWholeFile(path_, "second"));
    EXPECT_EQ(ReadText(path_), "second");
    EXPECT_EQ(Names(dir_.path()), std::vector<std::string>{"out.mif"});
}

TEST_F(WholeFile, AFolderIsRefusedAndLeftAlone) {
    std::filesystem::create_directory(path_);
    std::string whyNot;
    EXPECT_FALSE(sys::WriteWholeFile(path_, "text", &whyNot));
    EXPECT_EQ(whyNot, "is a folder");
    EXPECT_TRUE(std::filesystem::is_directory(path_));
    EXPECT_EQ(Names(dir_.path()), std::vector<std::string>{"out.mif"});
}

#ifndef _WIN32
mode_t Mode(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

bool IsLink(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

TEST_F(WholeFile, ThroughLinksReplacesTheFileTheyLeadToKeepingItsMode) {
    std::filesystem::create_directory(dir_ / "real");
    fixture::WriteFile(dir_ / "real/font.mif", Bytes(20000, 'x'));
    ASSERT_EQ(::chmod((dir_ / "real/font.mif").c_str(), 0640), 0);
    ASSERT_EQ(::symlink("real/font.mif", path_.c_str()), 0);
    ASSERT_EQ(::symlink(path_.c_str(), (dir_ / "second-link.mif").c_str()), 0);

    ASSERT_TRUE(sys::WriteWholeFile(dir_ / "second-link.mif", "new"));
    EXPECT_EQ(ReadText(dir_ / "real/font.mif"), "new");
    EXPECT_EQ(Mode(dir_ / "real/font.mif"), 0640u);
    EXPECT_TRUE(IsLink(path_));
    EXPECT_TRUE(IsLink(dir_ / "second-link.mif"));
    EXPECT_EQ(Names(dir_ / "real"), std::vector<std::string>{"font.mif"});
}

TEST_F(WholeFile, ANewFileGetsTheModeAPlainCreateGives) {
    const mode_t saved = ::umask(027);
    const bool written = sys::WriteWholeFile(path_, "new");
    ::umask(saved);
    ASSERT_TRUE(written);
    EXPECT_EQ(Mode(path_), 0640u);
}

// Writes in a child process whose file size limit is 4 KiB.
bool WriteUnderAFileSizeLimit(const std::string& path, const std::string& bytes) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(sys::WriteWholeFile(path, bytes) ? 0 : 1);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(WholeFile, AReplaceThatFailsPartWayKeepsTheOldFileByteForByte) {
    const Bytes old(3000, 'o');
    fixture::WriteFile(dir_ / "real.mif", old);
    ASSERT_EQ(::symlink("real.mif", (dir_ / "link.mif").c_str()), 0);
    for (const char* name : {"real.mif", "link.mif"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(WriteUnderAFileSizeLimit(dir_ / name, std::string(7258, 'n'))) << "reported as written";
        EXPECT_EQ(fixture::ReadFile(dir_ / "real.mif"), old);
        EXPECT_TRUE(IsLink(dir_ / "link.mif"));
        EXPECT_EQ(Names(dir_.path()), (std::vector<std::string>{"link.mif", "real.mif"}));
    }
}

// A file system of 12 KiB holds the old file but not a second one beside it.
TEST_F(WholeFile, AReplaceOnAFullFileSystemKeepsTheOldFileByteForByte) {
    const std::string small = dir_ / "small";
    std::filesystem::create_directory(small);
    if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=12k") != 0) {
        GTEST_SKIP() << "cannot mount a small file system here (needs root): " << std::strerror(errno);
    }
    const Bytes old(7258, 'o');
    fixture::WriteFile(small + "/out.mif", old);
    std::string whyNot;
    const bool written = sys::WriteWholeFile(small + "/out.mif", std::string(7300, 'n'), &whyNot);
    const Bytes kept = fixture::ReadFile(small + "/out.mif");
    const std::vector<std::string> names = Names(small);
    ::umount(small.c_str());
    EXPECT_FALSE(written);
    EXPECT_EQ(whyNot, std::strerror(ENOSPC));
    EXPECT_EQ(kept, old);
    EXPECT_EQ(names, std::vector<std::string>{"out.mif"});
}

TEST_F(WholeFile, AFifoIsWrittenDirectlyAndOneWithoutAReaderFailsAtOnce) {
    ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);
    std::string whyNot;
    EXPECT_FALSE(sys::WriteWholeFile(path_, "text", &whyNot));
    EXPECT_EQ(whyNot, "no process is reading the FIFO");

    const int reader = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(sys::WriteWholeFile(path_, "text"));
    char received[16] = {};
    EXPECT_EQ(::read(reader, received, sizeof received), 4);
    ::close(reader);
    EXPECT_EQ(std::string(received), "text");
    struct stat info;
    ASSERT_EQ(::lstat(path_.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the FIFO was replaced by a file";
}
#endif

}  // namespace
