# The sample sandboxes: not part of the app's library, linked only by the programs and benchmarks that fill one.
# The tests read the sample's database file with SQLite directly.
vesk_library(NAME sample DIR app/Sample DEPS vesk_app TEST_DEPS SQLite::SQLite3)
