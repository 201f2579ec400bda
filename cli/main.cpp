// tolvane-convert: BMP strips to MIF files, for Makefiles and scripts.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <csignal>
#endif

#include "cli/output_guard.h"
#include "cli/printable.h"
#include "cli/strip_header_check.h"
#include "mif/mif_writer.h"
#include "system/files.h"
#include "system/text.h"
#include "strip/column_words.h"
#include "strip/strip_file.h"

namespace {

constexpr char kProgram[] = "tolvane-convert";

constexpr char kUsage[] =
    "Usage: tolvane-convert [--strict] [-o OUT] STRIP.bmp...\n"
    "Converts each 512x16 one-bit BMP strip into a MIF memory image of 512\n"
    "16-bit words, written next to the strip as STRIP.mif.\n"
    "\n"
    "  -o OUT      write to OUT instead (one strip only); '-' is standard output\n"
    "  --strict    refuse strips whose headers are not those of a 512x16\n"
    "              one-bit bottom-up BMP with its pixel data at byte 62\n"
    "  -h, --help  show this help\n"
    "  --version   show the version\n"
    "\n"
    "Exit status: 0 when every strip converted, 1 when any failed, 2 on bad usage.\n";

constexpr char kCopyright[] =
    "Copyright (C) 2026 The Tolvane developers\n"
    "License MIT <https://opensource.org/license/mit>\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

enum ExitStatus { kConverted = 0, kFailed = 1, kBadUsage = 2 };

struct Options {
    bool strict = false;
    const char* output = nullptr;
    std::vector<std::string> strips;
};

void Report(const std::string& file, const std::string& what) {
    std::fprintf(stderr, "%s: %s: %s\n", kProgram, cli::Printable(file).c_str(), what.c_str());
}

int BadUsage(const std::string& what) {
    std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", kProgram, what.c_str(), kProgram);
    return kBadUsage;
}

bool WriteToStandardOutput(const std::string& sourceName, const strip::Words& words) {
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    const std::string text = mif::FormatMif(sourceName, words);
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
}

// Reads one strip the way the window program loads it; warns about, or with
// --strict refuses, headers that make it read the wrong bytes.
bool ReadStrip(const std::string& path, bool strict, strip::Words& stripWords) {
    std::string whyNot;
    std::FILE* file = sys::OpenFileForReading(path, &whyNot);
    if (!file) {
        Report(path, "cannot open: " + whyNot);
        return false;
    }
    unsigned char header[cli::kHeaderBytes] = {};
    const std::size_t headerBytes = std::fread(header, 1, sizeof header, file);
    long long fileSize = sys::FileSize(file);
    if (fileSize < 0) fileSize = static_cast<long long>(headerBytes);

    const std::vector<std::string> problems = cli::StripHeaderProblems(header, fileSize);
    for (const std::string& problem : problems) Report(path, (strict ? "" : "warning: ") + problem);
    if (strict && !problems.empty()) {
        std::fclose(file);
        return false;
    }
    strip::ReadStripWords(file, stripWords);
    std::fclose(file);
    return true;
}

bool Convert(const Options& options, std::size_t input, cli::OutputGuard& guard) {
    const std::string& path = options.strips[input];
    const std::string target = options.output ? options.output : sys::ChangeFileExt(path, ".mif");
    if (target != "-") {
        if (const auto conflict = guard.Conflict(input, target)) {
            Report(path, *conflict + (options.output ? "" : "; choose another name with -o"));
            return false;
        }
    }
    strip::Words stripWords = {};
    strip::Words columnWords = {};
    if (!ReadStrip(path, options.strict, stripWords)) return false;
    strip::BuildColumnWords(stripWords, columnWords);

    if (target == "-") {
        if (WriteToStandardOutput(path, columnWords)) return true;
        Report("-", std::string("cannot write: ") + std::strerror(errno));
        return false;
    }
    std::string whyNot;
    if (!mif::WriteMifFile(target, path, columnWords, &whyNot)) {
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
    Options options;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
            options.strips.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return kConverted;
        } else if (arg == "--version") {
            std::printf("%s %s\n%s", kProgram, TOLVANE_VERSION, kCopyright);
            return kConverted;
        } else if (arg == "--strict") {
            options.strict = true;
        } else if (arg == "-o") {
            if (++i == argc) return BadUsage("option -o needs a file name");
            if (options.output) return BadUsage("option -o given more than once");
            options.output = argv[i];
        } else {
            return BadUsage("unknown option " + cli::Printable(arg));
        }
    }
    if (options.strips.empty()) return BadUsage("no strip given");
    if (options.output && options.strips.size() > 1) return BadUsage("-o takes one strip only");

    cli::OutputGuard guard(options.strips);
    bool allConverted = true;
    for (std::size_t input = 0; input < options.strips.size(); ++input) {
        allConverted = Convert(options, input, guard) && allConverted;
    }
    return allConverted ? kConverted : kFailed;
}
