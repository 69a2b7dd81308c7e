#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Bytes.h"
#include "core/Geometry.h"
#include "platform/display/Container.h"
#include "qmgamewrapper/promotion/PromotionServices.h"

namespace qmgamewrapper {

struct AdvertRecord {
    /// A list with more is cut short, since every advert's picture is fetched and kept at once.
    static constexpr std::size_t MAX_PER_LIST = 64;

    /// The `advert` elements of an adverts file; nothing for a text that is not XML.
    static std::optional<std::vector<AdvertRecord>> parseList(std::string_view xml);

    std::string id;
    /// A web address, or a path inside the application folder.
    std::string imageUrl;
    std::string link;
};

/// One house advert: a picture that opens a link. It shows nothing until its picture has loaded.
class Advert final : public platform::Container {
public:
    /// What house adverts are made at. A larger picture is decoded reduced to fit, so that no advert covers more than
    /// the box that the menus leave for one, nor holds more pixels.
    static constexpr core::Size PICTURE_SIZE{600, 500};

    /// `failed` is called once, should the picture not load or not decode.
    Advert(const PromotionServices& services, AdvertRecord record, std::function<void()> failed);

    [[nodiscard]] bool hasFailed() const { return _failed; }

private:
    void loadPicture();
    void showPicture(core::ByteView file);
    void follow() const;
    void fail();

    PromotionServices _services;
    AdvertRecord _record;
    std::function<void()> _onFailure;
    bool _failed = false;
    core::Request _loading;
    core::Connection _tap;
};

/// Shows one of its adverts at a time, passing over those whose picture has failed.
class AdvertRotator final : public platform::Container {
public:
    /// `records` is not empty.
    AdvertRotator(const PromotionServices& services, const std::vector<AdvertRecord>& records);

    /// An index before the first gives the last advert, and one past the last gives the first.
    void showAdvert(int index);
    void nextAdvert() { showAdvert(_current + 1); }
    void previousAdvert() { show(_current - 1, -1); }

private:
    /// The first advert from `index` on, going by `step`, that has not failed; none where all have.
    void show(int index, int step);

    std::vector<std::shared_ptr<Advert>> _adverts;
    int _current = 0;
};

}  // namespace qmgamewrapper
