# Observables, subjects and relays, operators and schedulers (namespace platform::rx); the sources and
# binders of views and controls.
vesk_library(NAME reactive DIR platform/reactive
    DEPS vesk_ui vesk_foundation)
