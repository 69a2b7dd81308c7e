/*
 * Turns a platform into its lower-case name by using its enumerator's position as an index into a
 * table.
 */
#include "qmgamewrapper/stores/PlatformType.h"

#include <array>

namespace qmgamewrapper {

std::string platformToString(PlatformType platform) {
    // The order must follow the enumerators: IOS is 9, so "ios" stands at index 9.
    static constexpr std::array NAMES = {"nook",       "amazon",  "desktop",    "samsung", "appworld", "nabi",
                                         "googleplay", "ark",     "snappcloud", "ios",     "meep",     "mobiroo",
                                         "tstore",     "synapsy", "appebee",    "mobile8", "opera"};
    const auto index = static_cast<std::size_t>(platform);
    return index < NAMES.size() ? NAMES[index] : "unknown";
}

}  // namespace qmgamewrapper
