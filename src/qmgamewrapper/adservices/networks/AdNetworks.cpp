/*
 * Holds the table of known ad networks and starts those that the settings name. Startup walks the
 * table from top to bottom and runs each start function under its own guard, with the text to log
 * if it fails. A start function usually builds an adapter, adds it to the list and then
 * initialises it. The finished list owns the adapters and goes to the caller.
 */
#include "qmgamewrapper/adservices/networks/AdNetworks.h"

#include "qmgamewrapper/adservices/networks/AdBudizAd.h"
#include "qmgamewrapper/adservices/networks/AdColonyAd.h"
#include "qmgamewrapper/adservices/networks/AdMobAd.h"
#include "qmgamewrapper/adservices/networks/AppNextAd.h"
#include "qmgamewrapper/adservices/networks/AppSponsorAd.h"
#include "qmgamewrapper/adservices/networks/ApplovinAd.h"
#include "qmgamewrapper/adservices/networks/ChartBoostAd.h"
#include "qmgamewrapper/adservices/networks/FuseBoxAd.h"
#include "qmgamewrapper/adservices/networks/GameHouseAd.h"
#include "qmgamewrapper/adservices/networks/HeyzapAd.h"
#include "qmgamewrapper/adservices/networks/HualeAd.h"
#include "qmgamewrapper/adservices/networks/HyprMX.h"
#include "qmgamewrapper/adservices/networks/LoopMeAd.h"
#include "qmgamewrapper/adservices/networks/MediaBrixAd.h"
#include "qmgamewrapper/adservices/networks/MoPubPostitialAd.h"
#include "qmgamewrapper/adservices/networks/MobileCoreAd.h"
#include "qmgamewrapper/adservices/networks/SupersonicAd.h"
#include "qmgamewrapper/adservices/networks/TestRewardVideoAd.h"
#include "qmgamewrapper/adservices/networks/VungleAd.h"
#include "qmgamewrapper/adservices/networks/XplodeAd.h"
#include "qmgamewrapper/settings/ALSettings.h"
#include "qmgamewrapper/settings/Guard.h"
#include "qmgamewrapper/settings/SettingKeys.h"

namespace qmgamewrapper {
namespace {

// The adapter joins the list before its init runs. A constructor that throws therefore leaves no
// entry, while an adapter whose init throws stays in the list.
template <class Adapter>
void start(const AdapterContext& context, AdNetworks& networks) {
    networks.emplace_back(std::make_unique<Adapter>(context))->init();
}

// This one does its work in the constructor and is discarded on return, so it adds nothing to the
// list. The specialisation has to stand before the table, which would otherwise instantiate the
// general template for this type.
template <>
void start<MoPubPostitialAd>(const AdapterContext& context, AdNetworks& /*networks*/) {
    const MoPubPostitialAd starter(context.host.extensions);
}

/// In the order of starting, which makes the first interstitial network the default one.
constexpr struct {
    // Only the presence of this key decides whether the network starts.
    std::string_view settingKey;
    // Every instance of the template has this one signature, so a new network needs just its key,
    // its adapter type and a text.
    void (*start)(const AdapterContext& context, AdNetworks& networks);
    std::string_view failureText;
} NETWORKS[] = {
    {keys::MOPUB_POSTITIAL, start<MoPubPostitialAd>, "Error setting up MoPub Poststitial"},
    {keys::ADMOB, start<AdMobAd>, "Error setting up admob newtork"},
    {keys::MEDIABRIX, start<MediaBrixAd>, "Error setting up mediaBrix newtork"},
    {keys::ADCOLONY, start<AdColonyAd>, "Error setting up AdColony Network"},
    {keys::HYPRMX, start<HyprMX>, "Error setting up HyprMX Network"},
    {keys::SUPERSONIC, start<SupersonicAd>, "Error setting up Supersonic Network"},
    {keys::APPSPONSOR, start<AppSponsorAd>, "Error setting up AppSponsor Network"},
    {keys::APPNEXT, start<AppNextAd>, "Error setting up appnext ad"},
    {keys::LOOPME, start<LoopMeAd>, "Error setting up LoopMe newtork"},
    {keys::TEST_REWARD_VIDEO, start<TestRewardVideoAd>, "Error setting up testRewardVideoManager"},
    {keys::HL_CHANNEL, start<HualeAd>, "Error setting up HualeAd newtork"},
    {keys::XPLODE, start<XplodeAd>, "Error setting up Xplode newtork"},
    {keys::ADBUDDIZ, start<AdBudizAd>, "Error setting up adbuddiz newtork"},
    {keys::FUSE, start<FuseBoxAd>, "Error setting up fuseboxAd"},
    {keys::GAMEHOUSE, start<GameHouseAd>, "Error setting up gamehouse newtork"},
    {keys::VUNGLE, start<VungleAd>, "Error setting up vungle newtork"},
    {keys::APPLOVIN, start<ApplovinAd>, "Error setting up applovin newtork"},
    {keys::CHARTBOOST, start<ChartBoostAd>, "Error setting up chartboost ad newtork"},
    {keys::HEYZAP, start<HeyzapAd>, "Error setting up heyzapad newtork"},
    {keys::MOBILECORE, start<MobileCoreAd>, "Error setting up mobilecore newtork"},
};

}  // namespace

AdNetworks startAdNetworks(const AdapterContext& context) {
    // Adapters hand their own address to event handlers while being constructed. Holding them by
    // pointer keeps those addresses valid when the vector grows or moves.
    AdNetworks networks;
    for (const auto& network : NETWORKS) {
        // With only the AdMob and Vungle keys set, two rows run, AdMob first, whatever the order
        // in the settings.
        if (context.host.settings.has(network.settingKey)) {
            // The guard is inside the loop, so a failure ends one network's start and not the walk
            // through the table.
            guarded(context.host.debug, network.failureText, [&] { network.start(context, networks); });
        }
    }
    return networks;
}

}  // namespace qmgamewrapper
