/*
 * Turns the XML of the daily index into a list of files and decides whether that list is small
 * enough to use. Names are judged one at a time during parsing, so a bad name costs only its own
 * entry. The limits apply to the entries that remain and refuse the list as a whole.
 */
#include "qmgamewrapper/controllers/DailyIndex.h"

#include <algorithm>
#include <filesystem>

#include <fmt/core.h>
#include <pugixml.hpp>

#include "core/Numbers.h"
#include "core/Text.h"
#include "platform/io/Files.h"
#include "platform/io/Xml.h"

namespace qmgamewrapper {

namespace {

constexpr std::string_view DEVICE_ID_FILE = ".uniqid";

// The normal form is compared, so `a/../.UNIQID` is caught as `.uniqid`. Looking at the first part
// alone also bars every path beneath that name.
bool mayBeWritten(const std::string& name) {
    // Lower case, since application storage may lie on a file system that ignores case.
    const auto path = std::filesystem::path(core::toLower(name)).lexically_normal();
    return platform::resolveInside("storage", name) && *path.begin() != DEVICE_ID_FILE;
}

}  // namespace

std::optional<std::vector<DailyFile>> parseDailyIndex(std::string_view xml) {
    const auto document = platform::parseXml(xml, core::texts::DAILY_INDEX);
    if (!document) {
        return std::nullopt;
    }
    std::vector<DailyFile> files;
    for (const auto element : document->document_element().children("file")) {
        // A size that is missing, unreadable or negative becomes 0, so no entry can lower the sum
        // in `refusalOf`.
        DailyFile file{.name = element.attribute("name").value(),
                       .md5 = element.attribute("md5").value(),
                       .size = std::max(0.0, core::parseInteger(element.attribute("size").value()).value_or(0))};
        if (mayBeWritten(file.name)) {
            files.push_back(std::move(file));
        }
    }
    return files;
}

std::optional<std::string> refusalOf(const std::vector<DailyFile>& files) {
    if (files.size() > MAX_DAILY_FILES) {
        return fmt::format("The daily index lists {} files, more than the {} allowed", files.size(), MAX_DAILY_FILES);
    }
    // A double grows without wrapping, so huge sizes cannot add up to a small total.
    double bytes = 0;
    for (const auto& file : files) {
        bytes += file.size;
    }
    if (bytes > static_cast<double>(MAX_DAILY_BYTES)) {
        return fmt::format("The daily index lists {:.0f} bytes, more than the {} allowed", bytes, MAX_DAILY_BYTES);
    }
    return std::nullopt;
}

}  // namespace qmgamewrapper
