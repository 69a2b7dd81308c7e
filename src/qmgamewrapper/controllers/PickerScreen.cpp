/*
 * Gives the picker's screen its behaviour from the names of its parts. Each name is split at
 * underscores into a kind, a type and an argument, which decide whether a part becomes a button, a
 * page, an advert, a newsfeed or a reported location. The visible page is searched on
 * construction, and `showPageNumber` searches each page that it brings up. Results go to
 * `PickerContent`, `PlayerNameField` or the controller behind `IPickerActions`.
 */
#include "qmgamewrapper/controllers/PickerScreen.h"

#include <algorithm>
#include <array>
#include <map>

#include "core/Numbers.h"
#include "core/Text.h"
#include "platform/display/Container.h"
#include "platform/display/TextField.h"
#include "qmgamewrapper/controllers/PickerContent.h"
#include "qmgamewrapper/controllers/PlayerNameField.h"
#include "qmgamewrapper/settings/WrapperLog.h"

namespace qmgamewrapper {

using platform::Container;

namespace {

/// A name that stops short, and what is wrong with it.
struct Complaint {
    std::string_view name;
    std::string_view text;
};

// Matched against the whole name, so `btn_showpage` is reported while `btn_showpage_2` is not.
constexpr auto COMPLAINTS = std::to_array<Complaint>({
    {"content", "is a content type but does not have additional parameters"},
    {"content_ad300x250",
     "is an game ad but does not have all the needed information.  Format should be content_ad300x250_{type}"},
    {"content_webview", "is a web view but does not have the feed's name.  Format should be content_webview_[name]"},
    {"btn", "is a btn type but does not have additional parameters"},
    {"btn_showpage",
     "is btn of type showpage but does not have a page number.  Format should be btn_showpage_[pageNum]"},
    {"btn_moregamescategory",
     "is btn of type moregamescategory but does not have the category name.  Format should be "
     "btn_moregamescategory_[categoryname]"},
    {"btn_openapppurchasepage",
     "is btn of type openAppPurchasePage but does not have the app name.  Format should be "
     "btn_openapppurchasepage_[appname]"},
    {"btn_loadgame",
     "is btn of type loadgame but does not have the game name.  Format should be btn_loadgame_[modulename] (leave out "
     "the .so)"},
});

core::Point rounded(core::Point point) {
    return {core::roundHalfUp(point.x), core::roundHalfUp(point.y)};
}

}  // namespace

struct PickerScreen::PartName {
    static PartName parse(const std::string& name) {
        auto fields = core::split(name, '_');
        // Pads with empty fields and drops any beyond the third: `btn_quit` has an empty argument,
        // `btn_showpage_2` has `2`, and an argument cannot itself contain an underscore.
        fields.resize(3);
        return {fields[0], fields[1], fields[2]};
    }

    std::string kind;
    std::string type;
    std::string argument;
};

PickerScreen::PickerScreen(std::shared_ptr<Container> root, IPickerActions& actions, PickerContent& content,
                           PlayerNameField& playerName, const WrapperLog& log)
    : _comboPicker(std::move(root)), _actions(actions), _content(content), _playerName(playerName), _log(log) {
    // Done last, since the search may already use the actions, the content and the name fields.
    parseChildren(*_comboPicker);
}

void PickerScreen::parseChildren(const Container& container) {
    searchParts(container, [this](const Part& part) { parsePart(part); });
}

void PickerScreen::parsePart(const Part& part) {
    const auto field = std::dynamic_pointer_cast<platform::TextField>(part);
    const auto* complaint = std::ranges::find(COMPLAINTS, part->name, &Complaint::name);
    const auto name = PartName::parse(part->name);

    if (field && field->name == "txt_playerName") {
        _playerName.setNameField(field);
    } else if (field && field->name == "txt_deviceId") {
        _playerName.setDeviceIdField(field);
    } else if (complaint != COMPLAINTS.end()) {
        _log("Error: " + part->name + " " + std::string(complaint->text));
    } else if (name.kind == "page") {
        parsePage(part);
    } else if (name.kind == "event" && name.type == "reportGameState" && !name.argument.empty()) {
        // An underscore would split the name, so the part says `mainMenu` and the location is
        // translated here.
        _actions.raiseLocation(name.argument == "mainMenu" ? "main_menu" : name.argument);
    } else if (name.kind == "content" && part->parent()->visible()) {
        parseContent(*part, name);
    } else if (name.kind == "btn" && std::dynamic_pointer_cast<Container>(part)) {
        parseButton(*part, name);
    }
}

void PickerScreen::parsePage(const Part& part) {
    const auto page = std::dynamic_pointer_cast<Container>(part);
    if (!page || !page->visible()) {
        return;
    }
    // Remembered so that `showPageNumber` knows what to hide. If several pages are visible, the
    // last one found is taken.
    _currentPage = page;
    // A first child has just been searched.
    if (part != part->parent()->children().front()) {
        // Searching a page twice would open its content twice.
        parseChildren(*page);
    }
}

void PickerScreen::parseContent(const platform::DisplayObject& part, const PartName& name) {
    const auto position = rounded(part.position());
    if (name.type == "ad300x250") {
        _content.openAdvertBox(name.argument, position);
    } else if (name.type == "webview") {
        const auto size = rounded({part.bounds().width, part.bounds().height});
        _content.openNewsfeed(name.argument, {position.x, position.y, size.x, size.y});
    }
}

void PickerScreen::parseButton(platform::DisplayObject& part, const PartName& name) {
    const auto& argument = name.argument;
    // Built for each button because the commands carry its argument. They capture a copy, as
    // `name` is gone by the time of a click. Types are case-sensitive, and one that is not listed
    // leaves the part without behaviour.
    const std::map<std::string, InlineCommand> commands{
        {"showpage", {"showPageNumber", [this, argument] { showPageNumber(argument); }}},
        {"showNextAd", {"showNextAd", [this] { _content.showNextAd(); }}},
        {"moregamescategory", {"showMoreGamesCategory", [this] { _actions.openMoreGames(); }}},
        {"moregames", {"showMoreGames", [this] { _actions.openMoreGames(); }}},
        {"quit", {"onGameQuit", [this] { _actions.quit(); }}},
        {"openapppurchasepage", {"openAppPurchasePage", [this, argument] { _actions.openAppPurchasePage(argument); }}},
        {"loadgame", {"StartGameCommand: " + argument, [this, argument] { _actions.startGame(argument); }}},
    };
    const auto command = commands.find(name.type);
    if (command == commands.end()) {
        return;
    }
    // Only an adapter that reports itself bound is kept, and `_buttons` holds it for as long as
    // the picker lives.
    if (StageButtonAdapter button(part, std::make_shared<InlineCommand>(command->second)); button.bound()) {
        _buttons.push_back(std::move(button));
    }
}

void PickerScreen::showPageNumber(const std::string& number) {
    const auto page = std::dynamic_pointer_cast<Container>(_comboPicker->childByName("page_" + number));
    // Checked before anything changes, so that a wrong number leaves the current page as it is.
    if (!page) {
        _log("Error: the picker has no page_" + number);
        return;
    }
    // Must come before the new page is searched, or it would remove what that search opens.
    _content.clear();
    if (_currentPage) {
        // Hiding comes before showing, so a button that leads to its own page leaves that page
        // visible.
        _currentPage->setVisible(false);
    }
    _currentPage = page;
    page->setVisible(true);
    // The page has to be visible by now, because `parsePart` opens content only under a visible
    // parent.
    parseChildren(*page);
}

}  // namespace qmgamewrapper
