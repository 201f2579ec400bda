#include "cli/output_guard.h"

#include "cli/printable.h"

namespace cli {

OutputGuard::OutputGuard(const std::vector<std::string>& inputs) : inputs_(inputs) {
    for (const std::string& input : inputs) {
        inputIdentities_.push_back(input == "-" ? sys::IdentifyStandardInput() : sys::IdentifyFile(input));
    }
}

std::optional<std::string> OutputGuard::Conflict(std::size_t input, const std::string& target) const {
    const std::optional<sys::FileIdentity> identity = sys::IdentifyFile(target);
    if (!identity) return std::nullopt;
    const std::string output = "the output " + Printable(target);
    if (inputIdentities_[input] == identity) return output + " is this input itself";
    for (std::size_t other = 0; other < inputs_.size(); ++other) {
        if (inputIdentities_[other] == identity) {
            return output + " is " + Printable(inputs_[other]) + ", another input of this run";
        }
    }
    for (const Output& earlier : written_) {
        if (earlier.identity == *identity) {
            return output + " was already written from " + Printable(inputs_[earlier.input]) + " in this run";
        }
    }
    return std::nullopt;
}

void OutputGuard::Written(std::size_t input, const std::string& target) {
    // Identified after the write: a replace gives the output a new identity.
    if (const auto identity = sys::IdentifyFile(target)) written_.push_back({*identity, input});
}

}  // namespace cli
