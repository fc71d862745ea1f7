vesk_library(NAME ui DIR platform/ui
    DEPS vesk_graphics vesk_foundation)
