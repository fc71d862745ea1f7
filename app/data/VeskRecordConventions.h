#pragma once
// What the stored records share: the spare columns, soft delete with its update time, and reading their
// dictionary and JSON forms leniently.
//
// Times are milliseconds since 1970. `updateTime` is set to now whenever a row changes in a way that the
// backup merge must carry. Rows of the synced tables are never removed by the user: deleting marks them
// (`isDeleted`) and stamps `updateTime`, so the deletion reaches other devices.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/VeskModelValues.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/FieldTable.h"
#include "platform/foundation/Value.h"

// Spare columns, never written by the system, carried by copies, the dictionary form and the backup.
// Each table keeps a range of them (`workout` all ten; `workout_record` longBak2–5 and all texts; …);
// its field table lists the columns of its range.
struct VeskSpareFields {
    int64_t longBak1 = 0, longBak2 = 0, longBak3 = 0, longBak4 = 0, longBak5 = 0;
    std::optional<std::string> stringBak1, stringBak2, stringBak3, stringBak4, stringBak5;

    // The range a table keeps: integers firstLong…5 and texts firstString…5 (6 for none).
    struct Range {
        int firstLong = 1;
        int firstString = 1;
    };

    bool operator==(const VeskSpareFields&) const = default;
    static const VeskSpareFields& spare(const VeskSpareFields& o) { return o; }
    static VeskSpareFields& spare(VeskSpareFields& o) { return o; }

    int64_t& longBak(int n);
    int64_t longBak(int n) const;
    std::optional<std::string>& stringBak(int n);
    const std::optional<std::string>& stringBak(int n) const;

    // The field-table entries of the range, for a model T that derives from VeskSpareFields; its table
    // appends them: platform::FieldTable<T>{...}.append(VeskSpareFields::fieldEntries<T>(range)).
    template <class T>
    static std::vector<typename platform::FieldTable<T>::Entry> fieldEntries(Range range) {
        std::vector<typename platform::FieldTable<T>::Entry> entries;
        for (int n = range.firstLong; n <= 5; ++n) {
            entries.emplace_back(
                "longBak" + std::to_string(n), [n](const T& o) { return spare(o).longBak(n); },
                [n](T& o, int64_t v) { spare(o).longBak(n) = v; });
        }
        for (int n = range.firstString; n <= 5; ++n) {
            entries.emplace_back(
                "stringBak" + std::to_string(n), [n](const T& o) { return spare(o).stringBak(n); },
                [n](T& o, std::optional<std::string> v) { spare(o).stringBak(n) = std::move(v); });
        }
        return entries;
    }

    // The dictionary (and JSON) form: integers always, texts only when present.
    void writeTo(platform::Dict& dict, Range range) const;
    void readFrom(const platform::Dict& dict, Range range);
};

// A new key for a record keyed by text: a random UUID in lower case ("8-4-4-4-12" hexadecimal digits).
std::string veskNewRecordKey();

// Soft delete: marks the record deleted and stamps its update time with now.
template <class T>
void veskMarkDeleted(T& record) {
    record.isDeleted = true;
    record.updateTime = platform::Clock::nowMs();
}
