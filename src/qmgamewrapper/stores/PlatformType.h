#pragma once

#include <string>

namespace qmgamewrapper {

enum class PlatformType {
    NOOK,
    AMAZON,
    DESKTOP,
    SAMSUNG,
    APPWORLD,
    NABI,
    GOOGLEPLAY,
    ARK,
    SNAPPCLOUD,
    IOS,
    MEEP,
    MOBIROO,
    TSTORE,
    SYNAPSY,
    APPEBEE,
    MOBILE8,
    OPERA,
};

/// The name by which services, file names and addresses know the platform.
std::string platformToString(PlatformType platform);

}  // namespace qmgamewrapper
