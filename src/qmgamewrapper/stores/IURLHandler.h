#pragma once

#include "qmgamewrapper/stores/SimpleURL.h"

namespace qmgamewrapper {

/// Opens outside links in the way of the build's store. It reports no failure.
class IURLHandler {
public:
    virtual ~IURLHandler() = default;
    virtual void handleURL(const SimpleURL& url) = 0;
};

}  // namespace qmgamewrapper
