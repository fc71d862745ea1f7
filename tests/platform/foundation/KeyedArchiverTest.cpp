#include <gtest/gtest.h>

#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/PropertyList.h"

using platform::Array;
using platform::Data;
using platform::Dict;
using platform::KeyedArchiver;
using platform::Value;

TEST(KeyedArchiver, ArchivesNestedTextsAndNumbersAsData) {
    // Year → months → photos, each a single-key dictionary, as the gallery keeps them.
    Value gallery(
        Array{Dict{{"1706704496", Array{Dict{
                                      {"1706704496", Array{Dict{{"1706704496.5", Dict{{"timeStamp", 1706704496.5},
                                                                                      {"fromDeviceAlbum", true},
                                                                                      {"workKey", "w"},
                                                                                      {"workoutCount", 3}}}}}},
                                  }}}}});
    auto data = KeyedArchiver::archivedData(gallery);
    ASSERT_TRUE(data);
    auto back = KeyedArchiver::unarchive(*data);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, gallery);

    auto empty = KeyedArchiver::unarchive(*KeyedArchiver::archivedData(Value(Array{})));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isArray());
    EXPECT_EQ(empty->count(), 0u);
}

TEST(KeyedArchiver, RefusesOtherKindsAndOtherData) {
    std::string error;
    EXPECT_FALSE(KeyedArchiver::archivedData(Value(Array{nullptr}), &error));
    EXPECT_FALSE(error.empty());

    for (const Value& root : {Value(Array{Data::fromString("jpeg")}), Value(Dict{{"d", platform::Date{1}}})}) {
        auto data = KeyedArchiver::archivedData(root);
        ASSERT_TRUE(data);
        error.clear();
        EXPECT_FALSE(KeyedArchiver::unarchive(*data, &error));
        EXPECT_NE(error.find("not allowed"), std::string::npos) << error;
    }

    EXPECT_FALSE(KeyedArchiver::unarchive(Data()));
    EXPECT_FALSE(KeyedArchiver::unarchive(Data::fromString("garbage")));
    // A property list that is no archive.
    auto plain = platform::PropertyList::write(Value(Dict{{"root", 1}}));
    EXPECT_FALSE(KeyedArchiver::unarchive(Data::fromString(*plain), &error));
    auto noRoot = platform::PropertyList::write(Value(Dict{{"$archiver", "KeyedArchiver"}, {"$top", Dict{}}}));
    EXPECT_FALSE(KeyedArchiver::unarchive(Data::fromString(*noRoot)));
}
