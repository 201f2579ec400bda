#include "cli/options.h"

#include <getopt.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "cli/printable.h"

namespace cli {

namespace {

enum LongOnly { kRaw = 256, kStrict, kVersion, kCheck };

const option kLongOptions[] = {
    {"check", no_argument, nullptr, kCheck},
    {"format", required_argument, nullptr, 'f'},
    {"help", no_argument, nullptr, 'h'},
    {"output", required_argument, nullptr, 'o'},
    {"raw", no_argument, nullptr, kRaw},
    {"strict", no_argument, nullptr, kStrict},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};

// getopt_long refuses a long option it does not know, or a value given to one
// that takes none.
std::string LongOptionFault(const char* given) {
    const std::string_view text = given;
    const std::string_view name = text.substr(2, text.find('=') - 2);
    for (const option* o = kLongOptions; o->name; ++o) {
        if (!name.empty() && std::string_view(o->name).substr(0, name.size()) == name) {
            return std::string("option --") + o->name + " takes no value";
        }
    }
    return "unknown option " + Printable(std::string(text.substr(0, text.find('='))));
}

}  // namespace

Request ParseOptions(int argc, char** argv, Options& options, std::string& whyNot) {
    opterr = 0;  // the faults are told below, in this program's words
    int option;
    while ((option = getopt_long(argc, argv, ":f:ho:", kLongOptions, nullptr)) != -1) {
        const char* current = argv[optind - 1];
        switch (option) {
            case 'h': return Request::kHelp;
            case kVersion: return Request::kVersion;
            case kRaw: options.reading.raw = true; break;
            case kStrict: options.reading.strict = true; break;
            case kCheck: options.check = true; break;
            case 'f':
                options.format = FormatNamed(optarg);
                if (!options.format) {
                    whyNot = "unknown format " + Printable(optarg) + " (mif, coe, mem, bmp or png)";
                    return Request::kBadUsage;
                }
                break;
            case 'o':
                if (options.output) {
                    whyNot = "option -o given more than once";
                    return Request::kBadUsage;
                }
                options.output = optarg;
                break;
            case ':':
                // mingw-w64's getopt_long says ':' of a value given to an option that takes none, too.
                if (std::strchr(current, '=')) {
                    whyNot = LongOptionFault(current);
                } else {
                    const bool isLong = std::strncmp(current, "--", 2) == 0;
                    const bool isFormat = optopt == 'f';
                    whyNot = std::string("option ") + (isLong ? current : isFormat ? "-f" : "-o") +
                             (isFormat ? " needs a format" : " needs a file name");
                }
                return Request::kBadUsage;
            default:
                // A short option's fault names its letter; a long option's names none, or the option.
                if (optopt != 0 && optopt != 'h' && optopt < kRaw) {
                    whyNot = "unknown option " + Printable(std::string{'-', static_cast<char>(optopt)});
                } else {
                    whyNot = LongOptionFault(current);
                }
                return Request::kBadUsage;
        }
    }
    options.inputs.assign(argv + optind, argv + argc);
    if (options.inputs.empty()) {
        whyNot = options.check ? "no memory file given" : "no picture given";
        return Request::kBadUsage;
    }
    if (options.check && (options.output || options.format)) {
        whyNot = "--check writes nothing: it takes no -o or -f";
        return Request::kBadUsage;
    }
    if (options.output && options.inputs.size() > 1) {
        whyNot = "-o takes one input only";
        return Request::kBadUsage;
    }
    if (std::count(options.inputs.begin(), options.inputs.end(), "-") > 1) {
        whyNot = "standard input, '-', given more than once";
        return Request::kBadUsage;
    }
    return Request::kConvert;
}

}  // namespace cli
