#pragma once

#include <memory>
#include <string>

#include "platform/display/Container.h"
#include "qmgamewrapper/promotion/PromotionServices.h"

namespace platform {
class WebView;
struct Navigation;
}  // namespace platform

namespace qmgamewrapper {

class ICommand;

/// The page that lists our other games: a web page, or a packaged picture where the store allows no such page.
/// It loads when it is put on the stage and releases its web view when it is taken off.
class MoreGamesShim final : public platform::Container {
public:
    /// The version of the page protocol, which the address carries.
    static constexpr int VERSION = 2;

    /// `closeCmd` may remove and drop the page. An empty `newBaseUrl` stands for the store context's.
    MoreGamesShim(const PromotionServices& services, const core::Rect& rect, std::shared_ptr<ICommand> closeCmd,
                  const std::string& gameId, const std::string& newBaseUrl);

    static std::string createUrl(const AppContext& context, const std::string& gameId, const std::string& newBaseUrl);

private:
    /// The packaged picture is decoded reduced only where it has more than this many pixels for each one shown.
    static constexpr double PICTURE_DETAIL = 2;

    void open();
    void showPicture();
    void loadPage();
    void onComplete();
    void onError();
    void onLocationChanging(platform::Navigation& navigation);
    void setStatus(std::string_view text);
    void closeOnClick(platform::DisplayObject& node);
    void close();
    void dispose();

    PromotionServices _services;
    core::Rect _area;
    std::shared_ptr<ICommand> _closeCmd;
    std::string _remoteURL;
    std::shared_ptr<platform::WebView> _webView;
    std::shared_ptr<platform::TextField> _txtStatus;
    core::Handles _lifecycle;
    /// All that is listened to while the page is on the stage.
    core::Handles _listeners;
    core::Connection _completion;
};

}  // namespace qmgamewrapper
