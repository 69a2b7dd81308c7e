/*
 * Names the keys under which the host looks up its settings, as constants shared by the code that
 * reads them. The short text is what a lookup has to match: changing it leaves existing settings
 * unread, while a constant can be renamed together with its uses. Each value is read as text, and
 * its reader decides what an absent or unexpected one means.
 */
#pragma once

#include <string_view>

/// The keys of the host's settings (`ALSettings`). docs/settings.md says what each value does.
namespace qmgamewrapper::keys {

// The store, the window and start-up.
inline constexpr std::string_view CONTEXT = "ctx";
// "multi" switches on the last argument of the game data service's initialisation.
inline constexpr std::string_view MODE = "mod";
inline constexpr std::string_view DAILY_UPDATE = "dup";
inline constexpr std::string_view WINDOW_WIDTH = "wid";
inline constexpr std::string_view WINDOW_HEIGHT = "hei";
// Read once, when `HostStage` is built, so the choice holds for that object's lifetime.
inline constexpr std::string_view STAGE_SCALING = "stg";
inline constexpr std::string_view ALIGNMENT = "aln";
inline constexpr std::string_view PICKER_SCALE_X = "cox";
inline constexpr std::string_view PICKER_SCALE_Y = "coy";
inline constexpr std::string_view PICKER_STRETCHED = "csc";
inline constexpr std::string_view QUALITY = "qua";
inline constexpr std::string_view SPLASH = "spl";
inline constexpr std::string_view SPLASH_COLOUR = "bgc";
inline constexpr std::string_view TAP_TO_RESUME = "tap";
inline constexpr std::string_view VARIABLES = "var";
// Handed to the debug log as it is built. An absent setting arrives there as an empty text.
inline constexpr std::string_view DEBUG = "dbg";

// The device object and the device's own features.
inline constexpr std::string_view DEVICE_OBJECT = "dso";
// "true" makes message delivery end by storing a fixed location under the message key, whether or
// not a message was raised.
inline constexpr std::string_view CLEAR_MESSAGE = "clr";
// The number of events that the rate prompt waits for. Absent means no prompt at all, while a text
// that is no number counts as 0.
inline constexpr std::string_view RATE_PROMPT = "rat";
// "true" schedules a sample notification 30 seconds ahead. Creating the notification service does
// not depend on it.
inline constexpr std::string_view LOCAL_NOTIFICATION = "loc";
// Channel names separated by ";". Each gets its own poll service unless the publisher takes them
// over.
inline constexpr std::string_view POLL_CHANNELS = "not";
inline constexpr std::string_view QUICK_LAUNCH = "qui";

// Promotion, tracking and game services.
inline constexpr std::string_view DEVELOPER = "dev";
// Overlay entries separated by ";", registered in the order in which they are written.
inline constexpr std::string_view OVERLAYS = "ovr";
inline constexpr std::string_view NEWSLETTER = "eml";
inline constexpr std::string_view ADVERT_SCALE = "ads";
inline constexpr std::string_view ANALYTICS = "ana";
inline constexpr std::string_view FLURRY = "flr";
inline constexpr std::string_view LOOTSIE = "lts";
inline constexpr std::string_view SESSIONM = "sem";
inline constexpr std::string_view GOOGLE_PLAY_GAMES = "goo";
inline constexpr std::string_view GAME_CIRCLE = "agc";

// Interstitials.
inline constexpr std::string_view PUBLISHER = "zlt";
// "true" asks for the advertisement "gameStart" whenever the game wrapper signals that the game is
// shown.
inline constexpr std::string_view GAME_START_AD = "gsa";
inline constexpr std::string_view ADVERT_BOX_INTERSTITIAL = "gas";
inline constexpr std::string_view AD_SKIP_COUNT = "ask";
inline constexpr std::string_view AUTO_AD_STATES = "gta";

// The ad networks, in the order in which they start.
inline constexpr std::string_view MOPUB_POSTITIAL = "pmp";
inline constexpr std::string_view ADMOB = "adm";
inline constexpr std::string_view MEDIABRIX = "mbr";
inline constexpr std::string_view ADCOLONY = "adc";
inline constexpr std::string_view HYPRMX = "hyp";
inline constexpr std::string_view SUPERSONIC = "ssa";
inline constexpr std::string_view APPSPONSOR = "aps";
inline constexpr std::string_view APPNEXT = "apn";
inline constexpr std::string_view LOOPME = "loo";
inline constexpr std::string_view TEST_REWARD_VIDEO = "trv";
inline constexpr std::string_view HL_CHANNEL = "hua";
inline constexpr std::string_view XPLODE = "xpl";
inline constexpr std::string_view ADBUDDIZ = "adb";
inline constexpr std::string_view FUSE = "fus";
inline constexpr std::string_view GAMEHOUSE = "gho";
inline constexpr std::string_view VUNGLE = "vun";
inline constexpr std::string_view APPLOVIN = "lov";
inline constexpr std::string_view CHARTBOOST = "cbi";
inline constexpr std::string_view CHARTBOOST_SIGNATURE = "cbs";
inline constexpr std::string_view HEYZAP = "zap";
inline constexpr std::string_view MOBILECORE = "mco";

}  // namespace qmgamewrapper::keys
