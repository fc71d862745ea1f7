#pragma once
// AppServices: the one-time set-up of the vendor services at start-up (the platform's FIRApp configure).
// The stand-ins work without it; configure() records that the app ran it, and a second call is logged, as the
// platform refuses to configure twice.
namespace platform {

class AppServices {
public:
    static void configure();
    static bool isConfigured();
    static void resetForTesting();
};

}  // namespace platform
