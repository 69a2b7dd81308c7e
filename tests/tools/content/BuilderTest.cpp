/*
 * Checks the content tools from source text to finished bytes: expressions and templates as plain
 * functions, atlases and screens through `convert`. The fixture writes a source into a temporary
 * folder beside its support files, converts it and hands back a pack whose entries are compared as
 * text or pixels. Sound and signing need no fixture: a score is judged by the samples it yields, a
 * signature by verifying it with OpenSSL.
 */
#include <algorithm>
#include <cmath>
#include <memory>

#include <gmock/gmock.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "content/Converter.h"
#include "content/Expression.h"
#include "content/Raster.h"
#include "content/Signing.h"
#include "content/Sound.h"
#include "content/Sources.h"
#include "support/TemporaryFolder.h"

namespace content {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Expression, WorksOutBracesAndRefusesWhatItCannot) {
    const core::TextTable variables{{"w", "10"}, {"colour", "#fff"}, {"side", "-1"}};
    // Chained operators group from the left: 1 + 20 - 3 - 4 is 14, where grouping from the right
    // would give 22. A negative value may follow an operator, so -5 * -1 is 5, and cos takes
    // degrees, as cos(90) prints as 0.
    const std::pair<const char*, const char*> cases[] = {
        {"a {colour} b", "a #fff b"}, {"{1 + w*2 - 3 - 4}", "14"},     {"{(1+w)/2/2}", "2.75"},
        {"{-5*side} {w%4}", "5 2"},   {"{floor(w/3)}{cos(90)}", "30"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(interpolate(text, variables), expected);
    }
    // In order: an unknown name, a missing brace, a missing operand, two unbalanced brackets, a
    // division by zero, an unknown function and arithmetic on a colour.
    for (const char* text : {"{h}", "{w", "{w+}", "{(w}", "{w)}", "{1/0}", "{tan(w)}", "{colour+1}"}) {
        EXPECT_THROW(interpolate(text, variables), std::runtime_error) << text;
    }
}

TEST(Templates, ChildrenKeepTheirCallersVariables) {
    pugi::xml_document source;
    // The outer box is called with w = 0 and then 1, and its h follows as w * 2. The inner box
    // falls back to the defaults 2 and 4, yet the {w} inside it is 7: children see the variables
    // of the place where they are written, not those of the template around them.
    source.load_string(R"(<root>
        <template id="box" w="2" h="{w*2}"><g size="{w} {h}"><children/></g></template>
        <let w="7"><repeat count="2"><box w="{i}"><box>{w}</box></box></repeat></let>
    </root>)");
    Templates templates;
    templates.learn(source.document_element());
    EXPECT_EQ(toXmlText(templates.expand(source.document_element())),
              R"(<root><g size="0 0"><g size="2 4">7</g></g><g size="1 2"><g size="2 4">7</g></g></root>)");
}

class Builder : public testing::Test {
protected:
    Builder() {
        folder.write("pictures.tsv", "");
        folder.write("look/look.svg",
                     R"(<svg><template id="fill"><rect width="99" height="99" fill="{with}"/></template></svg>)");
    }

    platform::Pack build(const char* name, std::string_view source) {
        // Each call starts a new Studio over the same folder, so files written by earlier calls in
        // a test are still there.
        Studio studio(folder.path());
        return convert(studio, folder.write(name, source));
    }

    support::TemporaryFolder folder;
};

TEST_F(Builder, AtlasPartsBleedIntoTheirGapsAndTwinsShareAPlace) {
    const auto pack = build("parts.atlas", R"(<atlas width="24" scale="2">
        <part name="red" x="5" y="6" width="8" height="8"><fill with="red"/></part>
        <part name="blue" width="8" height="4"><fill with="blue"/></part>
        <part name="twin" map="other" width="8" height="8"><fill with="red"/></part>
    </atlas>)");
    // The twin gets the place of `red` although it belongs to another map, because the drawing is
    // the same. The x and y of a part do not move it on the sheet; they only end its line.
    EXPECT_EQ(core::asText(*pack.find("parts.map")),
              ":24x8\n+uiX\n+uiY\nred, 0, 0, 8, 8, 5, 6\nblue, 12, 0, 8, 4, 0, 0\n");
    EXPECT_THAT(std::string(core::asText(*pack.find("other.map"))), HasSubstr("twin, 0, 0, 8, 8"));

    const auto sheet = loadImage(folder.write("sheet.png", core::asText(*pack.find("parts.png"))), 0);
    EXPECT_EQ(sheet.width(), 48);
    // The sheet has two pixels to a unit: red ends at pixel 16 and blue starts at 24. They share
    // the gap up to its middle, so pixel 19 still repeats red and pixel 20 already repeats blue.
    EXPECT_THAT(sheet.row(0).subspan(19, 2), ElementsAre(0xFFFF0000, 0xFF0000FF));
}

TEST_F(Builder, ScreenArtBecomesPicturesStoredOnce) {
    const auto pack = build("a.screen", R"(<screen>
        <art in="up" width="4" height="4"><fill with="red"/></art>
        <art in="down" width="4" height="4"><fill with="red"/></art>
    </screen>)");
    // The screen itself and one picture, as both drawings are equal.
    ASSERT_EQ(pack.entries.size(), 2U);
    EXPECT_EQ(core::asText(*pack.find("screen.xml")),
              R"(<screen><picture in="up" width="4" height="4" source="0.png"/>)"
              R"(<picture in="down" width="4" height="4" source="0.png"/></screen>)");
}

TEST_F(Builder, AFaultNamesItsSource) {
    const std::pair<const char*, const char*> cases[] = {
        {"open.png.svg", "<svg>"},
        {"sizeless.png.svg", "<svg/>"},
        {"narrow.atlas", R"(<atlas width="4"><part width="8" height="8"/></atlas>)"},
        {"tuneless.sound", R"(<sound><voice name="v"/><play voice="v">H4</play></sound>)"},
    };
    for (const auto& fault : cases) {
        EXPECT_THAT([&] { build(fault.first, fault.second); },
                    ThrowsMessage<std::runtime_error>(HasSubstr(fault.first)));
    }
}

TEST(Sound, IsInTuneAtItsPeakAndSilentAtBothEnds) {
    pugi::xml_document score;
    score.load_string(R"(<sound seconds="1" peak="-6">
        <voice name="v"><partial decay="9"/></voice><play voice="v" gain="5">A3</play></sound>)");
    const auto samples = synthesise(score.document_element()).left;

    int cycles = 0;
    for (std::size_t at = 1; at < samples.size(); ++at) {
        // Counts each fall from above zero to zero or below, which comes once in a cycle. A3 is
        // 220 Hz and the sound lasts one second.
        cycles += samples[at - 1] > 0 && samples[at] <= 0 ? 1 : 0;
    }
    EXPECT_NEAR(cycles, 220, 1);
    // A peak of -6 dB is 10^(-6/20) = 0.501 of full scale. The gain of 5 does not show, since the
    // peak sets the final level.
    EXPECT_NEAR(std::ranges::max(samples), 0.501, 0.005);
    EXPECT_NEAR(samples.front(), 0, 1e-4);
    EXPECT_NEAR(samples.end()[-20], 0, 1e-4);
}

TEST(Signing, TheSignatureVerifiesByThePublicKeyAndTheKeyStaysPrivate) {
    const support::TemporaryFolder folder;
    const auto publicKey = makeKeyPair(folder / "key.pem");
    using enum std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(folder / "key.pem").permissions(), owner_read | owner_write);
    // The key file exists by now, so a second call has to refuse instead of overwriting it.
    EXPECT_THROW(makeKeyPair(folder / "key.pem"), std::runtime_error);

    signModule(folder / "key.pem", folder.write("game.so", "code"));
    const auto signature = readSource(folder / "game.so.sig");

    core::Bytes raw(32);
    // An Ed25519 public key is 32 bytes, given here as hex digits without separators, hence the
    // '\0'.
    ASSERT_EQ(OPENSSL_hexstr2buf_ex(raw.data(), raw.size(), nullptr, publicKey.c_str(), '\0'), 1);
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, raw.data(), raw.size()), EVP_PKEY_free);
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> verifier(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // Ed25519 does its own hashing, so no digest is named, and it verifies in a single call
    // without update steps. Only a result of 1 means that the signature holds.
    EVP_DigestVerifyInit(verifier.get(), nullptr, nullptr, nullptr, key.get());
    EXPECT_EQ(EVP_DigestVerify(verifier.get(), signature.data(), signature.size(), core::asBytes("code").data(), 4), 1);
}

}  // namespace
}  // namespace content
