/*
 * Answers the sync library's questions through a host object when one is set, and through one
 * process-wide facade otherwise. A null delegate_ stands for the second case: delegate() then
 * returns the facade, host() returns null, and the three screen getters ask host() before they
 * fall back to a plain object. loadConfig copies the delegate's configuration into config_, so a
 * host's settings arrive there when setDelegate has run first.
 */
#include "app/sync/WVSyncManager.h"

#include <mutex>

#include "app/sync/WVSyncConfig.h"
#include "app/sync/WVSyncHandeler.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace {

// A shared_ptr rather than a plain static object, because delegate() builds pointers that share
// this ownership.
std::shared_ptr<WVSyncManager>& instance() {
    static std::shared_ptr<WVSyncManager> manager;
    return manager;
}

}  // namespace

std::shared_ptr<WVSyncConfig> WVSyncProtocol::getSyncConfig() { return WVSyncManager::shareManager().config(); }

std::shared_ptr<platform::NavigationController> WVSyncProtocol::rootNavi() {
    auto delegate = platform::Application::shared().delegate();
    auto window = delegate ? delegate->window() : nullptr;
    auto root = window ? platform::rootViewController(*window) : nullptr;
    return root ? root->navigationController() : nullptr;
}

WVSyncManager::WVSyncManager() : config_(WVSyncConfig::config()) {}

WVSyncManager& WVSyncManager::shareManager() {
    static std::once_flag once;
    // The constructor is private, so make_shared could not reach it; call_once lets threads racing
    // for the first call build one facade.
    std::call_once(once, [] { instance().reset(new WVSyncManager); });
    return *instance();
}

void WVSyncManager::resetForTesting() {
    auto& manager = shareManager();
    manager.config_ = WVSyncConfig::config();
    manager.delegate_.reset();
}

std::shared_ptr<WVSyncProtocol> WVSyncManager::delegate() const {
    if (delegate_) return delegate_;
    // The facade answers for itself; the shared pointer shares the facade's own ownership.
    return std::shared_ptr<WVSyncProtocol>(instance(), static_cast<WVSyncProtocol*>(instance().get()));
}

void WVSyncManager::setDelegate(std::shared_ptr<WVSyncProtocol> delegate) {
    // Holding itself would keep the facade alive through its own field; null stands for itself.
    delegate_ = delegate.get() == static_cast<WVSyncProtocol*>(this) ? nullptr : std::move(delegate);
}

std::shared_ptr<WVSyncProtocol> WVSyncManager::host() const { return delegate_; }

void WVSyncManager::loadConfig(std::function<void()> block) {
    // The engine takes the host's configuration, and so does the facade.
    WVSyncHandeler::shareHandeler().loadConfig();
    // With no host, delegate() is the facade, whose getSyncConfig returns config_, so this assigns
    // config_ to itself.
    config_ = delegate()->getSyncConfig();
    if (!block) return;
    if (platform::DispatchQueue::isMain()) {
        block();
    } else {
        platform::DispatchQueue::main().async(std::move(block));
    }
}

platform::ViewControllerPtr WVSyncManager::getSyncSignInVC() {
    // Asks host() and not delegate(): with the facade as its own delegate, the call would come
    // back here without end.
    if (auto host = this->host()) {
        if (auto screen = host->getSyncSignInVC()) return screen;
    }
    return platform::ViewController::make<platform::ViewController>();
}

std::shared_ptr<platform::View> WVSyncManager::getSyncHeaderView() {
    if (auto host = this->host()) {
        if (auto view = host->getSyncHeaderView()) return view;
    }
    return std::make_shared<platform::View>();
}

platform::ViewControllerPtr WVSyncManager::getSyncUserInfoEditVC() {
    if (auto host = this->host()) {
        if (auto screen = host->getSyncUserInfoEditVC()) return screen;
    }
    return platform::ViewController::make<platform::ViewController>();
}
