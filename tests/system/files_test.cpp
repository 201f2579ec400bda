/*
 * Exercises file identity and whole-file writing against a real file system. The identity tests
 * reach one file by many names and expect equal results. The writing tests check content, mode,
 * links and the folder listing after each kind of target: regular files, links, folders, FIFOs and
 * open descriptors. Failures are provoked with size limits, a tiny file system and folder
 * permissions, partly in child processes, because those limits and user changes must not reach the
 * test runner.
 */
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
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

using fixture::Bytes;
using fixture::ReadText;

// Sorted because directory_iterator promises no order. Tests compare the full list, so a leftover
// temporary file makes them fail.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Both files hold the same two bytes, so an identity derived from content would not tell them
// apart. The folder sub has to exist for the path sub/../g.bmp to resolve.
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
    // A relative link target is resolved from the folder that holds the link, hence the leading
    // "../" here. The chain is sub/link-to-link.mif, link.mif, g.bmp.
    ASSERT_EQ(::symlink("../link.mif", (dir_ / "sub/link-to-link.mif").c_str()), 0);
    // A hard link is a second directory entry for the same file, so resolving paths alone would
    // not show that the two are equal.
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
    // The first call creates the file and the second replaces it, so both routes must leave no
    // other entry.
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
// Follows links and returns 0 when stat fails, so a missing file does not match the modes expected
// below.
mode_t Mode(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Uses lstat, since stat would describe the file a link leads to.
bool IsLink(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

TEST_F(WholeFile, ThroughLinksReplacesTheFileTheyLeadToKeepingItsMode) {
    std::filesystem::create_directory(dir_ / "real");
    fixture::WriteFile(dir_ / "real/font.mif", Bytes(20000, 'x'));
    // Set explicitly, because the mode given at creation depends on the umask.
    ASSERT_EQ(::chmod((dir_ / "real/font.mif").c_str(), 0640), 0);
    ASSERT_EQ(::symlink("real/font.mif", path_.c_str()), 0);
    // This link has an absolute target while path_ has a relative one, so both kinds are followed
    // in one write. A rename onto either link name would replace the link itself.
    ASSERT_EQ(::symlink(path_.c_str(), (dir_ / "second-link.mif").c_str()), 0);

    ASSERT_TRUE(sys::WriteWholeFile(dir_ / "second-link.mif", "new"));
    EXPECT_EQ(ReadText(dir_ / "real/font.mif"), "new");
    EXPECT_EQ(Mode(dir_ / "real/font.mif"), 0640u);
    EXPECT_TRUE(IsLink(path_));
    EXPECT_TRUE(IsLink(dir_ / "second-link.mif"));
    EXPECT_EQ(Names(dir_ / "real"), std::vector<std::string>{"font.mif"});
}

TEST_F(WholeFile, ANewFileGetsTheModeAPlainCreateGives) {
    // A plain create asks for 0666, and 0666 without the bits of 027 is 0640. The umask belongs to
    // the whole process, so it is restored before an assertion can leave the test.
    const mode_t saved = ::umask(027);
    const bool written = sys::WriteWholeFile(path_, "new");
    ::umask(saved);
    ASSERT_TRUE(written);
    EXPECT_EQ(Mode(path_), 0640u);
}

// Writes in a child process whose file size limit is 4 KiB.
bool WriteUnderAFileSizeLimit(const std::string& path, const std::string& bytes) {
    // The limit is set in a child because lowering the hard limit cannot be undone by an ordinary
    // user.
    const pid_t child = ::fork();
    if (child == 0) {
        // The default action of SIGXFSZ ends the process; when ignored, the write fails with an
        // error that WriteWholeFile can report.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(sys::WriteWholeFile(path, bytes) ? 0 : 1);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    // True only for a normal exit with status 0, so a child ended by a signal also counts as not
    // written.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(WholeFile, AReplaceThatFailsPartWayKeepsTheOldFileByteForByte) {
    // The old 3000 bytes fit under the 4096-byte limit and the new 7258 do not, so the failure
    // comes after writing has begun. Writing over the old file in place would already have damaged
    // it.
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
    // With 4 KiB pages, 12 KiB is three pages. The old file takes two, and the 7300 new bytes need
    // two more where one is left.
    const Bytes old(7258, 'o');
    fixture::WriteFile(small + "/out.mif", old);
    std::string whyNot;
    const bool written = sys::WriteWholeFile(small + "/out.mif", std::string(7300, 'n'), &whyNot);
    // Content and names are read before the unmount, which discards the file system, and are
    // compared afterwards.
    const Bytes kept = fixture::ReadFile(small + "/out.mif");
    const std::vector<std::string> names = Names(small);
    ::umount(small.c_str());
    EXPECT_FALSE(written);
    EXPECT_EQ(whyNot, std::strerror(ENOSPC));
    EXPECT_EQ(kept, old);
    EXPECT_EQ(names, std::vector<std::string>{"out.mif"});
}

// Opening a FIFO for writing normally waits for a reader, so the first call would hang here if it
// did not fail at once.
TEST_F(WholeFile, AFifoIsWrittenDirectlyAndOneWithoutAReaderFailsAtOnce) {
    ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);
    std::string whyNot;
    EXPECT_FALSE(sys::WriteWholeFile(path_, "text", &whyNot));
    EXPECT_EQ(whyNot, "no process is reading the FIFO");

    // O_NONBLOCK lets the read end open with no writer present. The four bytes then fit in the
    // FIFO's buffer, so one thread can write first and read later.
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

// What the shell's redirections give a command: a descriptor to a file, to be
// written where it stands, never the file's path to replace.
TEST_F(WholeFile, ANameOfOneOfOurDescriptorsIsWrittenThroughIt) {
    const std::string log = dir_ / "build.log";
    ASSERT_EQ(::symlink("/dev/stdout", (dir_ / "link.mif").c_str()), 0);
    struct Case {
        const char* name;  // %d: the descriptor
        int flags;
        off_t offset;
        bool asStandardOutput;
        const char* expected;
    };
    // The log starts as "earlier" and a line feed, 8 bytes. With O_APPEND the bytes go to the end
    // whatever the offset. Without it they overwrite from the offset: at 3, "lie" becomes "MIF"
    // and gives "earMIFr"; at 8 they extend the file.
    const Case cases[] = {
        {"/dev/fd/%d", O_WRONLY | O_APPEND, 0, false, "earlier\nMIF"},
        {"/proc/self/fd/%d", O_WRONLY | O_APPEND, 0, false, "earlier\nMIF"},
        {"/dev/fd/%d", O_WRONLY, 3, false, "earMIFr\n"},
        {"/dev//fd/./%d", O_RDWR, 8, false, "earlier\nMIF"},
        {"/dev/stdout", O_WRONLY | O_APPEND, 0, true, "earlier\nMIF"},
        {"link.mif", O_WRONLY, 0, true, "MIFlier\n"},
    };
    for (const Case& c : cases) {
        fixture::WriteFile(log, Bytes{'e', 'a', 'r', 'l', 'i', 'e', 'r', '\n'});
        // Taken after the log is rewritten for this case, so a changed identity later can only
        // come from the write being tested.
        const auto identity = sys::IdentifyFile(log);
        int fd = ::open(log.c_str(), c.flags);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::lseek(fd, c.offset, SEEK_SET), c.offset);
        const int savedOutput = ::dup(STDOUT_FILENO);
        if (c.asStandardOutput) {
            // Pending test output must leave the buffer before descriptor 1 points at the log, or
            // it would end up there.
            std::fflush(stdout);
            ::dup2(fd, STDOUT_FILENO);
            ::close(fd);
            fd = STDOUT_FILENO;
        }
        char name[64];
        std::snprintf(name, sizeof name, c.name, fd);
        std::string whyNot;
        // Names without a leading slash are links inside the test folder. The descriptor number is
        // formatted in only where the name has %d.
        const bool written = sys::WriteWholeFile(c.name[0] == '/' ? name : dir_ / name, "MIF", &whyNot);
        ::dup2(savedOutput, STDOUT_FILENO);
        ::close(savedOutput);
        // When fd is standard output, the restore above has already closed the log's descriptor,
        // and closing it again would close the real output.
        if (fd != STDOUT_FILENO) ::close(fd);
        // Checks start only now, so their messages go to the real standard output and not into the
        // log.
        SCOPED_TRACE(name);
        EXPECT_TRUE(written) << whyNot;
        EXPECT_EQ(ReadText(log), c.expected);
        EXPECT_EQ(sys::IdentifyFile(log), identity) << "replaced";
    }
    EXPECT_EQ(Names(dir_.path()), (std::vector<std::string>{"build.log", "link.mif"}));

    // A pipe has no file behind it that could be replaced, so the bytes can arrive only through
    // the descriptor.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    EXPECT_TRUE(sys::WriteWholeFile("/dev/fd/" + std::to_string(ends[1]), "MIF"));
    ::close(ends[1]);
    char received[8] = {};
    EXPECT_EQ(::read(ends[0], received, sizeof received), 3);
    ::close(ends[0]);
    EXPECT_EQ(std::string(received), "MIF");
}

TEST_F(WholeFile, ADescriptorThatCannotTakeTheBytesIsRefused) {
    fixture::WriteFile(path_, Bytes{'o', 'l', 'd'});
    const int readOnly = ::open(path_.c_str(), O_RDONLY);
    ASSERT_GE(readOnly, 0);
    // Duplicating and closing yields a number that was valid a moment ago and is now free.
    const int closed = ::dup(readOnly);
    ::close(closed);
    const std::pair<int, std::string> cases[] = {{readOnly, " is open for reading only"}, {closed, " is not open"}};
    for (const auto& [fd, reason] : cases) {
        std::string whyNot;
        EXPECT_FALSE(sys::WriteWholeFile("/dev/fd/" + std::to_string(fd), "MIF", &whyNot));
        EXPECT_EQ(whyNot, "descriptor " + std::to_string(fd) + reason);
    }
    ::close(readOnly);
    EXPECT_EQ(ReadText(path_), "old");
    EXPECT_EQ(Names(dir_.path()), std::vector<std::string>{"out.mif"});
}

// Writes in a child process, as nobody where this runs as root (who may
// write in any folder), and says why not.
std::string WhyNotWrittenByAUser(const std::string& path) {
    int ends[2];
    if (::pipe(ends) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        // Groups are dropped before the user, because after setuid the process may no longer
        // change them. A failure exits without sending text, so the parent returns an empty string
        // and the comparisons fail.
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(2);
        }
        // Stays "written" unless the call stores a reason, so an unexpected success is visible in
        // the parent's comparison.
        std::string whyNot = "written";
        sys::WriteWholeFile(path, "new", &whyNot);
        (void)!::write(ends[1], whyNot.data(), whyNot.size());
        ::_exit(0);
    }
    ::close(ends[1]);
    std::string whyNot;
    char chunk[256];
    // Reading ends when no write end remains open, which is why the parent closes its own copy
    // first.
    for (ssize_t n; (n = ::read(ends[0], chunk, sizeof chunk)) > 0;) whyNot.append(chunk, static_cast<std::size_t>(n));
    ::close(ends[0]);
    ::waitpid(child, nullptr, 0);
    return whyNot;
}

TEST_F(WholeFile, AFolderThatCannotTakeTheTemporaryFileIsNamed) {
    const std::string locked = dir_ / "locked";
    std::filesystem::create_directory(locked);
    fixture::WriteFile(locked + "/out.mif", Bytes{'o', 'l', 'd'});
    // The file itself is writable by everyone, so a refusal can come only from the folder.
    ASSERT_EQ(::chmod((locked + "/out.mif").c_str(), 0666), 0);
    // Without write permission no entry can be added or renamed here. The mode is put back after
    // both attempts, since otherwise an ordinary user could not remove the folder's contents
    // during clean-up.
    ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
    const std::string replacing = WhyNotWrittenByAUser(locked + "/out.mif");
    const std::string creating = WhyNotWrittenByAUser(locked + "/new.mif");
    ::chmod(locked.c_str(), 0755);
    EXPECT_EQ(replacing,
              "the folder " + locked + " is not writable (the file is replaced through a temporary file beside it)");
    EXPECT_EQ(creating, "the folder " + locked + " is not writable");
    EXPECT_EQ(ReadText(locked + "/out.mif"), "old");
    EXPECT_EQ(Names(locked), std::vector<std::string>{"out.mif"});
}
#endif

}  // namespace
