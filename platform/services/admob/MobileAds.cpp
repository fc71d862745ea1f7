/*
 * Forwards the application's sound settings to the shared AdNetwork, starts it, and registers the
 * classes that are looked up by name. A start runs in two stages: the network answers with a
 * dictionary of statuses, then the rewarded adapters are set up, and the app's handler gets both
 * results merged into one InitializationStatus.
 */
#include "platform/services/admob/MobileAds.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/admob/AdLoader.h"
#include "platform/services/admob/AdManager.h"
#include "platform/services/admob/BannerView.h"
#include "platform/services/admob/Mediation.h"
#include "platform/services/admob/NativeAdView.h"

namespace platform::admob {

MobileAds& MobileAds::sharedInstance() {
    static MobileAds ads;
    return ads;
}

void MobileAds::setApplicationMuted(bool muted) { AdNetwork::shared().setApplicationMuted(muted); }

bool MobileAds::applicationMuted() const { return AdNetwork::shared().isApplicationMuted(); }

void MobileAds::setAudioSessionIsApplicationManaged(bool managed) {
    AdNetwork::shared().setApplicationManagesAudioSession(managed);
}

bool MobileAds::audioSessionIsApplicationManaged() const {
    return AdNetwork::shared().applicationManagesAudioSession();
}

void MobileAds::startWithCompletionHandler(StartCompletion completion) {
    AdNetwork::shared().start([completion = std::move(completion)](const Dict& statuses) {
        InitializationStatus status;
        for (const auto& [name, value] : statuses) {
            const Dict* entry = value.asDict();
            if (!entry) continue;
            // Gives the first three fields only, so both version numbers of a network entry stay
            // 0.0.0.
            status.adapterStatusesByClassName[name] = {entry->get("state").integerValue(),
                                                       entry->get("description").stringValue(),
                                                       entry->get("latency").doubleValue()};
        }
        // Nested in the network's answer so that the app hears once, with both sets; mutable
        // because the merge changes the captured status.
        mediation::setUpAdapters([status, completion](std::map<std::string, AdapterStatus> adapters) mutable {
            // merge keeps an entry that is already there: for a name in both maps the network's
            // status stays and the adapter's is left out. An empty completion is allowed.
            status.adapterStatusesByClassName.merge(adapters);
            if (completion) completion(status);
        });
    });
}

void registerAdmobClasses() {
    auto& registry = ClassRegistry::shared();
    registry.add<Request>("AdmobRequest");
    registry.add<BannerView>("AdmobBannerView");
    registry.add<AdLoader>("AdmobAdLoader");
    registry.add<NativeAdView>("AdmobNativeAdView");
    registry.add<MediaView>("AdmobMediaView");
    registry.add<AdManagerRequest>("AdmanagerRequest");
    registry.add<AdManagerBannerView>("AdmanagerBannerView");
}

}  // namespace platform::admob
