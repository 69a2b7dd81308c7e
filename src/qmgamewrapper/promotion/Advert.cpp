/*
 * Reads a list of house adverts and shows them one at a time as pictures that open a link. Every
 * Advert starts fetching its picture when it is constructed, from the web or from the application
 * folder, and reports a failure through a callback. AdvertRotator creates them all, keeps one as
 * its child, and uses that callback to move on when the advert on show has failed.
 */
#include "qmgamewrapper/promotion/Advert.h"

#include <utility>

#include "core/EventLoop.h"
#include "core/Numbers.h"
#include "platform/ImageCodec.h"
#include "platform/display/Picture.h"
#include "platform/io/Files.h"
#include "platform/io/Xml.h"
#include "platform/net/HttpClient.h"
#include "qmgamewrapper/assets/FileStorage.h"
#include "qmgamewrapper/settings/ALSettings.h"
#include "qmgamewrapper/settings/DebugLog.h"
#include "qmgamewrapper/settings/SettingKeys.h"
#include "qmgamewrapper/stores/AppContext.h"
#include "qmgamewrapper/webapi/QMGameDataAPI.h"

namespace qmgamewrapper {

std::optional<std::vector<AdvertRecord>> AdvertRecord::parseList(std::string_view xml) {
    const auto document = platform::parseXml(xml, core::texts::ADVERT_LIST);
    if (!document) {
        return std::nullopt;
    }
    std::vector<AdvertRecord> records;
    for (const auto advert : document->document_element().children("advert")) {
        // Elements beyond the limit are passed over, and the list still counts as read.
        if (records.size() < MAX_PER_LIST) {
            records.push_back({advert.attribute("id").value(), advert.attribute("imageUrl").value(),
                               advert.attribute("link").value()});
        }
    }
    return records;
}

Advert::Advert(const PromotionServices& services, AdvertRecord record, std::function<void()> failed)
    : _services(services),
      _record(std::move(record)),
      _onFailure(std::move(failed)),
      _tap(clicked.connect([this](platform::PointerEvent&) { follow(); })) {
    name = _record.id;
    handCursor = true;
    // Read whole; a text that is no number leaves the picture at its own size, as no setting does.
    const auto setting = services.settings.getSetting(keys::ADVERT_SCALE);
    const double factor = setting ? core::parseWholeNumber(*setting).value_or(1) : 1;
    setScale({factor, factor});
    services.debug.textDebug("loading ad");
    loadPicture();
}

// An address with a protocol goes to the web, anything else must resolve to a path inside the
// application folder, and what does neither fails. The local read and that failure are posted to
// the loop, so neither runs while the constructor is still at work.
void Advert::loadPicture() {
    if (SimpleURL::parseString(_record.imageUrl).protocol) {
        _loading = _services.http.send({.url = _record.imageUrl}, [this](const platform::HttpResponse& response) {
            if (response.error) {
                return fail();
            }
            showPicture(core::asBytes(response.body));
        });
    } else if (auto path = platform::resolveInside(_services.files.packaged(""), _record.imageUrl)) {
        _loading = _services.loop.post([this, path = std::move(*path)] {
            const auto file = platform::readFile(path);
            if (!file) {
                return fail();
            }
            showPicture(*file);
        });
    } else {
        _loading = _services.loop.post([this] { fail(); });
    }
}

// Both sources end here. The size limit bounds the decoded picture, and bytes that cannot be
// decoded count as a failed advert.
void Advert::showPicture(core::ByteView file) {
    const auto what = "the picture of the advert " + _record.id;
    if (auto image = _services.images.decode(file, {what, PICTURE_SIZE})) {
        add<platform::Picture>(std::make_shared<const core::Image>(std::move(*image)));
    } else {
        _services.debug.textDebug("can't smooth ad");
        fail();
    }
}

// The flag is set before the callback, because the rotator asks hasFailed in it and would
// otherwise put the same advert back.
void Advert::fail() {
    _failed = true;
    if (_onFailure) {
        _onFailure();
    }
}

void Advert::follow() const {
    _services.gameData.logStat(QMGameDataAPI::STAT_ADVERT_FOLLOW, _record.id);
    _services.context.urlHandler->handleURL(SimpleURL::parseString(_record.link));
}

AdvertRotator::AdvertRotator(const PromotionServices& services, const std::vector<AdvertRecord>& records) {
    for (const auto& record : records) {
        // The size before the push is the new advert's own index. A failure matters at once only
        // for the advert on show; the others are passed over when their turn comes.
        _adverts.push_back(std::make_shared<Advert>(services, record, [this, index = _adverts.size()] {
            if (std::cmp_equal(index, _current)) {
                showAdvert(_current);
            }
        }));
    }
    showAdvert(0);
}

void AdvertRotator::showAdvert(int index) {
    show(index, 1);
}

// Tries each advert at most once. If all have failed, the rotator stays empty and _current keeps
// its value.
void AdvertRotator::show(int index, int step) {
    const int count = static_cast<int>(_adverts.size());
    removeChildren();
    for (int tried = 0; tried < count; ++tried, index += step) {
        // The remainder of a negative number is negative in C++, hence the second step: with 3
        // adverts, -1 becomes 2 and 3 becomes 0.
        const int wrapped = (index % count + count) % count;
        if (!_adverts[wrapped]->hasFailed()) {
            _current = wrapped;
            addChild(_adverts[wrapped]);
            return;
        }
    }
}

}  // namespace qmgamewrapper
