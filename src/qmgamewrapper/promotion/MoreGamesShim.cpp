/*
 * Covers the game with a page of further games, or with a packaged picture where the page is not
 * to be used. Being added to the stage triggers open, which picks one of the two, and removal
 * triggers dispose. The web view is kept off the display until its page has completed, so the
 * status text shows meanwhile. Navigation is held to the one page: close addresses end the shim
 * and other links go to the URL handler. Every way of closing goes through close, which runs the
 * command given by the owner.
 */
#include "qmgamewrapper/promotion/MoreGamesShim.h"

#include <fmt/core.h>

#include "core/EventLoop.h"
#include "core/Text.h"
#include "platform/ImageCodec.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/io/Files.h"
#include "platform/net/WebView.h"
#include "qmgamewrapper/assets/FileStorage.h"
#include "qmgamewrapper/assets/ICommand.h"
#include "qmgamewrapper/settings/ALSettings.h"
#include "qmgamewrapper/settings/DebugLog.h"
#include "qmgamewrapper/settings/HostStage.h"
#include "qmgamewrapper/settings/SettingKeys.h"
#include "qmgamewrapper/stores/AppContext.h"
#include "qmgamewrapper/webapi/QMGameDataAPI.h"

namespace qmgamewrapper {
namespace {

constexpr platform::Colour BACKGROUND{0xF3F3F3};
constexpr double STATUS_SIZE = 14;

bool isCloseAddress(std::string_view location) {
    const auto address = core::toLower(location);
    return address == "http://wrapper.close" || address == "http://wrapper.close/" || address == "wrapper://close/";
}

}  // namespace

// In the "gpu" render mode the area is adjusted vertically by yOffset; in other modes it is the
// given rectangle. Nothing is loaded yet, only the background and an empty status line are made.
MoreGamesShim::MoreGamesShim(const PromotionServices& services, const core::Rect& rect,
                             std::shared_ptr<ICommand> closeCmd, const std::string& gameId,
                             const std::string& newBaseUrl)
    : _services(services),
      _area(rect.inflated(0, services.stage.renderMode() == "gpu" ? -services.context.yOffset : 0)),
      _closeCmd(std::move(closeCmd)),
      _remoteURL(createUrl(services.context, gameId, newBaseUrl)) {
    name = "moreGames";
    services.debug.textDebug("MoreGames URL: " + _remoteURL);
    add<platform::Shape>(_area, BACKGROUND);
    _txtStatus = add<platform::TextField>(
        services.fonts,
        platform::TextFormat{.font = "Arial", .size = STATUS_SIZE, .bold = true, .align = platform::TextAlign::Centre});
    _lifecycle += addedToStage.connect([this] { open(); });
    _lifecycle += removedFromStage.connect([this] { dispose(); });
}

std::string MoreGamesShim::createUrl(const AppContext& context, const std::string& gameId,
                                     const std::string& newBaseUrl) {
    const auto& base = newBaseUrl.empty() ? context.moreGamesBaseURL : newBaseUrl;
    // The developer "default" adds no segment, and an unset one adds "/null". With base B,
    // platform p, game g and developer d the address ends in /p/g/d/, and for "default" in /p/g/.
    const auto developer = context.developer == "default" ? "" : "/" + context.developer.value_or("null");
    return fmt::format("{}/v/{}/{}/{}{}/", base, VERSION, context.getPlatformName(), gameId, developer);
}

void MoreGamesShim::open() {
    // The page keeps covering the game when the window is resized under it.
    _listeners += stage()->resized.connect([this, opened = stage()->size()] {
        // Scales against the stage size at opening: a stage opened 800 wide and now 1200 wide
        // gives 1.5.
        setScale({stage()->size().width / opened.width, stage()->size().height / opened.height});
    });
    if (!_services.context.useMoreGames || _services.settings.is(keys::LOCAL_NOTIFICATION, "true")) {
        showPicture();
    } else {
        loadPage();
    }
    _services.gameData.logStat(QMGameDataAPI::STAT_MOREGAMES_OPEN);
}

// The picture is decoded no larger than the screen area times PICTURE_DETAIL, which bounds the
// memory that it takes. A click on it closes the shim.
void MoreGamesShim::showPicture() {
    const auto& host = _services.stage;
    const auto* fileName = host.isLandscape() ? "moregamesL.jpg" : "moregamesP.jpg";
    const auto file = platform::readFile(_services.files.packaged(fileName));
    const auto shown = host.referenceSize();
    const core::Size largest{shown.width * host.screenScale().x * PICTURE_DETAIL,
                             shown.height * host.screenScale().y * PICTURE_DETAIL};
    if (auto image = file ? _services.images.decode(*file, {fileName, largest}) : std::nullopt) {
        const auto picture = add<platform::Picture>(std::make_shared<const core::Image>(std::move(*image)));
        picture->setSize(host.referenceSize());
        picture->setScale(host.screenScale());
        closeOnClick(*picture);
    }
}

void MoreGamesShim::loadPage() {
    if (!SimpleURL::parseString(_remoteURL).protocol) {
        // A build without the service has no page to start a web engine for.
        return onError();
    }
    setStatus("Loading...");
    _webView = _services.webViews.create(_area.size());
    _webView->setPosition(_area.topLeft());
    // Held apart from _listeners, so that it can be dropped alone while the failure and navigation
    // listeners stay. All of them are connected before load, so that no early event is missed.
    _completion = _webView->completed.connect([this] { onComplete(); });
    _listeners += _webView->failed.connect([this](const std::string&) { onError(); });
    _listeners += _webView->locationChanging.connect([this](auto& navigation) { onLocationChanging(navigation); });
    _webView->load(_remoteURL);
}

void MoreGamesShim::onComplete() {
    _services.debug.textDebug("load complete with page title:" + _webView->title());
    _services.debug.textDebug("load complete with location:" + _webView->location());
    // Only the first completion counts, as it is the one that puts the view on the display.
    _completion = {};
    addChild(_webView);
}

// Also called when no web view was made, hence the check. Dropping _completion keeps a late
// completion from covering the message, and a view already on display is removed for the same
// reason.
void MoreGamesShim::onError() {
    _completion = {};
    if (_webView) {
        _webView->removeFromParent();
    }
    _services.debug.textDebug("load error on more games page.");
    setStatus("This feature requires an internet connection.\nPlease use your back button to return to the game.");
    closeOnClick(*this);
}

// The shim's own address passes, since the first load announces it too. Everything else is
// cancelled, so the view never leaves its page.
void MoreGamesShim::onLocationChanging(platform::Navigation& navigation) {
    if (isCloseAddress(navigation.location)) {
        navigation.cancelled = true;
        close();
    } else if (navigation.location != _remoteURL) {
        navigation.cancelled = true;
        _services.context.urlHandler->handleURL(SimpleURL::parseString(navigation.location));
    }
}

void MoreGamesShim::setStatus(std::string_view text) {
    _txtStatus->setText(text);
    // Measured after the text is set, because the width depends on it. With the centre at 300 and
    // a text 100 wide, the line starts at 250.
    _txtStatus->setPosition(_area.centre() - core::Point{_txtStatus->size().width / 2, 0});
}

void MoreGamesShim::closeOnClick(platform::DisplayObject& node) {
    _listeners += node.clicked.connect([this](platform::PointerEvent& event) {
        event.stopped = true;
        close();
    });
}

// The command may release the last outside reference while one of the shim's own handlers is still
// running, so the loop is given a share first. shared_from_this requires that a shared_ptr owns
// the shim.
void MoreGamesShim::close() {
    _services.loop.retire(shared_from_this());
    _closeCmd->execute();
}

// Listeners go first, so that taking the view down calls no handler here. The view is handed to
// the loop rather than destroyed at once, because closing can begin inside its own
// locationChanging event.
void MoreGamesShim::dispose() {
    _listeners.clear();
    _completion = {};
    if (_webView) {
        _webView->removeFromParent();
        _services.loop.retire(std::move(_webView));
    }
}

}  // namespace qmgamewrapper
