#pragma once
// AdLoader: the first network's native ad loader. loadRequest() asks the simulated network for a native ad of
// the unit with the loader's options; the delegate hears the ad (a null ad when the network delivered none),
// or the error, and then that the loader finished. The ad (NativeAd) carries its assets, delegate and paid
// event handler; AdCardView shows it.
//
// A unit whose script names a custom event is served through it (CustomEvent.h): the event gets the loader's
// ad types and options, and the delegate hears the native ad made from the mediated ad it reports (a
// MediatedNativeAd, which NativeAdView shows with the mediated ad's views), or its error, then the finish.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/NativeAd.h"
#include "platform/services/admob/MobileAds.h"

namespace platform::admob {

class AdLoader;

enum class AdLoaderAdType { Native };

class AdLoaderDelegate {
public:
    virtual ~AdLoaderDelegate() = default;
    virtual void adLoaderDidReceiveNativeAd(AdLoader&, const std::shared_ptr<NativeAd>&) {}
    virtual void adLoaderDidFailToReceiveAdWithError(AdLoader&, const Error&) {}
    virtual void adLoaderDidFinishLoading(AdLoader&) {}
};

class AdLoader : public Object {
public:
    // initWithAdUnitID:rootViewController:adTypes:options:
    explicit AdLoader(std::string adUnitID = {}, const std::shared_ptr<Object>& rootViewController = nullptr,
                      std::vector<AdLoaderAdType> adTypes = {AdLoaderAdType::Native}, NativeAdOptions options = {});
    std::string className() const override { return "AdmobAdLoader"; }

    const std::string& adUnitID() const { return adUnitID_; }
    const NativeAdOptions& options() const { return options_; }
    const std::vector<AdLoaderAdType>& adTypes() const { return adTypes_; }
    std::shared_ptr<Object> rootViewController() const { return root_.lock(); }
    void setDelegate(std::weak_ptr<AdLoaderDelegate> delegate) { delegate_ = std::move(delegate); }

    void loadRequest(const std::shared_ptr<Request>& request);
    bool isLoading() const { return loading_; }

private:
    struct MediatedLoad;
    friend struct MediatedLoad;
    void finish(const std::shared_ptr<NativeAd>& ad, const std::optional<Error>& error);

    std::string adUnitID_;
    std::weak_ptr<Object> root_;
    std::vector<AdLoaderAdType> adTypes_;
    NativeAdOptions options_;
    std::weak_ptr<AdLoaderDelegate> delegate_;
    bool loading_ = false;
};

}  // namespace platform::admob
