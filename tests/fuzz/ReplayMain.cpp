// Runs a fuzz entry point over saved inputs with the normal compiler, so the test run holds every seed and
// every crash reproducer without libFuzzer. Arguments are files or folders (read recursively, in name
// order); a folder that does not exist holds no input. Fails when no input was found at all.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::filesystem::path> inputsUnder(const std::filesystem::path& argument) {
    std::error_code error;
    if (std::filesystem::is_regular_file(argument, error)) return {argument};
    std::vector<std::filesystem::path> inputs;
    if (!std::filesystem::is_directory(argument, error)) return inputs;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(argument, error)) {
        // A folder's notes (README) are not inputs.
        if (entry.is_regular_file() && entry.path().filename().string().front() != '.' &&
            entry.path().extension() != ".md")
            inputs.push_back(entry.path());
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

bool replay(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        std::fprintf(stderr, "replay: cannot read %s\n", path.c_str());
        return false;
    }
    const std::vector<char> content{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    // Printed first: a failed check aborts, and the last name shown is the input that did it.
    std::printf("replay: %s (%zu bytes)\n", path.c_str(), content.size());
    std::fflush(stdout);
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(content.data()), content.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t replayed = 0;
    for (int i = 1; i < argc; ++i) {
        for (const auto& input : inputsUnder(argv[i])) {
            if (!replay(input)) return 1;
            ++replayed;
        }
    }
    std::printf("replay: %zu inputs held\n", replayed);
    if (replayed == 0) {
        std::fprintf(stderr, "replay: no input found\n");
        return 1;
    }
    return 0;
}
