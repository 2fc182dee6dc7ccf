// prehravac FILE|FOLDER...: feeds each file, and each file of each folder, once to the fuzz target,
// as libFuzzer would, without libFuzzer. The target aborts on a disagreement; the name of the input
// then stands last in the output.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

bool prehraj(const std::filesystem::path& soubor)
{
    std::printf("%s\n", soubor.c_str());
    std::fflush(stdout);
    std::ifstream proud(soubor, std::ios::binary);
    const std::vector<std::uint8_t> bajty{std::istreambuf_iterator<char>(proud),
                                          std::istreambuf_iterator<char>()};
    if (proud.bad()) {
        std::fprintf(stderr, "cannot read %s\n", soubor.c_str());
        return false;
    }
    LLVMFuzzerTestOneInput(bajty.data(), bajty.size());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::size_t pocet = 0;
    for (int i = 1; i < argc; ++i) {
        std::vector<std::filesystem::path> soubory;
        if (std::filesystem::is_directory(argv[i])) {
            for (const auto& polozka : std::filesystem::directory_iterator(argv[i])) {
                soubory.push_back(polozka.path());
            }
            std::sort(soubory.begin(), soubory.end());
        } else {
            soubory.emplace_back(argv[i]);
        }
        for (const auto& soubor : soubory) {
            if (!prehraj(soubor)) {
                return 1;
            }
            ++pocet;
        }
    }
    std::printf("%zu inputs replayed, no disagreement\n", pocet);
    // No input at all is a mistake in the command, not a pass.
    return pocet > 0 ? 0 : 1;
}
