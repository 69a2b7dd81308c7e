/*
 * Reads a name from the extension, testing for its presence first because tryCall answers a
 * missing and a failing extension alike.
 */
#include "qmgamewrapper/device/KOVA.h"

namespace qmgamewrapper {

std::string KOVA::text(std::string_view function) const {
    if (!_extension.present()) {
        return "unknown";
    }
    const auto answer = _extension.tryCall(function);
    return answer && answer->is(core::Value::Kind::Text) ? answer->asText() : "";
}

}  // namespace qmgamewrapper
