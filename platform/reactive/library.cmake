# Observables, subjects and relays, operators and schedulers (namespace platform::rx).
vesk_library(NAME reactive DIR platform/reactive
    DEPS vesk_foundation)
