#include "platform/services/StoreReviewController.h"

#include <atomic>

#include "platform/foundation/Log.h"

namespace platform {

namespace {

std::atomic<bool> available{true};
std::atomic<size_t> requests{0};

}  // namespace

bool StoreReviewController::isAvailable() { return available; }

void StoreReviewController::requestReview() {
    if (!available) {
        Log::warning("SKStoreReviewController: requestReview is not available");
        return;
    }
    ++requests;
}

void StoreReviewController::setAvailable(bool value) { available = value; }

size_t StoreReviewController::requestCount() { return requests; }

void StoreReviewController::resetForTesting() {
    available = true;
    requests = 0;
}

}  // namespace platform
