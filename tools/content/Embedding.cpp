/*
 * Generates C++ source in which a chain of name comparisons returns the bytes of the matching pack
 * entry, and an unknown name throws.
 */
#include "content/Embedding.h"

#include <fmt/core.h>

namespace content {
namespace {

// Doubled braces come out of fmt as single ones. Bytes 1 and 2 give {1,2,}, whose last comma C++
// allows. The array is static so that the returned view outlives the call.
constexpr std::string_view FILE_CASE = R"(    if (name == "{}") {{
        static constexpr std::uint8_t BYTES[] = {{{}}};
        return BYTES;
    }}
)";

constexpr std::string_view SOURCE = R"(#include "builtin/{0}.h"

#include <stdexcept>
#include <string>

core::ByteView {0}::builtInFile(std::string_view name) {{
{1}    throw std::out_of_range("No built-in file " + std::string(name));
}}
)";

}  // namespace

std::string embed(const platform::Pack& pack, std::string_view nameSpace) {
    std::string cases;
    for (const auto& [name, data] : pack.entries) {
        std::string numbers;
        for (const auto byte : data) {
            numbers += std::to_string(byte) + ',';
        }
        cases += fmt::format(FILE_CASE, name, numbers);
    }
    return fmt::format(SOURCE, nameSpace, cases);
}

}  // namespace content
