#pragma once
// Keeps a run's outputs off its inputs and off each other, comparing files by
// identity: spellings, links and case-insensitive names all lead to one file.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "system/files.h"

namespace cli {

class OutputGuard {
public:
    // Identifies every input once, before anything is written.
    explicit OutputGuard(const std::vector<std::string>& inputs);

    // Why the output `target` of input number `input` may not be written, or
    // nothing when it may.
    std::optional<std::string> Conflict(std::size_t input, const std::string& target) const;

    // Remembers that `target` now holds what input number `input` gave.
    void Written(std::size_t input, const std::string& target);

private:
    struct Output {
        sys::FileIdentity identity;
        std::size_t input;
    };
    const std::vector<std::string>& inputs_;
    std::vector<std::optional<sys::FileIdentity>> inputIdentities_;
    std::vector<Output> written_;
};

}  // namespace cli
