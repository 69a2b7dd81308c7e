#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Bytes.h"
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
    Advert(const PromotionServices& services, AdvertRecord record);

private:
    void loadPicture();
    void showPicture(core::ByteView file);
    void follow() const;

    PromotionServices _services;
    AdvertRecord _record;
    core::Request _loading;
    core::Connection _tap;
};

/// Shows one of its adverts at a time.
class AdvertRotator final : public platform::Container {
public:
    /// `records` is not empty.
    AdvertRotator(const PromotionServices& services, const std::vector<AdvertRecord>& records);

    /// An index before the first gives the last advert, and one past the last gives the first.
    void showAdvert(int index);
    void nextAdvert() { showAdvert(_current + 1); }
    void previousAdvert() { showAdvert(_current - 1); }

private:
    std::vector<std::shared_ptr<Advert>> _adverts;
    int _current = 0;
};

}  // namespace qmgamewrapper
