/*
 * Hands the prompt's texts and thresholds to the extension as one positional list, so their order
 * is part of the call.
 */
#include "qmgamewrapper/device/RatePrompt.h"

namespace qmgamewrapper {

void RatePrompt::create(const Options& options) const {
    _extension.send("create", {options.storeId, options.title, options.message, options.rateLabel, options.laterLabel,
                               options.neverLabel, options.launchesNeeded, options.eventsNeeded, options.daysNeeded,
                               options.daysBeforeAskingAgain});
}

}  // namespace qmgamewrapper
