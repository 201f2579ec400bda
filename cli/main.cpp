// tolvane-convert: strip pictures to MIF files, for Makefiles and scripts.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#ifndef _WIN32
#include <csignal>
#endif

#include "cli/input_file.h"
#include "cli/options.h"
#include "cli/output_guard.h"
#include "cli/printable.h"
#include "cli/strip_reading.h"
#include "memory/mif_writer.h"
#include "strip/strip_file.h"
#include "system/files.h"
#include "system/text.h"

namespace {

constexpr char kProgram[] = "tolvane-convert";

constexpr char kUsage[] =
    "Usage: tolvane-convert [OPTION]... PICTURE...\n"
    "Converts each 512x16 strip picture, a BMP or a PNG, into a MIF memory image\n"
    "of 512 16-bit words, written next to it as PICTURE.mif: word x is pixel\n"
    "column x, and its bit r is 1 where the pixel in row r from the top is dark.\n"
    "A PICTURE of '-' is read from standard input and, without -o, converted to\n"
    "standard output.\n"
    "\n"
    "A picture is decoded by what its header says: a BMP of any layout (1, 4, 8,\n"
    "16, 24 or 32 bits per pixel, rows bottom-up or top-down) or a PNG of any\n"
    "kind. A warning says when the window program, which reads the strip's\n"
    "bytes without looking at its header, would read a BMP to other words.\n"
    "\n"
    "  -o, --output=FILE  write to FILE instead (one picture only); '-' is\n"
    "                     standard output\n"
    "      --raw          read as the window program does: the 1024 bytes at\n"
    "                     byte 62 as a bottom-up one-bit strip with black first,\n"
    "                     whatever the header says; header faults are warnings\n"
    "      --strict       refuse a file that the window program reads to other\n"
    "                     words; with --raw, any header but that of a 512x16\n"
    "                     one-bit bottom-up BMP with its pixel data at byte 62\n"
    "  -h, --help         show this help\n"
    "      --version      show the version\n"
    "\n"
    "Exit status: 0 when every picture converted, 1 when any failed, 2 on bad usage.\n";

constexpr char kCopyright[] =
    "Copyright (C) 2026 The Tolvane developers\n"
    "License MIT <https://opensource.org/license/mit>\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

enum ExitStatus { kConverted = 0, kFailed = 1, kBadUsage = 2 };

void Report(const std::string& file, const std::string& what) {
    std::fprintf(stderr, "%s: %s: %s\n", kProgram, cli::Printable(file).c_str(), what.c_str());
}

bool WriteToStandardOutput(const std::string& sourceName, const strip::Words& words) {
    sys::UseBinaryMode(stdout);
    const std::string text = memory::FormatMif(sourceName, words);
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
}

bool ReadStrip(const std::string& path, const cli::ReadingOptions& reading, strip::Words& columnWords) {
    cli::InputFile input;
    std::string whyNot;
    const std::size_t maxBytes = reading.raw ? strip::kStripFileBytes : cli::kMaxPictureFileBytes;
    if (!cli::ReadInputFile(path, maxBytes, input, whyNot)) {
        Report(path, whyNot);
        return false;
    }
    const cli::Reading result = cli::ReadStrip(input, reading, columnWords);
    for (const std::string& message : result.messages) Report(path, message);
    return result.read;
}

bool Convert(const cli::Options& options, std::size_t input, cli::OutputGuard& guard) {
    const std::string& path = options.inputs[input];
    const std::string target = options.output ? options.output : path == "-" ? "-" : sys::ChangeFileExt(path, ".mif");
    if (target != "-") {
        if (const auto conflict = guard.Conflict(input, target)) {
            Report(path, *conflict + (options.output ? "" : "; choose another name with -o"));
            return false;
        }
    }
    strip::Words columnWords = {};
    if (!ReadStrip(path, options.reading, columnWords)) return false;

    if (target == "-") {
        if (WriteToStandardOutput(path, columnWords)) return true;
        Report("-", std::string("cannot write: ") + std::strerror(errno));
        return false;
    }
    std::string whyNot;
    if (!memory::WriteMifFile(target, path, columnWords, &whyNot)) {
        Report(target, "cannot write: " + whyNot);
        return false;
    }
    guard.Written(input, target);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
#ifndef _WIN32
    // Past a file size limit a write fails and is reported, instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    cli::Options options;
    std::string whyNot;
    switch (cli::ParseOptions(argc, argv, options, whyNot)) {
        case cli::Request::kHelp: std::fputs(kUsage, stdout); return kConverted;
        case cli::Request::kVersion: std::printf("%s %s\n%s", kProgram, TOLVANE_VERSION, kCopyright); return kConverted;
        case cli::Request::kBadUsage:
            std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", kProgram, whyNot.c_str(), kProgram);
            return kBadUsage;
        case cli::Request::kConvert: break;
    }
    cli::OutputGuard guard(options.inputs);
    bool allConverted = true;
    for (std::size_t input = 0; input < options.inputs.size(); ++input) {
        allConverted = Convert(options, input, guard) && allConverted;
    }
    return allConverted ? kConverted : kFailed;
}
