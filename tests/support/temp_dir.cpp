#include "temp_dir.h"

#include <atomic>
#include <filesystem>
#include <random>

namespace fixture {

TempDir::TempDir() {
    static std::atomic<unsigned> counter{0};
    std::random_device seed;
    const auto name = "tolvane-test-" + std::to_string(seed()) + "-" + std::to_string(counter++);
    // Forward slashes: Windows accepts them, and they keep names alike on both hosts.
    path_ = (std::filesystem::temp_directory_path() / name).generic_string();
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace fixture
