#pragma once
// The completion of a network's ad load, for the adapter that asked for it. The adapter is held weakly: an
// answer that comes once it is gone is dropped. No ad is a failure, with the network's error or an empty one
// when it gave none; an ad is handed to the adapter as loaded.
#include <memory>
#include <optional>
#include <utility>

#include "platform/foundation/Object.h"
#include "platform/services/Error.h"

// failed(Adapter&, const platform::Error&); loaded(const std::shared_ptr<Adapter>&, std::shared_ptr<Ad>).
template <class Ad, class Adapter, class Failed, class Loaded>
auto WVAdLoadCompletion(Adapter* adapter, Failed failed, Loaded loaded) {
    return [weak = platform::weakFrom(adapter), failed = std::move(failed), loaded = std::move(loaded)](
               std::shared_ptr<Ad> ad, const std::optional<platform::Error>& error) {
        auto self = weak.lock();
        if (!self) return;
        if (!ad) {
            failed(*self, error.value_or(platform::Error()));
            return;
        }
        loaded(self, std::move(ad));
    };
}
