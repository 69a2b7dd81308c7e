/*
 * Offers the newsletter through a main-menu button and a sign-up screen, which both lead to a
 * prefilled mail link. With the setting present, the constructor makes the button and starts
 * loading the screen; either pointer may be null, so the public entry points test them first. The
 * game's input is switched off while the screen is shown, and both of its buttons end in
 * closeOptIn, which switches it on again.
 */
#include "qmgamewrapper/promotion/RetentionManager.h"

#include <fmt/core.h>

#include "core/Numbers.h"
#include "core/Text.h"
#include "platform/Application.h"
#include "platform/display/Picture.h"
#include "platform/display/Screen.h"
#include "platform/display/Stage.h"
#include "platform/io/BuildValues.h"
#include "qmgamewrapper/assets/FileStorage.h"
#include "qmgamewrapper/promotion/BuiltInButton.h"
#include "qmgamewrapper/settings/ALSettings.h"
#include "qmgamewrapper/settings/DebugLog.h"
#include "qmgamewrapper/settings/HostStage.h"
#include "qmgamewrapper/settings/IHostedGame.h"
#include "qmgamewrapper/settings/SettingKeys.h"
#include "qmgamewrapper/tracking/TrackingManager.h"

namespace qmgamewrapper {
namespace {

constexpr double DEFAULT_BUTTON_Y = 50;

// A format string: the braces in the last line take the publisher's address, so a literal brace
// added to the text would have to be doubled.
constexpr std::string_view MAIL_BODY =
    "Join the Quillmoor newsletter for our Android games! Be the first to learn of new games, and enjoy special "
    "promotions that we offer only to our subscribers.\n\n"
    "You can unsubscribe at any time through the link in every e-mail.\n\n"
    "By sending this e-mail you agree to receive the newsletter.\n\n"
    "We respect your privacy and will never share your information. Please read our privacy policy:\n"
    "{}/privacypolicy.php";

}  // namespace

RetentionManager::RetentionManager(const Services& services) : _services(services) {
    if (services.settings.has(keys::NEWSLETTER)) {
        createButton();
        loadOptIn();
    }
}

RetentionManager::~RetentionManager() {
    if (_emailSprite) {
        _emailSprite->removeFromParent();
    }
    if (_optInOverlay) {
        _optInOverlay->removeFromParent();
    }
}

void RetentionManager::receiveGameState(std::string_view gameState) {
    if (!_emailSprite) {
        return;
    }
    if (gameState != "main_menu") {
        return _emailSprite->removeFromParent();
    }
    _services.stage.stage().addChild(_emailSprite);
}

bool RetentionManager::showEmailSignUpAd() {
    // Only the exact text "false" switches the offer off. A missing entry compares unequal and
    // leaves it on.
    if (_services.settings.getSubSetting(keys::NEWSLETTER, "showEmailAd") == "false") {
        _services.debug.textDebug("RetentiondManager: Email Ad Disabled");
        return false;
    }
    if (!_optInOverlay) {
        return false;
    }
    _services.debug.textDebug("RetentiondManager: showEmailSignUpAd");
    // A call while the screen is already up still returns true, but neither adds it again nor
    // switches the input off twice.
    if (!_optInOverlay->stage()) {
        setGameInput(false);
        _services.stage.stage().addChild(_optInOverlay);
    }
    return true;
}

void RetentionManager::sendEmail(Source source) const {
    _services.debug.textDebug("RetentionManager: Opening Email");
    const auto& settings = _services.settings;
    // The punctuation tells the two sources apart: with the name "Chess" the subject ends in "From
    // - Chess" from the menu and "From : Chess" from the screen.
    const auto subject = fmt::format("Newsletter Sign Up From {} {}", source == Source::FromMenu ? '-' : ':',
                                     settings.getSubSetting(keys::NEWSLETTER, "name").value_or("game"));
    const auto body = fmt::format(MAIL_BODY, _services.build.get("service.publisher"));
    // Subject and body contain spaces, and the body line breaks, so they must be encoded to stay
    // single query values. Without a "list" entry the link has no recipient.
    _services.application.openLink(fmt::format("mailto:{}?{}",
                                               settings.getSubSetting(keys::NEWSLETTER, "list").value_or(""),
                                               core::encodeQuery({{"subject", subject}, {"body", body}})));
}

void RetentionManager::createButton() {
    _emailSprite = makeBuiltInButton(_services.images, "newsletter.png");
    // Read whole; a text that is no number places the button as no setting does.
    const auto yLocation = _services.settings.getSubSetting(keys::NEWSLETTER, "yLocation");
    // The value is in unscaled units. "80" at a vertical scale of 1.5 puts the button at 120,
    // while a missing entry or "abc" falls back to 50 and gives 75.
    const double y = yLocation ? core::parseWholeNumber(*yLocation).value_or(DEFAULT_BUTTON_Y) : DEFAULT_BUTTON_Y;
    _handles += _services.stage.followScale([this, y](core::Point scale) {
        _emailSprite->setPosition({0, y * scale.y});
        _emailSprite->setScale(scale);
    });
    _handles += _emailSprite->clicked.connect([this](platform::PointerEvent&) {
        _services.tracking.trackCustomEvent("EmailOpenedFromMenu");
        sendEmail(Source::FromMenu);
    });
}

void RetentionManager::loadOptIn() {
    // The orientation is read once, here, so a later turn of the device does not load the other
    // layout. After a failed load `_optInOverlay` stays null and showEmailSignUpAd keeps returning
    // false.
    _handles += _services.screens.load(
        _services.files.places(_services.stage.isLandscape() ? "newsletterSignUp-l.pak" : "newsletterSignUp-p.pak"),
        [this](std::shared_ptr<platform::Screen> screen) { adoptOptIn(std::move(screen)); },
        [this](const std::string&) { _services.debug.textDebug("RetentionManager: Error loading overlay"); });
}

// Takes over the loaded screen and binds its buttons by part name. The names must match those in
// the packaged screen: without either button, nothing here would close the screen and give the
// game its input back.
void RetentionManager::adoptOptIn(std::shared_ptr<platform::Screen> screen) {
    _optInOverlay = std::move(screen);
    _handles += _services.stage.keepScaled(_optInOverlay);
    searchParts(*_optInOverlay, [this](const auto& part) {
        if (part->name == "btn_signUp") {
            _optInButtons.emplace_back(*part, "userSignUp", [this] { userSignUp(); });
        } else if (part->name == "btn_noThanks") {
            _optInButtons.emplace_back(*part, "userNoThanks", [this] { userNoThanks(); });
        }
    });
}

// The screen closes as soon as the link has been handed over, whether or not the player goes on to
// send the message.
void RetentionManager::userSignUp() {
    _services.tracking.trackCustomEvent("EmailOpenedFromAd");
    sendEmail(Source::FromAd);
    closeOptIn();
}

void RetentionManager::userNoThanks() {
    _services.tracking.trackCustomEvent("EmailCancelledFromAd");
    closeOptIn();
}

// The overlay is only taken off the stage, not released, so showEmailSignUpAd can show it again
// without another load.
void RetentionManager::closeOptIn() {
    _optInOverlay->removeFromParent();
    setGameInput(true);
}

// A game that cannot switch its input is only noted in the log; the sign-up screen is shown and
// closed all the same.
void RetentionManager::setGameInput(bool enabled) const {
    _services.debug.textDebug(enabled ? "RetentionManager: resumeInput" : "RetentiondManager: stopInput");
    if (!_services.game.setFrameworkInput(enabled)) {
        _services.debug.textDebug("RetentionManager: the game has no framework whose input could be switched.");
    }
}

}  // namespace qmgamewrapper
