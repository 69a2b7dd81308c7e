/*
 * Splits a tabbed row into id and label; a row without a tab leaves the label unset, not empty.
 */
#include "qmgamewrapper/device/PackageInfo.h"

#include "core/Text.h"

namespace qmgamewrapper {

PackageInfo PackageInfo::parseFromTabbedRow(std::string_view row) {
    const auto fields = core::split(row, '\t');
    return {fields[0], fields.size() > 1 ? std::optional(fields[1]) : std::nullopt};
}

}  // namespace qmgamewrapper
