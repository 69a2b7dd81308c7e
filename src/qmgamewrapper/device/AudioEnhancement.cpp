/*
 * Asks the extension whether it is supported, calls its create only if so, and logs the outcome.
 */
#include "qmgamewrapper/device/AudioEnhancement.h"

#include "qmgamewrapper/device/Extension.h"
#include "qmgamewrapper/settings/DebugLog.h"

namespace qmgamewrapper {

void probeAudioEnhancement(platform::DeviceExtensions& device, const DebugLog& debug) {
    const Extension extension(device, AUDIO_ENHANCEMENT_ID);
    try {
        if (extension.call("isSupported").truthy()) {
            extension.call("create");
            debug.textDebug("Dolby audio is supported and has been switched on.");
        } else {
            debug.textDebug("Dolby audio is not supported on this device.");
        }
    } catch (const std::exception& error) {
        // A failure of create lands here too, after a positive answer to isSupported, so the
        // message gives only the likeliest cause.
        debug.textDebug(std::string("The Dolby extension is most likely not enabled in this build: ") + error.what());
    }
}

}  // namespace qmgamewrapper
