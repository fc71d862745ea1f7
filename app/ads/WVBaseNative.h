#pragma once
// The base of every native loader and the protocol of the native manager it reports to.
//
// The manager sets the native-banner flag (a card without main image) and the delegate, then requests once
// with the loader information (the unit id, and the card class when it has one). The loader answers exactly
// once: with the library's native ad object wrapping its native ad adapter, or with an error.
#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/services/Error.h"

class WVBaseNative;
// The library's native ad object around a native ad adapter, defined with the native manager.
class WVNativeAd;

class WVBaseNativeDelegate {
public:
    virtual ~WVBaseNativeDelegate() = default;
    virtual void nativeObjectDidLoadAd(WVBaseNative& loader, const std::shared_ptr<WVNativeAd>& ad) {
        (void)loader, (void)ad;
    }
    virtual void nativeObjectDidFailToLoadAdWithError(WVBaseNative& loader, const platform::Error& error) {
        (void)loader, (void)error;
    }
};

class WVBaseNative : public platform::Object {
public:
    std::string className() const override { return "WVBaseNative"; }

    std::shared_ptr<WVBaseNativeDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<WVBaseNativeDelegate> delegate) { delegate_ = std::move(delegate); }
    bool isNativeBanner() const { return isNativeBanner_; }
    void setIsNativeBanner(bool nativeBanner) { isNativeBanner_ = nativeBanner; }

    virtual void requestAdWithLoaderInfo(const platform::Dict& info) { (void)info; }

private:
    std::weak_ptr<WVBaseNativeDelegate> delegate_;
    bool isNativeBanner_ = false;
};
