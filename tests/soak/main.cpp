/*
 * Runs the soak test named on the command line and prints its figures, one to a line. A fault
 * thrown on the way becomes a message on the error stream and a failing exit code.
 */
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "soak/Soak.h"

namespace {

int run(const std::string& name, const std::string& size, std::uint64_t seed) {
    const std::map<std::string, decltype(&soak::runMonkey)> runs{{"monkey", soak::runMonkey},
                                                                 {"kills", soak::runKills},
                                                                 {"puzzles", soak::runPuzzles},
                                                                 {"loads", soak::runLoads}};
    if (name == "victim") {
        // Does not return. The size is a path here, so this comes before it is read as a number.
        soak::playUntilKilled(size, seed);
    }
    soak::require(runs.contains(name), "There is no such run");
    for (const auto& [figure, value] : runs.at(name)(std::stoi(size), seed)) {
        fmt::print("{}: {}\t{}\n", name, figure, value);
    }
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    try {
        soak::require(words.size() == 3, "Usage: jigsaw-soak monkey|kills|puzzles|loads SIZE SEED");
        // A seed that is no number throws from the conversion, and is reported like any other
        // fault.
        return run(words[0], words[1], std::stoull(words[2]));
    } catch (const std::exception& fault) {
        fmt::print(stderr, "{}\n", fault.what());
        return EXIT_FAILURE;
    }
}
