#include "qmgamewrapper/controllers/DailyIndex.h"

#include <cstdlib>
#include <filesystem>

#include "core/Bytes.h"

namespace fuzz {

/// The input is the daily content's index. Whatever it lists must lie inside application storage, beside the
/// device's id.
void dailyIndex(core::ByteView input) {
    const auto files = qmgamewrapper::parseDailyIndex(core::asText(input));
    for (const auto& file : files.value_or(std::vector<qmgamewrapper::DailyFile>())) {
        const auto place = (std::filesystem::path("/storage") / file.name).lexically_normal().string();
        if (!place.starts_with("/storage/") || place == "/storage/.uniqid" || !(file.size >= 0)) {
            std::abort();
        }
    }
}

}  // namespace fuzz
