/*
 * Parses the input as a list of adverts and checks the list's length, then where each picture
 * resolves and whether each link survives parsing unchanged. A list that is refused counts as
 * empty and passes.
 */
#include "fuzz/frame/Target.h"
#include "platform/io/Files.h"
#include "qmgamewrapper/promotion/Advert.h"
#include "qmgamewrapper/stores/SimpleURL.h"

namespace fuzz {

/// The input is a reply of the advert feed.
void adverts(core::ByteView input) {
    using qmgamewrapper::AdvertRecord;
    const auto records = AdvertRecord::parseList(core::asText(input)).value_or(std::vector<AdvertRecord>{});
    require(records.size() <= AdvertRecord::MAX_PER_LIST, "a list is bounded");
    for (const auto& record : records) {
        const auto picture = platform::resolveInside("/app", record.imageUrl);
        // The closing slash matters: "/app" alone would also match "/application/a.png".
        require(!picture || picture->string().starts_with("/app/"), "a picture stays in the application folder");
        require(qmgamewrapper::SimpleURL::parseString(record.link).toString() == record.link,
                "a link opens as it was written");
    }
}

}  // namespace fuzz
