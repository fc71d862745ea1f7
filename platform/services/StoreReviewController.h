#pragma once
// StoreReviewController: the in-app review prompt (the platform's SKStoreReviewController).
//
// isAvailable() says whether the class answers requestReview (the app opens the store page by its address
// through URLOpener when it does not). requestReview() shows nothing here: it records the request, which is
// all the platform promises (it decides itself whether a prompt shows). Thread-safe.
#include <cstddef>

namespace platform {

class StoreReviewController {
public:
    static bool isAvailable();
    static void requestReview();

    // The stand-in.
    static void setAvailable(bool available);
    static size_t requestCount();
    static void resetForTesting();
};

}  // namespace platform
