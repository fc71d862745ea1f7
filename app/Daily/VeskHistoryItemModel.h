#pragma once
// VeskHistoryItemModel: the display row of one exercise of a finished workout, or of one of its sets, with
// ready-made texts. The finish page fills it from the workout just logged, the record detail and an
// exercise's records page from stored records; the result cards only lay the texts out. Two levels of the
// same class: an exercise row holds its set rows in `items`.
//
// Rows are shared between their screen and the cards that show them (a card writes `isExpand` back), so they
// are held by std::shared_ptr.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class VeskHistoryItemModel {
public:
    using Ptr = std::shared_ptr<VeskHistoryItemModel>;

    // Exercise row: the catalogue id (a tap on the name opens its detail).
    int64_t actionId = 0;
    // Records page: the exercise record's key; record detail: the set record's key.
    std::optional<std::string> exercisePk;
    // Exercise row: the exercise's name (records page: the workout's display name).
    std::optional<std::string> name;
    // Set rows.
    std::optional<std::string> weightStr;
    std::optional<std::string> repsStr;
    // The effort as stored ("8", "7.5"); none without one.
    std::optional<std::string> rpeValue;
    std::optional<std::string> durationStr;
    std::optional<std::string> rmValueStr;
    // Set row: the set's seconds as a clock text; records page exercise row: the workout's start.
    std::optional<std::string> timeStr;
    // Set row: the workout's one best estimated maximum; records page exercise row: the exercise's best.
    bool isBestRM = false;
    bool isMaxWeight = false;
    std::vector<Ptr> items;
    std::optional<std::string> setCountStr;
    bool isSelfWeight = false;
    // Set row: 0 weight and repetitions, 1 weight and time, 2 repetitions only, 3 time only.
    uint64_t type = 0;
    // Exercise row.
    std::optional<std::string> memoContentStr;
    bool isExpand = false;
    bool inSuperset = false;
    bool isSupersetHead = false;
    bool isSupersetFoot = false;
};
